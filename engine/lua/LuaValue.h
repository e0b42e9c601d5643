#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

// A script value held by native code: nil, flag, number, byte string, or a reference to anything
// else (tables, functions, objects).
using LuaValue = std::variant<std::monostate, bool, double, std::string, LuaRef>;

void PushValue(lua_State* L, const LuaValue& v);
LuaValue ReadValue(lua_State* L, int idx);

}  // namespace engine::lua
