/*
 * Exposes the recycling list to scripts and describes its template fields to the component
 * registry. The two sets differ: scripts get the refill calls, the count and the fill callback,
 * while layout and movement settings come from the template. Prefab is in both.
 */
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/scroll/UIScrollRect.h"

using namespace engine::lua;

namespace ui_scroll_rect_wrap {

// Scripts may leave out the start index, the offset and the threshold.
constexpr auto kRefill1 = +[](UIScrollRect& s, int count) { s.RefillCells(count); };
// A pointer to a member function carries no default arguments, so each shorter call needs its own
// function. The unary plus turns the lambda into a plain function pointer that can be a template
// argument.
constexpr auto kRefillFromEnd1 = +[](UIScrollRect& s, int count) { s.RefillCellsFromEnd(count); };
constexpr auto kResetThreshold0 = +[](UIScrollRect& s) { s.ResetThreshold(); };
constexpr auto kPrefab = +[](UIScrollRect* s) { return s->Prefab.Get(); };
// Scripts deal in object pointers while the list stores a handle, so this pair converts between
// them.
constexpr auto kSetPrefab = +[](UIScrollRect* s, engine::SceneObject* o) { s->Prefab.Reset(o); };

void UIScrollRectWrap(Registrar& r) {
    r.BeginClass<UIScrollRect, engine::UiBehaviour>("UIScrollRect");
    r.Function("RefillCells", Overloads<kRefill1, &UIScrollRect::RefillCells>);
    r.Function("RefillCellsFromEnd", Overloads<kRefillFromEnd1, &UIScrollRect::RefillCellsFromEnd>);
    r.Function("RefreshCells", Function<&UIScrollRect::RefreshCells>);
    r.Function("ClearCells", Function<&UIScrollRect::ClearCells>);
    r.Function("ResetThreshold", Overloads<kResetThreshold0, &UIScrollRect::ResetThreshold>);
    r.Function("ResetPos", Function<&UIScrollRect::ResetPos>);
    r.Variable("Prefab", Getter<kPrefab>, Setter<kSetPrefab>);
    r.Variable("DataCount", Getter<&UIScrollRect::DataCount>, Setter<&UIScrollRect::DataCount>);
    // The native callback and the script value are bound as one variable, so an assignment has
    // both the function to call and the value to read back.
    ui_wraps::CallbackVariable<UIScrollRect, void(engine::SceneObject*, int), &UIScrollRect::FillCellAction,
                               &UIScrollRect::fillCellActionValue>::Register(r, "FillCellAction");
    r.EndClass();
}

void RegisterUIScrollRectComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Ref is used for references to objects and Field for plain values. DataCount and the fill
    // callback are left out because they are set at run time.
    registry.Register<UIScrollRect>("UIScrollRect")
        .Ref("Prefab", &UIScrollRect::Prefab)
        .Field(Member("_axis", &UIScrollRect::_axis))
        .Field(Member("_threshold", &UIScrollRect::_threshold))
        .Field(Member("_alignBottom", &UIScrollRect::_alignBottom))
        .Ref("_viewport", &UIScrollRect::_viewport)
        .Ref("_content", &UIScrollRect::_content)
        .Field(Member("_moveAxis", &UIScrollRect::_moveAxis))
        .Field(Member("_rubberScale", &UIScrollRect::_rubberScale))
        .Field(Member("_elasticity", &UIScrollRect::_elasticity))
        .Field(Member("_decelerationRate", &UIScrollRect::_decelerationRate))
        .Field(Member("_movementType", &UIScrollRect::_movementType));
}

const shell::ClassOffer kUIScrollRectOffer{"ui", "ZarvoEngine.UI.UIScrollRect", UIScrollRectWrap,
                                           RegisterUIScrollRectComponents};

}  // namespace ui_scroll_rect_wrap
