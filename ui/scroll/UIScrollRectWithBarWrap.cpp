/*
 * Makes the list with bars known to scripts and to the component registry, and bundles both
 * registrations in one offer. Each builds on the plain list's entry, so inherited methods and
 * fields are not repeated here.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/scroll/UIScrollRectWithBar.h"

using namespace engine::lua;

namespace ui_scroll_rect_with_bar_wrap {

void UIScrollRectWithBarWrap(Registrar& r) {
    r.BeginClass<UIScrollRectWithBar, UIScrollRect>("UIScrollRectWithBar");
    // Both positions have a getter and a null setter: they are computed from the window and have
    // no field to store into.
    r.Variable("HorizontalNormalizedPosition", Getter<&UIScrollRectWithBar::HorizontalNormalizedPosition>,
               nullptr);
    r.Variable("VerticalNormalizedPosition", Getter<&UIScrollRectWithBar::VerticalNormalizedPosition>,
               nullptr);
    r.EndClass();
}

void RegisterUIScrollRectWithBarComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The base is given by name and must match the name under which UIScrollRect registers itself.
    registry.Register<UIScrollRectWithBar>("UIScrollRectWithBar")
        .Base("UIScrollRect")
        .Ref("_horizontalScrollbar", &UIScrollRectWithBar::_horizontalScrollbar)
        .Ref("_verticalScrollbar", &UIScrollRectWithBar::_verticalScrollbar)
        .Field(Member("_scrollbarVisibility", &UIScrollRectWithBar::_scrollbarVisibility));
}

const shell::ClassOffer kUIScrollRectWithBarOffer{"ui", "ZarvoEngine.UI.UIScrollRectWithBar",
                                                  UIScrollRectWithBarWrap,
                                                  RegisterUIScrollRectWithBarComponents};

}  // namespace ui_scroll_rect_with_bar_wrap
