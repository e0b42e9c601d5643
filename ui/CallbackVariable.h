#pragma once
#include <functional>
#include <string>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ScriptValue.h"
#include "shell/ScriptValueWraps.h"

namespace engine::lua {

// A callback variable that reads back what a script assigned (nil once cleared).
template <class T, class Sig, std::function<Sig> T::*Fn, shell::ScriptValue T::*Value>
struct CallbackVariable {
    static int Get(lua_State* L) {
        return Guard(L, [&] {
            T* self = detail::Self<T>(L);
            if (self->*Fn)
                PushScriptValue(L, self->*Value);
            else
                lua_pushnil(L);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return Guard(L, [&] {
            T* self = detail::Self<T>(L);
            self->*Fn = ToDelegate<Sig>(L, 2);
            self->*Value = self->*Fn ? ReadScriptValue(L, 2) : shell::ScriptValue{};
            return 0;
        });
    }
    static std::string Text() { return ":" + TypeText<std::function<Sig>>::Get(); }
    static void Register(Registrar& r, const std::string& name) {
        (void)Described<&Get, &Text>::recorded;
        r.Variable(name, Get, Set);
    }
};

}  // namespace engine::lua
