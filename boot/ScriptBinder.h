#pragma once
#include <string>
#include <vector>

#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptTypes.h"

// Publishes the program's classes to a fresh Lua state: builds the script module tree in its fixed
// order, runs every class's registration routine, registers the delegate constructors and logs
// "Register lua type cost time: {0}". Called once for every new state.
class ScriptBinder {
  public:
    static void Bind(lua_State* L);
    // Every registration the libraries offer, by qualified name.
    static const engine::lua::ScriptTypeTable& Types();
};
