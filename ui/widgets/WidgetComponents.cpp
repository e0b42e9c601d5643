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
#include "ui/mesh/UICircleImage.h"
#include "ui/mesh/UIImageMirror.h"
#include "ui/text/TextAlphaAdapter.h"
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/display/AssetHolder.h"
#include "ui/widgets/display/BackPackItemSaleSelect.h"
#include "ui/widgets/display/RectFixedScale.h"
#include "ui/widgets/display/SizeDepency.h"
#include "ui/widgets/display/TabItem.h"
#include "ui/widgets/display/TabNavigator.h"
#include "ui/widgets/display/UIAutoScrollText.h"
#include "ui/widgets/display/UIDisplayOneByOne.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"
#include "ui/widgets/display/UI_Item_Container.h"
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
#include "ui/widgets/input/ReInputField.h"
#include "ui/widgets/input/SmoothTranslateSortObj.h"
#include "ui/widgets/input/UICharLimit.h"
#include "ui/widgets/input/UIDragCtrl.h"
#include "ui/widgets/input/UIEvent.h"
#include "ui/widgets/scroll/ScrollViewItem.h"
#include "ui/widgets/scroll/UI_ScrollerCtrl.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

namespace {

using engine::fields::Member;
using engine::fields::Record;
using engine::fields::RefList;
using engine::fields::TemplateMember;

// The scroll widgets, the tutorial's focus circle, the text and size fitters, the item slots and
// the joystick.
void RegisterScrollAndInputWidgets(engine::ComponentRegistry& registry) {
    using Neighbor = ScrollViewItem::Neighbor;
    registry.Register<ScrollViewItem>("ScrollViewItem")
        .Field(Member("neighbor", &ScrollViewItem::neighbor,
                      Record<Neighbor>().Field("left", &Neighbor::left).Field("right", &Neighbor::right)));
    registry.Register<UI_ScrollerCtrl>("UI_ScrollerCtrl")
        .Ref("button_L", &UI_ScrollerCtrl::button_L)
        .Ref("button_R", &UI_ScrollerCtrl::button_R)
        .Ref("button_U", &UI_ScrollerCtrl::button_U)
        .Ref("button_D", &UI_ScrollerCtrl::button_D)
        .Ref("obj_Content", &UI_ScrollerCtrl::obj_Content)
        .Field(Member("move_offset", &UI_ScrollerCtrl::move_offset));
    registry.Register<ReInputField>("ReInputField").Base("InputField");
    registry.Register<UIAutoScrollText>("UIAutoScrollText")
        .Ref("chatText", &UIAutoScrollText::chatText)
        .Ref("content", &UIAutoScrollText::content)
        .Ref("bornPoint", &UIAutoScrollText::bornPoint)
        .Ref("gonePoint", &UIAutoScrollText::gonePoint)
        .Field(Member("tempText", &UIAutoScrollText::tempText));
    registry.Register<SizeDepency>("SizeDepency")
        .Field(Member("ignoreBestFit", &SizeDepency::ignoreBestFit))
        .Ref("depency", &SizeDepency::depency)
        .Field(Member("padding", &SizeDepency::padding))
        .Field(Member("size_min", &SizeDepency::size_min))
        .Field(Member("size_max", &SizeDepency::size_max));
    registry.Register<RectFixedScale>("RectFixedScale")
        .Field(Member("StandSize", &RectFixedScale::StandSize))
        .Field(Member("BaseOnWidth", &RectFixedScale::BaseOnWidth));
    registry.Register<UI_Item_Container>("UI_Item_Container")
        .Ref("BottomImage", &UI_Item_Container::BottomImage)
        .Ref("TopMarkImage", &UI_Item_Container::TopMarkImage)
        .Ref("contentObject", &UI_Item_Container::contentObject)
        .Field(Member("BottomImageName", &UI_Item_Container::BottomImageName))
        .Field(Member("TopMarkName", &UI_Item_Container::TopMarkName))
        .Field(Member("contentName", &UI_Item_Container::contentName));
    registry.Register<BackPackItemSaleSelect>("BackPackItemSaleSelect");
}

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    RegisterScrollAndInputWidgets(registry);
    registry.Register<EventForward>("EventForward")
        .Ref("Target", &EventForward::Target)
        .Field(Member("EventType", &EventForward::EventType))
        .Field(Member("PressTime", &EventForward::PressTime));
    registry.Register<EventPass>("EventPass");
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
    registry.Register<TabNavigator>("TabNavigator")
        .Order(TabNavigator::kExecutionOrder)
        .Field(RefList("_Selectable", &TabNavigator::_Selectable))
        .Ref("FirstSelect", &TabNavigator::FirstSelect);
    registry.Register<TabItem>("TabItem")
        .Field(Member("NormalColor", &TabItem::NormalColor))
        .Field(Member("SelectedColor", &TabItem::SelectedColor))
        .Field("index", &TabItem::index)
        .Ref("TabPage", &TabItem::TabPage);
    registry.Register<UI_WorldText_Update>("UI_WorldText_Update")
        .Ref("target", &UI_WorldText_Update::target)
        .Field(Member("offset", &UI_WorldText_Update::offset));
    registry.Register<UI_TestFull_Panel>("UI_TestFull_Panel")
        .Ref("Text_Desc", &UI_TestFull_Panel::Text_Desc)
        .Ref("Button_Close", &UI_TestFull_Panel::Button_Close);
    registry.Register<CaretPosRecorder>("CaretPosRecorder");
    registry.Register<UICharLimit>("UICharLimit")
        .Field("CharLimit", &UICharLimit::CharLimit)
        .Ref("_input", &UICharLimit::_input);
    registry.Register<AssetHolder>("AssetHolder")
        .Field(TemplateMember("Asset", &AssetHolder::Asset, &AssetHolder::heldTemplate));

    registry.Register<TextAlphaAdapter>("TextAlphaAdapter");
    registry.Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
    registry.Register<UICircleImage>("UICircleImage")
        .Base("Image")
        .Field("FillPercent", &UICircleImage::FillPercent)
        .Field("Fill", &UICircleImage::Fill)
        .Field("Thickness", &UICircleImage::Thickness)
        .Field("Segements", &UICircleImage::Segements);
}
