#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "ui/UiWraps.h"
#include "ui/hud/BattleCountDown.h"
#include "ui/hud/BattleTextPoolCtrl.h"
#include "ui/hud/CountDownTimer.h"
#include "ui/hud/DelayTimeRemove.h"
#include "ui/hud/HpBarFollow3DNorrel.h"
#include "ui/hud/LookAtCamera.h"
#include "ui/hud/TextHPValueCtrl.h"
#include "ui/hud/UIImageText.h"
#include "ui/mesh/UICircleImage.h"
#include "ui/mesh/UIImageMirror.h"
#include "ui/preview/CameraPreview.h"
#include "ui/preview/DollControl.h"
#include "ui/text/ShrinkText.h"
#include "ui/text/TextAlphaAdapter.h"
#include "ui/widgets/display/AssetHolder.h"
#include "ui/widgets/display/TabItem.h"
#include "ui/widgets/display/TabNavigator.h"
#include "ui/widgets/display/UIDisplayOneByOne.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"
#include "ui/widgets/display/UI_MessageInfo_Update.h"
#include "ui/widgets/display/UI_TestFull_Panel.h"
#include "ui/widgets/display/UI_WorldText_Update.h"
#include "ui/widgets/effects/UIEffAttacher.h"
#include "ui/widgets/effects/UIMultiEffAttacher.h"
#include "ui/widgets/input/CaretPosRecorder.h"
#include "ui/widgets/input/ClickHandCard.h"
#include "ui/widgets/input/DragHandCard.h"
#include "ui/widgets/input/DropHandCard.h"
#include "ui/widgets/input/EventForward.h"
#include "ui/widgets/input/EventPass.h"
#include "ui/widgets/input/SmoothTranslateSortObj.h"
#include "ui/widgets/input/UICharLimit.h"
#include "ui/widgets/input/UIDragCtrl.h"
#include "ui/widgets/input/UIEvent.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Register<EventForward>("EventForward").Ref("Target", &EventForward::Target);
    registry.Register<EventPass>("EventPass");
    registry.Register<ClickHandCard>("ClickHandCard").Ref("receivingObject", &ClickHandCard::receivingObject);
    registry.Register<DragHandCard>("DragHandCard")
        .Field("hasScroll", &DragHandCard::hasScroll)
        .Field("isDragX", &DragHandCard::isDragX)
        .Field("isDragY", &DragHandCard::isDragY)
        .Field("isSelf", &DragHandCard::isSelf);
    registry.Register<DropHandCard>("DropHandCard").Ref("receivingObject", &DropHandCard::receivingObject);
    registry.Register<SmoothTranslateSortObj>("SmoothTranslateSortObj")
        .Field("m_cardOffset", &SmoothTranslateSortObj::m_cardOffset)
        .Field("m_cardWidth", &SmoothTranslateSortObj::m_cardWidth);
    registry.Register<UIDragCtrl>("UIDragCtrl").Field("SweepLayer", &UIDragCtrl::SweepLayer);
    registry.Register<TutorialHelper>("TutorialHelper");
    registry.Register<UIEffAttacher>("UIEffAttacher")
        .Field("ChangeEffTransform", &UIEffAttacher::ChangeEffTransform)
        .Field("GameObjectCtrl", &UIEffAttacher::GameObjectCtrl);
    registry.Register<UIMultiEffAttacher>("UIMultiEffAttacher");
    registry.Register<UIEvent>("UIEvent");
    registry.Register<UIReplaceDisplayItem>("UIReplaceDisplayItem")
        .Field("MaxCount", &UIReplaceDisplayItem::MaxCount)
        .Field("RemainSeconds", &UIReplaceDisplayItem::RemainSeconds)
        .Field("MinSeconds", &UIReplaceDisplayItem::MinSeconds);
    registry.Register<UIDisplayOneByOne>("UIDisplayOneByOne")
        .Field("MiniInterval", &UIDisplayOneByOne::MiniInterval)
        .Field("AutoRecycleTime", &UIDisplayOneByOne::AutoRecycleTime);
    registry.Register<UI_MessageInfo_Update>("UI_MessageInfo_Update")
        .Ref("m_Image_BG", &UI_MessageInfo_Update::m_Image_BG)
        .Ref("m_Text", &UI_MessageInfo_Update::m_Text)
        .Ref("m_ani", &UI_MessageInfo_Update::m_ani)
        .Ref("m_ImageIcon", &UI_MessageInfo_Update::m_ImageIcon)
        .Ref("m_ImageTask", &UI_MessageInfo_Update::m_ImageTask)
        .Ref("m_ImageHead", &UI_MessageInfo_Update::m_ImageHead)
        .Ref("m_Button", &UI_MessageInfo_Update::m_Button);
    registry.Register<TabNavigator>("TabNavigator")
        .Order(TabNavigator::kExecutionOrder)
        .Ref("FirstSelect", &TabNavigator::FirstSelect);
    registry.Register<TabItem>("TabItem")
        .Field(engine::fields::Member("NormalColor", &TabItem::NormalColor))
        .Field(engine::fields::Member("SelectedColor", &TabItem::SelectedColor))
        .Field("index", &TabItem::index)
        .Ref("TabPage", &TabItem::TabPage);
    registry.Register<UI_WorldText_Update>("UI_WorldText_Update").Ref("target", &UI_WorldText_Update::target);
    registry.Register<UI_TestFull_Panel>("UI_TestFull_Panel")
        .Ref("Text_Desc", &UI_TestFull_Panel::Text_Desc)
        .Ref("Button_Close", &UI_TestFull_Panel::Button_Close);
    registry.Register<CaretPosRecorder>("CaretPosRecorder");
    registry.Register<UICharLimit>("UICharLimit").Field("CharLimit", &UICharLimit::CharLimit);
    registry.Register<AssetHolder>("AssetHolder");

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
        .Ref("m_kTextBuffHarmful", &TextHPValueCtrl::m_kTextBuffHarmful);
    registry.Register<BattleCountDown>("BattleCountDown");
    registry.Register<CountDownTimer>("CountDownTimer")
        .Field("isChinese", &CountDownTimer::isChinese)
        .Field("timeFormat", &CountDownTimer::timeFormat);
    registry.Register<UITimer>("UITimer")
        .Field("LeftTime", &UITimer::LeftTime)
        .Field("AutoStart", &UITimer::AutoStart);
    registry.Register<DelayTimeRemove>("DelayTimeRemove");
    registry.Register<HpBarFollow3DNorrel>("HpBarFollow3DNorrel").Field("ExtraScale", &HpBarFollow3DNorrel::ExtraScale);
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<CameraPreview>("CameraPreview").Ref("ObjectCamera", &CameraPreview::ObjectCamera);
    registry.Register<DollControl>("DollControl");
    registry.Register<TextAlphaAdapter>("TextAlphaAdapter");
    registry.Register<ShrinkText>("ShrinkText").Base("Text");
    registry.Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
    registry.Register<UICircleImage>("UICircleImage")
        .Base("Image")
        .Field("FillPercent", &UICircleImage::FillPercent)
        .Field("Fill", &UICircleImage::Fill)
        .Field("Thickness", &UICircleImage::Thickness)
        .Field("Segements", &UICircleImage::Segements);
}
