#pragma once
#include <memory>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaStack.h"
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

namespace engine::lua {

// A script function as an argument or a variable of a native member: a function, or nil for none.
template <>
struct Stack<std::shared_ptr<shell::ScriptFunction>> {
    static void Push(lua_State* L, const std::shared_ptr<shell::ScriptFunction>& f) {
        PushScriptFunction(L, f);
    }
    static bool Is(lua_State* L, int i) { return lua_isfunction(L, i) || lua_isnoneornil(L, i); }
    static std::shared_ptr<shell::ScriptFunction> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return MakeScriptFunction(Stack<LuaFunction>::Check(L, i));
    }
};
template <>
struct TypeText<std::shared_ptr<shell::ScriptFunction>> {
    static std::string Get() { return "function"; }
};

// Any script value a native member keeps for the scripts (a parameter handed back to them).
template <>
struct Stack<shell::ScriptValue> {
    static void Push(lua_State* L, const shell::ScriptValue& v) { PushScriptValue(L, v); }
    static bool Is(lua_State*, int) { return true; }
    static shell::ScriptValue Check(lua_State* L, int i) { return ReadScriptValue(L, i); }
};

}  // namespace engine::lua
