#include "engine/anim/Animation.h"
#include "engine/assets/AssetFields.h"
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
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/display/AssetHolder.h"
#include "ui/widgets/display/UIDisplayOneByOne.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"
#include "ui/widgets/display/UI_MessageInfo_Update.h"
#include "ui/widgets/effects/UIEffAttacher.h"
#include "ui/widgets/effects/UIMultiEffAttacher.h"
#include "ui/widgets/input/CaretPosRecorder.h"
#include "ui/widgets/input/ClickHandCard.h"
#include "ui/widgets/input/DragHandCard.h"
#include "ui/widgets/input/DropHandCard.h"
#include "ui/widgets/input/EventForward.h"
#include "ui/widgets/input/SmoothTranslateSortObj.h"
#include "ui/widgets/input/UICharLimit.h"
#include "ui/widgets/input/UIDragCtrl.h"
#include "ui/widgets/input/UIEvent.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

namespace {

using engine::fields::Member;
using engine::fields::Record;
using engine::fields::RefList;
using engine::fields::TemplateMember;

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClickHandCard>("ClickHandCard")
        .Field(Member("OnPointerClickParam1", &ClickHandCard::OnPointerClickParam1))
        .Field(Member("OnPointerClickParam2", &ClickHandCard::OnPointerClickParam2))
        .Ref("receivingObject", &ClickHandCard::receivingObject)
        .Field(Member("OnPointerEnterParam1", &ClickHandCard::OnPointerEnterParam1))
        .Field(Member("OnPointerEnterParam2", &ClickHandCard::OnPointerEnterParam2))
        .Field(Member("OnPointerExitParam1", &ClickHandCard::OnPointerExitParam1))
        .Field(Member("OnPointerExitParam2", &ClickHandCard::OnPointerExitParam2));
    registry.Register<DragHandCard>("DragHandCard")
        .Field("hasScroll", &DragHandCard::hasScroll)
        .Field("isDragX", &DragHandCard::isDragX)
        .Field("isDragY", &DragHandCard::isDragY)
        .Field(Member("minDragOffset", &DragHandCard::minDragOffset))
        .Field(Member("maxConstraintOffset", &DragHandCard::maxConstraintOffset))
        .Field("isSelf", &DragHandCard::isSelf)
        .Field(Member("timeDelay", &DragHandCard::timeDelay))
        .Field(Member("DragParam", &DragHandCard::DragParam))
        .Field(Member("DropParam", &DragHandCard::DropParam));
    registry.Register<DropHandCard>("DropHandCard")
        .Ref("receivingObject", &DropHandCard::receivingObject)
        .Field(Member("DropParam", &DropHandCard::DropParam))
        .Field(Member("OnPointerEnterParam1", &DropHandCard::OnPointerEnterParam1))
        .Field(Member("OnPointerEnterParam2", &DropHandCard::OnPointerEnterParam2))
        .Field(Member("OnPointerExitParam1", &DropHandCard::OnPointerExitParam1))
        .Field(Member("OnPointerExitParam2", &DropHandCard::OnPointerExitParam2));
    registry.Register<SmoothTranslateSortObj>("SmoothTranslateSortObj")
        .Field("m_cardOffset", &SmoothTranslateSortObj::m_cardOffset)
        .Field("m_cardWidth", &SmoothTranslateSortObj::m_cardWidth);
    registry.Register<UIDragCtrl>("UIDragCtrl")
        .Field("SweepLayer", &UIDragCtrl::SweepLayer)
        .Ref("Viewport", &UIDragCtrl::Viewport);
    registry.Register<TutorialHelper>("TutorialHelper")
        .Ref("m_transProxy", &TutorialHelper::m_transProxy)
        .Ref("m_transBlock", &TutorialHelper::m_transBlock)
        .Ref("m_hollowMask", &TutorialHelper::m_hollowMask)
        .Ref("m_forward", &TutorialHelper::m_forward)
        .Ref("Circle", &TutorialHelper::Circle)
        .Ref("m_arrowParent", &TutorialHelper::m_arrowParent)
        .Field(Member("m_arrowOffset", &TutorialHelper::m_arrowOffset));
    registry.Register<UIEffAttacher>("UIEffAttacher")
        .Field(TemplateMember("_prefab", &UIEffAttacher::_prefab, &UIEffAttacher::heldTemplate))
        .Field("ChangeEffTransform", &UIEffAttacher::ChangeEffTransform)
        .Field(Member("EffectPos", &UIEffAttacher::EffectPos))
        .Field(Member("EffectScale", &UIEffAttacher::EffectScale))
        .Field("GameObjectCtrl", &UIEffAttacher::GameObjectCtrl)
        .Field(RefList("EffectParents", &UIEffAttacher::EffectParents));
    using Node = UIMultiEffAttacher::Node;
    Record<Node> node;
    engine::fields::TemplateField(node, "_prefab", &Node::_prefab, &Node::heldTemplate);
    registry.Register<UIMultiEffAttacher>("UIMultiEffAttacher")
        .Field(Member("Nodes", &UIMultiEffAttacher::Nodes,
                      node.Field("ChangeEffTransform", &Node::ChangeEffTransform)
                          .Field("EffectPos", &Node::EffectPos)
                          .Field("EffectScale", &Node::EffectScale)
                          .Field("GameObjectCtrl", &Node::GameObjectCtrl)
                          .Field("InitOnAwake", &Node::InitOnAwake)
                          .Field("_beginStop", &Node::_beginStop)
                          .Field("EffectParents", &Node::EffectParents)));
    registry.Register<UIEvent>("UIEvent").Field(Member("ListenType", &UIEvent::ListenType));
    registry.Register<UIReplaceDisplayItem>("UIReplaceDisplayItem")
        .Field("MaxCount", &UIReplaceDisplayItem::MaxCount)
        .Field("RemainSeconds", &UIReplaceDisplayItem::RemainSeconds)
        .Field("MinSeconds", &UIReplaceDisplayItem::MinSeconds)
        .Field(TemplateMember("Prefab", &UIReplaceDisplayItem::Prefab, &UIReplaceDisplayItem::heldTemplate));
    registry.Register<UIDisplayOneByOne>("UIDisplayOneByOne")
        .Field(TemplateMember("Prefab", &UIDisplayOneByOne::Prefab, &UIDisplayOneByOne::heldTemplate))
        .Field("MiniInterval", &UIDisplayOneByOne::MiniInterval)
        .Field("AutoRecycleTime", &UIDisplayOneByOne::AutoRecycleTime);
    registry.Register<UI_MessageInfo_Update>("UI_MessageInfo_Update")
        .Ref("m_Image_BG", &UI_MessageInfo_Update::m_Image_BG)
        .Ref("m_Text", &UI_MessageInfo_Update::m_Text)
        .Ref("m_ani", &UI_MessageInfo_Update::m_ani)
        .Ref("m_ImageIcon", &UI_MessageInfo_Update::m_ImageIcon)
        .Ref("m_ImageTask", &UI_MessageInfo_Update::m_ImageTask)
        .Ref("m_ImageHead", &UI_MessageInfo_Update::m_ImageHead)
        .Ref("m_Button", &UI_MessageInfo_Update::m_Button)
        .Field(Member("m_CompleteType", &UI_MessageInfo_Update::m_CompleteType));
    registry.Register<CaretPosRecorder>("CaretPosRecorder");
    registry.Register<UICharLimit>("UICharLimit")
        .Field("CharLimit", &UICharLimit::CharLimit)
        .Ref("_input", &UICharLimit::_input);
    registry.Register<AssetHolder>("AssetHolder")
        .Field(TemplateMember("Asset", &AssetHolder::Asset, &AssetHolder::heldTemplate));

    registry.Register<UIImageText>("UIImageText")
        .Ref("RawImg", &UIImageText::RawImg)
        .Field("_zeroSpriteId", &UIImageText::_zeroSpriteId)
        .Field("_atlasType", &UIImageText::_atlasType)
        .Field("_spacing", &UIImageText::_spacing);
    registry.Register<BattleTextPoolCtrl>("BattleTextPoolCtrl")
        .Base("PoolCtrl")
        .Ref("textComponent", &BattleTextPoolCtrl::textComponent)
        .Ref("ImgText", &BattleTextPoolCtrl::ImgText)
        .Field("DelayReleaseTime", &BattleTextPoolCtrl::DelayReleaseTime);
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
