/*
 * Carries values between the Lua stack and the shell's ScriptValue and ScriptFunction.
 * ReadScriptValue copies simple values out and wraps the rest in a HeldRef, and PushScriptValue
 * reverses this, so a table that is read and pushed again is the same table. LuaScriptFunction
 * does the same for functions, and its Call sends each argument through PushScriptValue. Both
 * holder classes are declared only here, and the push functions recognise them by dynamic_cast.
 */
#include "shell/ScriptValueWraps.h"

#include "engine/lua/LuaClasses.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/ScriptError.h"

namespace script_value_wraps {

// A script value held by reference.
class HeldRef : public shell::ScriptHeld {
  public:
    explicit HeldRef(engine::lua::LuaRef ref) : ref_(std::move(ref)) {}
    const engine::lua::LuaRef& Ref() const { return ref_; }
    // Overrides the base's constant true, so that shell::IsPresent reports a released value as
    // absent.
    bool IsAlive() const override { return ref_.IsAlive(); }

  private:
    engine::lua::LuaRef ref_;
};

class LuaScriptFunction : public shell::ScriptFunction {
  public:
    explicit LuaScriptFunction(engine::lua::LuaFunction fn) : fn_(std::move(fn)) {}
    bool IsAlive() const override { return fn_.IsAlive(); }
    void Dispose() override { fn_.Dispose(); }
    void Call(const shell::ScriptValues& args) override {
        lua_State* L = fn_.State();
        // Must come before any stack call, because a released function has no state to work on.
        if (!L) throw engine::lua::ScriptError("the script function was released");
        // With a top of 5 and two arguments, the function goes to 6 and the arguments to 7 and 8;
        // the call asks for no results and the top returns to 5.
        const int top = lua_gettop(L);
        fn_.Push(L);
        for (const auto& a : args)
            PushScriptValue(L, a);
        // A failing call leaves the stack as it found it and throws.
        engine::lua::LuaState::PCall(L, static_cast<int>(args.size()), 0);
        lua_settop(L, top);
    }

    const engine::lua::LuaFunction& Function() const { return fn_; }

  private:
    engine::lua::LuaFunction fn_;
};

}  // namespace script_value_wraps

void PushScriptValue(lua_State* L, const shell::ScriptValue& value) {
    using namespace script_value_wraps;
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time because each one compiles only for its own
            // alternative of the variant.
            if constexpr (std::is_same_v<V, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<V, bool>) {
                lua_pushboolean(L, v);
            } else if constexpr (std::is_same_v<V, double>) {
                lua_pushnumber(L, v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                // The explicit length keeps zero bytes inside the string, which a null-terminated
                // push would cut off.
                lua_pushlstring(L, v.data(), v.size());
            } else if constexpr (std::is_same_v<V, engine::Handle<engine::Object>>) {
                engine::lua::PushObject(L, v.Get());
            } else {
                // A dynamic_cast of a null pointer gives null, so an empty shared_ptr fails both
                // tests and becomes nil, as does a held value of neither kind.
                if (auto* held = dynamic_cast<const HeldRef*>(v.get()))
                    held->Ref().Push(L);
                else if (auto* pushable = dynamic_cast<const shell::ScriptPushable*>(v.get()))
                    pushable->Push(L);
                else
                    lua_pushnil(L);
            }
        },
        value);
}

shell::ScriptValue ReadScriptValue(lua_State* L, int idx) {
    using namespace script_value_wraps;
    // Tests the actual type, since lua_isnumber and lua_isstring also accept convertible values.
    // The string "12" therefore stays a string.
    switch (lua_type(L, idx)) {
        // An index past the top, such as an argument left out, reads as nil.
        case LUA_TNONE:
        case LUA_TNIL:
            return std::monostate{};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            return static_cast<double>(lua_tonumber(L, idx));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* s = lua_tolstring(L, idx, &size);
            return std::string(s, size);
        }
        default:
            break;
    }
    // A box without its life record still gives an object handle, only an empty one. A box that
    // holds no engine object falls through and is held by reference.
    if (engine::lua::ObjectBox* box = engine::lua::ToBox(L, idx); box && box->engineObject) {
        return engine::Handle<engine::Object>(box->life ? box->life->object : nullptr);
    }
    // Tables, functions and other userdata end here; a function read this way is a HeldRef, not a
    // ScriptFunction.
    return std::shared_ptr<const shell::ScriptHeld>(
        std::make_shared<HeldRef>(engine::lua::LuaRef::FromStack(L, idx)));
}

void shell::ScriptInt64::Push(lua_State* L) const {
    // Doubles are exact only up to 2^53, so 9007199254740993 arrives as 9007199254740992.
    lua_pushnumber(L, static_cast<lua_Number>(value));
}

void shell::ScriptVector2::Push(lua_State* L) const {
    engine::lua::Stack<engine::Vector2>::Push(L, value);
}
void shell::ScriptVector3::Push(lua_State* L) const {
    engine::lua::Stack<engine::Vector3>::Push(L, value);
}

std::shared_ptr<shell::ScriptFunction> MakeScriptFunction(engine::lua::LuaFunction function) {
    using namespace script_value_wraps;
    // Gives null instead of a dead wrapper, so callers can test the pointer alone.
    if (!function.IsAlive()) return nullptr;
    return std::make_shared<LuaScriptFunction>(std::move(function));
}

void PushScriptFunction(lua_State* L, const std::shared_ptr<shell::ScriptFunction>& function) {
    using namespace script_value_wraps;
    const auto* held = dynamic_cast<const LuaScriptFunction*>(function.get());
    if (held && held->IsAlive())
        held->Function().Push(L);
    else
        lua_pushnil(L);
}
