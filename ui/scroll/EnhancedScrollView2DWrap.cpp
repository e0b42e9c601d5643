/*
 * Exposes EnhancedScrollView2D to Lua scripts and to the component registry. One function binds
 * the methods, variables and callbacks scripts use, the other names the fields stored with the
 * component, and the offer at the end hands both to the shell together.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/EnhancedScrollView2D.h"
#include "ui/scroll/ReScrollRect.h"

using namespace engine::lua;

namespace enhanced_scroll_view2_d_wrap {
using View = EnhancedScrollView2D;
constexpr auto kDirType = +[](View* v) { return static_cast<int>(v->m_dirType); };
// The number is cast without a range check; the swipe code takes any value other than Vertical (2)
// as horizontal.
constexpr auto kSetDirType = +[](View* v, int t) { v->m_dirType = static_cast<View::DirType>(t); };
}  // namespace enhanced_scroll_view2_d_wrap

namespace enhanced_scroll_view2_d_wrap {

void EnhancedScrollView2DWrap(Registrar& r) {
    r.BeginClass<View, engine::Component>("EnhancedScrollView2D");
    ui_wraps::ValueSetter<View, &View::SetSelf>::Register(r, "SetSelf");
    // Calls onInitializeItemLua for the visible items before it returns, so scripts need to set
    // that callback, and SetSelf if they want the table passed, beforehand.
    r.Function("InitItems", Function<&View::InitItems>);
    // Takes the MoveDir value as a number: 1 for Next, 2 for Prev.
    r.Function("OnButtonClicked", Function<&View::OnButtonClicked>);
    r.Function("OnItemClicked", Function<&View::OnItemClicked>);
    // Reads false for a moment between the steps of a longer move, so false alone does not prove
    // that the whole move is over.
    r.Function("GetMoveFlag", Function<&View::GetMoveFlag>);
    // A plain write: it neither moves the ring nor calls onItemSelectedLua.
    r.Variable("selectIndex", Getter<&View::selectIndex>, Setter<&View::selectIndex>);
    ScriptFunctionVariable<View, &View::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ScriptFunctionVariable<View, &View::onItemSelectedLua>::Register(r, "onItemSelectedLua");
    r.Variable("shouldFilter", Getter<&View::shouldFilter>, Setter<&View::shouldFilter>);
    r.Variable("m_dirType", Getter<kDirType>, Setter<kSetDirType>);
    r.EndClass();
}

void RegisterEnhancedScrollView2DComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // scrollRect, mDuration and mRate are reachable here but not from the script binding above.
    registry.Register<EnhancedScrollView2D>("EnhancedScrollView2D")
        .Field(Member("selectIndex", &EnhancedScrollView2D::selectIndex))
        .Ref("scrollRect", &EnhancedScrollView2D::scrollRect)
        .Field(Member("mDuration", &EnhancedScrollView2D::mDuration))
        .Field(Member("mRate", &EnhancedScrollView2D::mRate))
        .Field(Member("shouldFilter", &EnhancedScrollView2D::shouldFilter))
        .Field(Member("m_dirType", &EnhancedScrollView2D::m_dirType));
}

const shell::ClassOffer kEnhancedScrollView2DOffer{"ui", "EnhancedScrollView2D", EnhancedScrollView2DWrap,
                                                   RegisterEnhancedScrollView2DComponents};

}  // namespace enhanced_scroll_view2_d_wrap
