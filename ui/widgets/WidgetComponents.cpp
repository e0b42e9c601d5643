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
#include "ui/mesh/UICircleImage.h"
#include "ui/mesh/UIImageMirror.h"
#include "ui/text/TextAlphaAdapter.h"
#include "ui/widgets/display/BackPackItemSaleSelect.h"
#include "ui/widgets/display/RectFixedScale.h"
#include "ui/widgets/display/SizeDepency.h"
#include "ui/widgets/display/TabItem.h"
#include "ui/widgets/display/TabNavigator.h"
#include "ui/widgets/display/UIAutoScrollText.h"
#include "ui/widgets/display/UI_Item_Container.h"
#include "ui/widgets/display/UI_TestFull_Panel.h"
#include "ui/widgets/display/UI_WorldText_Update.h"
#include "ui/widgets/input/EventForward.h"
#include "ui/widgets/input/EventPass.h"
#include "ui/widgets/input/ReInputField.h"
#include "ui/widgets/scroll/ScrollViewItem.h"
#include "ui/widgets/scroll/UI_ScrollerCtrl.h"

namespace {

using engine::fields::Member;
using engine::fields::Record;
using engine::fields::RefList;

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

    registry.Register<TextAlphaAdapter>("TextAlphaAdapter");
    registry.Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
    registry.Register<UICircleImage>("UICircleImage")
        .Base("Image")
        .Field("FillPercent", &UICircleImage::FillPercent)
        .Field("Fill", &UICircleImage::Fill)
        .Field("Thickness", &UICircleImage::Thickness)
        .Field("Segements", &UICircleImage::Segements);
}
