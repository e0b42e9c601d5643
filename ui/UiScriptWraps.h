#pragma once
#include <memory>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ScriptValueWraps.h"

// The pieces the UI library's script registrations share beside ScriptFunctionVariable: fields and
// setters of script values (a self table), callbacks read back as assigned, and functions as
// arguments.
namespace ui_wraps {

using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

// A field that scripts read and write as it is.
template <auto Member>
void Var(engine::lua::Registrar& r, const char* name) {
    r.Variable(name, engine::lua::Getter<Member>, engine::lua::Setter<Member>);
}

inline ScriptFunctionPtr ToScriptFunction(engine::lua::LuaFunction fn) {
    return fn ? MakeScriptFunction(std::move(fn)) : nullptr;
}

// A field of any script value (a table the list passes first): read back as it was written.
template <class T, shell::ScriptValue T::*Field>
struct ValueVariable {
    static int Get(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            PushScriptValue(L, engine::lua::detail::Self<T>(L)->*Field);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            engine::lua::detail::Self<T>(L)->*Field = ReadScriptValue(L, 2);
            return 0;
        });
    }
    static std::string Text() { return ": table"; }
    static void Register(engine::lua::Registrar& r, const char* name) {
        (void)engine::lua::Described<&Get, &Text>::recorded;
        r.Variable(name, Get, Set);
    }
};

// obj:Method(value): a method taking one script value (a self table).
template <class T, void (T::*Method)(shell::ScriptValue)>
struct ValueSetter {
    static int Call(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            (engine::lua::detail::Self<T>(L)->*Method)(ReadScriptValue(L, 2));
            return 0;
        });
    }
    static std::string Text() { return ":(table) => nothing"; }
    static void Register(engine::lua::Registrar& r, const char* name) {
        (void)engine::lua::Described<&Call, &Text>::recorded;
        r.Function(name, Call);
    }
};

// A callback variable that reads back what a script assigned (nil once cleared).
template <class T, class Sig, std::function<Sig> T::*Fn, shell::ScriptValue T::*Value>
struct CallbackVariable {
    static int Get(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            T* self = engine::lua::detail::Self<T>(L);
            if (self->*Fn)
                PushScriptValue(L, self->*Value);
            else
                lua_pushnil(L);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return engine::lua::Guard(L, [&] {
            T* self = engine::lua::detail::Self<T>(L);
            self->*Fn = engine::lua::ToDelegate<Sig>(L, 2);
            self->*Value = self->*Fn ? ReadScriptValue(L, 2) : shell::ScriptValue{};
            return 0;
        });
    }
    static std::string Text() { return ":" + engine::lua::TypeText<std::function<Sig>>::Get(); }
    static void Register(engine::lua::Registrar& r, const std::string& name) {
        (void)engine::lua::Described<&Get, &Text>::recorded;
        r.Variable(name, Get, Set);
    }
};

}  // namespace ui_wraps
