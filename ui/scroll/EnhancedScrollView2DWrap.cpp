#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/EnhancedScrollView2D.h"

using namespace engine::lua;

namespace {
using View = EnhancedScrollView2D;
constexpr auto kDirType = +[](View* v) { return static_cast<int>(v->m_dirType); };
constexpr auto kSetDirType = +[](View* v, int t) { v->m_dirType = static_cast<View::DirType>(t); };
}  // namespace

void EnhancedScrollView2DWrap(Registrar& r) {
    r.BeginClass<View, engine::Component>("EnhancedScrollView2D");
    ui_wraps::ValueSetter<View, &View::SetSelf>::Register(r, "SetSelf");
    r.Function("InitItems", Function<&View::InitItems>);
    r.Function("OnButtonClicked", Function<&View::OnButtonClicked>);
    r.Function("OnItemClicked", Function<&View::OnItemClicked>);
    r.Function("GetMoveFlag", Function<&View::GetMoveFlag>);
    r.Variable("selectIndex", Getter<&View::selectIndex>, Setter<&View::selectIndex>);
    ScriptFunctionVariable<View, &View::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ScriptFunctionVariable<View, &View::onItemSelectedLua>::Register(r, "onItemSelectedLua");
    r.Variable("shouldFilter", Getter<&View::shouldFilter>, Setter<&View::shouldFilter>);
    r.Variable("m_dirType", Getter<kDirType>, Setter<kSetDirType>);
    r.EndClass();
}
