#pragma once
#include "engine/lua/LuaRegistrar.h"
#include "ui/ScriptFunctionWraps.h"

// The script callbacks of a list built on lists::ListCallbacks, by the names scripts set.
template <class List>
void RegisterListScriptCallbacks(engine::lua::Registrar& r) {
    ScriptFunctionVariable<List, &List::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ScriptFunctionVariable<List, &List::onBeginDragLua>::Register(r, "onBeginDragLua");
    ScriptFunctionVariable<List, &List::onStopLua>::Register(r, "onStopLua");
}
