/*
 * Describes the HUD, text and preview components to the engine's component registry, so that
 * layout data can name a component by a string and fill in its members. Each entry ties a
 * registered name to a C++ type, and the calls chained onto it bind further string keys to members
 * of that type. Nothing is created here; the function only hands descriptions to the registry it
 * is given.
 */
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "ui/UiComponents.h"
#include "ui/hud/BattleCountDown.h"
#include "ui/hud/BattleTextPoolCtrl.h"
#include "ui/hud/CountDownTimer.h"
#include "ui/hud/DelayTimeRemove.h"
#include "ui/hud/HpBarFollow3DNorrel.h"
#include "ui/hud/LookAtCamera.h"
#include "ui/hud/TextHPValueCtrl.h"
#include "ui/hud/UIImageText.h"
#include "ui/preview/CameraPreview.h"
#include "ui/preview/DollControl.h"
#include "ui/text/ShrinkText.h"

namespace {

using engine::fields::Member;
using engine::fields::Record;
using engine::fields::RefList;

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    // The keys are plain strings, apart from the member pointers beside them. Renaming a C++
    // member leaves existing data readable as long as its string stays the same.
    registry.Register<UIImageText>("UIImageText")
        .Ref("RawImg", &UIImageText::RawImg)
        .Field("_zeroSpriteId", &UIImageText::_zeroSpriteId)
        .Field("_atlasType", &UIImageText::_atlasType)
        .Field("_spacing", &UIImageText::_spacing);
    // The base is given by its registered name, not as a C++ type, so a misspelling here would
    // still compile.
    registry.Register<BattleTextPoolCtrl>("BattleTextPoolCtrl")
        .Base("PoolCtrl")
        .Ref("textComponent", &BattleTextPoolCtrl::textComponent)
        .Ref("ImgText", &BattleTextPoolCtrl::ImgText)
        .Field("DelayReleaseTime", &BattleTextPoolCtrl::DelayReleaseTime);
    // Single references use Ref, while Prefabs is a list of references and so goes through
    // RefList.
    registry.Register<TextHPValueCtrl>("TextHPValueCtrl")
        .Ref("m_kTextDamage", &TextHPValueCtrl::m_kTextDamage)
        .Ref("m_kTextRecover", &TextHPValueCtrl::m_kTextRecover)
        .Ref("m_kTextCritical", &TextHPValueCtrl::m_kTextCritical)
        .Ref("m_kImgDefense", &TextHPValueCtrl::m_kImgDefense)
        .Ref("m_kTextSkillDescribe", &TextHPValueCtrl::m_kTextSkillDescribe)
        .Ref("m_kTextSkill2", &TextHPValueCtrl::m_kTextSkill2)
        .Ref("m_kTextBuffBenefit", &TextHPValueCtrl::m_kTextBuffBenefit)
        .Ref("m_kTextBuffHarmful", &TextHPValueCtrl::m_kTextBuffHarmful)
        .Field(RefList("Prefabs", &TextHPValueCtrl::Prefabs))
        .Field(Member("m_damageOffset", &TextHPValueCtrl::m_damageOffset));
    // No keys are bound, so the entry gives data a name for the component and no members to set.
    registry.Register<BattleCountDown>("BattleCountDown");
    registry.Register<CountDownTimer>("CountDownTimer")
        .Field("isChinese", &CountDownTimer::isChinese)
        .Field("timeFormat", &CountDownTimer::timeFormat);
    registry.Register<UITimer>("UITimer")
        .Field("LeftTime", &UITimer::LeftTime)
        .Field("AutoStart", &UITimer::AutoStart);
    registry.Register<DelayTimeRemove>("DelayTimeRemove");
    registry.Register<HpBarFollow3DNorrel>("HpBarFollow3DNorrel")
        .Field("ExtraScale", &HpBarFollow3DNorrel::ExtraScale);
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<CameraPreview>("CameraPreview").Ref("ObjectCamera", &CameraPreview::ObjectCamera);
    registry.Register<DollControl>("DollControl");
    registry.Register<ShrinkText>("ShrinkText").Base("Text");
}
