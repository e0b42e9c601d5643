#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ScriptValue.h"
#include "shell/ScriptValueWraps.h"

// A variable holding a script function (nil clears it): reads give back the function while it is
// held and alive. Assigning drops the function held before. `Member` may be one of a base of T.
template <class T, auto Member>
struct ScriptFunctionVariable {
    static_assert(std::is_same_v<std::remove_reference_t<decltype(std::declval<T&>().*Member)>,
                                 std::shared_ptr<shell::ScriptFunction>>,
                  "a script function variable holds a shared script function");
    static int Get(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            PushScriptFunction(L, engine::lua::detail::Self<T>(L)->*Member);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            T* self = engine::lua::detail::Self<T>(L);
            self->*Member =
                lua_isfunction(L, 2)
                    ? MakeScriptFunction(engine::lua::Stack<engine::lua::LuaFunction>::Check(L, 2))
                    : nullptr;
            return 0;
        });
    }
    static void Register(engine::lua::Registrar& r, const std::string& name) { r.Variable(name, Get, Set); }
};
