#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/SceneObject.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/UIGroupWarpContent.h"

using namespace engine::lua;

namespace {
using List = UIGroupWarpContent;
}  // namespace

void UIGroupWarpContentWrap(Registrar& r) {
    r.BeginClass<List, engine::Component>("UIGroupWarpContent");
    r.Function("Init", Function<&List::Init>);
    r.Function("GetItemIndexInGroup", Function<&List::GetItemIndexInGroup>);
    r.Function("GetItemGroupId", Function<&List::GetItemGroupId>);
    ui_wraps::ValueSetter<List, &List::AddInitFunction>::Register(r, "AddInitFunction");
    r.Function("SetGroupOpen", Function<&List::SetGroupOpen>);
    r.Function("GetGroupCount", Function<&List::GetGroupCount>);
    r.Function("AddHeader", Function<&List::AddHeader>);
    r.Function("AddItem", Function<&List::AddItem>);
    r.Function("DelItem", Function<&List::DelItem>);
    r.Function("ResetPos", Function<&List::ResetPos>);
    r.Function("ClickHeader", Function<&List::ClickHeader>);
    r.Function("RefreshHeader", Function<&List::RefreshHeader>);
    r.Function("RefreshGroup", Function<&List::RefreshGroup>);
    r.Function("RefreshAll", Function<&List::RefreshAll>);
    ScriptFunctionVariable<List, &List::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ScriptFunctionVariable<List, &List::onBeginDragLua>::Register(r, "onBeginDragLua");
    ScriptFunctionVariable<List, &List::onStopLua>::Register(r, "onStopLua");
    r.Variable("cellHeight", Getter<&List::cellHeight>, Setter<&List::cellHeight>);
    r.Variable("headerHeight", Getter<&List::headerHeight>, Setter<&List::headerHeight>);
    r.EndClass();
}

void UIGroupWarpContentDelegates(ScriptTypeTable& types) {
    types.Add("UIGroupWarpContent.OnInitializeItem", [](Registrar& r) {
        r.Function("OnInitializeItem", DelegateCtor<void(engine::SceneObject*, std::string, int, bool)>);
    });
    types.Add("UIGroupWarpContent.OnStopFun", [](Registrar& r) { r.Function("OnStopFun", DelegateCtor<void()>); });
    types.Add("UIGroupWarpContent.OnStartDragFun",
              [](Registrar& r) { r.Function("OnStartDragFun", DelegateCtor<void()>); });
}
