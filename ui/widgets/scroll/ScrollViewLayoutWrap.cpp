/*
 * Adapts the snapping layout to Lua and registers its component data. Members that Lua cannot use
 * directly, such as handles, the enum, script functions and handlers that take references, go
 * through the small adapter functions at the top; plain fields and simple methods are bound as
 * they are. The wrap function gives each adapter its script name, and the offer at the end joins
 * the Lua and the component side under "ui".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/scroll/ScrollViewLayout.h"

using namespace engine::lua;

namespace scroll_view_layout_wrap {
using Layout = ScrollViewLayout;
// The leading + turns a lambda without captures into a plain function pointer, which can be a
// template argument of Function, Getter and Setter below. The Lua function is converted to the
// shared script function that the layout stores.
constexpr auto kSetRefresh =
    +[](Layout& l, LuaFunction fn) { l.SetRefreshFunc(ui_wraps::ToScriptFunction(std::move(fn))); };
constexpr auto kCreate =
    +[](Layout& l, LuaFunction fn) { l.Create(ui_wraps::ToScriptFunction(std::move(fn))); };
// A null template is passed through on purpose of the check in CreateWithGameobject, which throws
// before anything is made.
constexpr auto kCreateWith = +[](Layout& l, engine::SceneObject* prefab, LuaFunction fn) {
    l.CreateWithGameobject(prefab, ui_wraps::ToScriptFunction(std::move(fn)));
};
// Scripts have no way to run a native sequence: the reposition runs on the layout at once.
constexpr auto kReposition = +[](Layout& l) { l.StartRoutine(l.Reposition()); };
// The native handlers take a reference, so a null event must be stopped here; the call is then
// simply ignored.
constexpr auto kBeginDrag = +[](Layout& l, engine::PointerEventData* d) {
    if (d) l.OnBeginDrag(*d);
};
constexpr auto kDrag = +[](Layout& l, engine::PointerEventData* d) {
    if (d) l.OnDrag(*d);
};
constexpr auto kEndDrag = +[](Layout& l, engine::PointerEventData* d) {
    if (d) l.OnEndDrag(*d);
};
// Scripts see the object itself, not the handle: the getter gives the handle's current pointer,
// which can be null, and the setter points the handle at another object.
constexpr auto kPrefab = +[](Layout* l) { return l->itemPrefab.Get(); };
constexpr auto kSetPrefab = +[](Layout* l, engine::SceneObject* o) { l->itemPrefab.Reset(o); };
constexpr auto kParent = +[](Layout* l) { return l->LayoutParent.Get(); };
constexpr auto kSetParent = +[](Layout* l, engine::Transform* t) { l->LayoutParent.Reset(t); };
constexpr auto kScroll = +[](Layout* l) { return l->scroll.Get(); };
constexpr auto kSetScroll = +[](Layout* l, engine::ScrollRect* s) { l->scroll.Reset(s); };
constexpr auto kAnchor = +[](Layout* l) { return l->anchorObject.Get(); };
constexpr auto kSetAnchor = +[](Layout* l, engine::SceneObject* o) { l->anchorObject.Reset(o); };
// The mode crosses to Lua as a number: 0 Horizontal, 1 Vertical, 2 Both. The setter does not check
// its range; a 5 would match neither axis test in SnapTowards and so act like Both.
constexpr auto kLerpType = +[](Layout* l) { return static_cast<int>(l->lerpType); };
constexpr auto kSetLerpType = +[](Layout* l, int t) { l->lerpType = static_cast<Layout::LerpType>(t); };

void ScrollViewLayoutWrap(Registrar& r) {
    r.BeginClass<Layout, engine::Component>("ScrollViewLayout");
    // The refresh function is private in the layout, so scripts can set it here but not read it
    // back, unlike the two drag functions bound as variables below.
    r.Function("SetRefreshFunc", Function<kSetRefresh>);
    r.Function("LerpToIndex", Function<&Layout::LerpToIndex>);
    r.Function("getClosestIndex", Function<&Layout::getClosestIndex>);
    r.Function("Create", Function<kCreate>);
    r.Function("CreateWithGameobject", Function<kCreateWith>);
    r.Function("Reposition", Function<kReposition>);
    r.Function("OnBeginDrag", Function<kBeginDrag>);
    r.Function("OnDrag", Function<kDrag>);
    r.Function("OnEndDrag", Function<kEndDrag>);
    r.Variable("itemPrefab", Getter<kPrefab>, Setter<kSetPrefab>);
    r.Variable("LayoutParent", Getter<kParent>, Setter<kSetParent>);
    r.Variable("scroll", Getter<kScroll>, Setter<kSetScroll>);
    r.Variable("anchorObject", Getter<kAnchor>, Setter<kSetAnchor>);
    // CanLerp is off by default, and OnLateUpdate returns at once until a script or the component
    // data turns it on.
    r.Variable("CanLerp", Getter<&Layout::CanLerp>, Setter<&Layout::CanLerp>);
    r.Variable("lerpType", Getter<kLerpType>, Setter<kSetLerpType>);
    r.Variable("anchorIndex", Getter<&Layout::anchorIndex>, Setter<&Layout::anchorIndex>);
    r.Variable("currentSelectIndex", Getter<&Layout::currentSelectIndex>,
               Setter<&Layout::currentSelectIndex>);
    ScriptFunctionVariable<Layout, &Layout::startDragFunc>::Register(r, "startDragFunc");
    ScriptFunctionVariable<Layout, &Layout::onDraggingFunc>::Register(r, "onDraggingFunc");
    r.EndClass();
}

// Handles are registered with Ref and plain values with Field. The script functions are absent, so
// they have to be assigned from Lua for each layout.
void RegisterScrollViewLayoutComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<ScrollViewLayout>("ScrollViewLayout")
        .Ref("itemPrefab", &ScrollViewLayout::itemPrefab)
        .Ref("LayoutParent", &ScrollViewLayout::LayoutParent)
        .Ref("scroll", &ScrollViewLayout::scroll)
        .Ref("anchorObject", &ScrollViewLayout::anchorObject)
        .Field(Member("CanLerp", &ScrollViewLayout::CanLerp))
        .Field(Member("lerpType", &ScrollViewLayout::lerpType))
        .Field(Member("anchorIndex", &ScrollViewLayout::anchorIndex))
        .Field(Member("currentSelectIndex", &ScrollViewLayout::currentSelectIndex));
}

const shell::ClassOffer kScrollViewLayoutOffer{"ui", "ScrollViewLayout", ScrollViewLayoutWrap,
                                               RegisterScrollViewLayoutComponents};

}  // namespace scroll_view_layout_wrap
