#pragma once
#include <memory>
#include <string>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ScriptValue.h"
#include "shell/ScriptValueWraps.h"

// A variable holding a script function (nil clears it): reads give back the function while it is
// held and alive. Assigning drops the function held before.
template <class T, std::shared_ptr<shell::ScriptFunction> T::*Member>
struct ScriptFunctionVariable {
    static int Get(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            PushScriptFunction(L, engine::lua::detail::Self<T>(L)->*Member);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            T* self = engine::lua::detail::Self<T>(L);
            self->*Member = lua_isfunction(L, 2) ? MakeScriptFunction(
                                                       engine::lua::Stack<engine::lua::LuaFunction>::Check(L, 2))
                                                 : nullptr;
            return 0;
        });
    }
    static void Register(engine::lua::Registrar& r, const std::string& name) { r.Variable(name, Get, Set); }
};
