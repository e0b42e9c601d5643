#pragma once
#include <memory>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRef.h"
#include "shell/ScriptValue.h"

// Script values between the Lua stack and the shell's ScriptValue: nil, flags, numbers and strings
// as they are, engine objects as weak handles (a destroyed one reads nil), anything else held by
// reference.
void PushScriptValue(lua_State* L, const shell::ScriptValue& value);
shell::ScriptValue ReadScriptValue(lua_State* L, int idx);

// A script function as a shell ScriptFunction; its Call raises engine::lua::ScriptError on a
// script error.
std::shared_ptr<shell::ScriptFunction> MakeScriptFunction(engine::lua::LuaFunction function);
// The script function itself, or nil when it is none, released or not a script's.
void PushScriptFunction(lua_State* L, const std::shared_ptr<shell::ScriptFunction>& function);
