#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaState.h"

namespace engine::lua {

// Keeps LuaState::PushErrorHandler's handler as a registry reference of the state.
void MakeErrorHandler(StateCore& core);
// Pushes the message handler of calls into the state.
inline void PushErrorHandler(StateCore& core) {
    if (core.errorHandler == LUA_NOREF) MakeErrorHandler(core);
    lua_rawgeti(core.L, LUA_REGISTRYINDEX, core.errorHandler);
}
// The number on top of the stack; a ScriptError for another value.
double CheckNumberResult(lua_State* L);
// Takes the error message on top of the stack, pops `pop` slots and throws it as a ScriptError.
[[noreturn]] void ThrowCallError(lua_State* L, int pop);

// A script function, optionally with a `self` table, as a native callback. Both references keep
// their values alive until the callback goes. Invoking it is a protected call (self first, then
// the arguments); an error inside the function throws ScriptError to the native caller.
class LuaCallback {
  public:
    LuaCallback(LuaFunction fn, LuaTable self) : fn_(std::move(fn)), self_(std::move(self)) {}

    const LuaFunction& Function() const { return fn_; }
    const LuaTable& Self() const { return self_; }
    bool IsAlive() const { return fn_.IsAlive(); }

    template <class R, class... A>
    R Invoke(const A&... args) const {
        StateCore* core = fn_.Core();
        if (!core) throw ScriptError("the script function of the callback was released");
        lua_State* L = core->L;
        // [handler, function, self?, arguments...]: no stack slot moves, and the handler is a
        // registry reference, so a call allocates nothing.
        PushErrorHandler(*core);
        fn_.PushAlive(L);
        int n = static_cast<int>(sizeof...(A));
        if (self_.IsAlive()) {
            self_.Push(L);
            ++n;
        }
        (Push(L, args), ...);
        constexpr int kResults = std::is_void_v<R> ? 0 : 1;
        // What stays above the caller's stack: the handler and the result, or the error message.
        struct Restore {
            lua_State* L;
            ~Restore() { lua_settop(L, -(kResults + 2)); }
        };
        if (lua_pcall(L, n, kResults, -(n + 2)) != 0) ThrowCallError(L, 2);
        if constexpr (kResults == 0) {
            lua_settop(L, -2);
        } else {
            Restore restore{L};
            // The first result, converted: a number for integer results (1.0 gives 1), a flag for flags.
            if constexpr (std::is_same_v<R, bool>)
                return lua_toboolean(L, -1) != 0;
            else if constexpr (std::is_integral_v<R>)
                return NumberToInteger<R>(lua_tonumber(L, -1));
            else if constexpr (std::is_floating_point_v<R>)
                return static_cast<R>(CheckNumberResult(L));
            else
                return Stack<Bare<R>>::Check(L, lua_gettop(L));
        }
    }

  private:
    LuaFunction fn_;
    LuaTable self_;
};

// The script value of a callback object made by a delegate constructor.
struct DelegateBox {
    std::shared_ptr<LuaCallback> callback;
    const void* signature = nullptr;
};

template <class Sig>
const void* SignatureTag() {
    return ClassTag<std::function<Sig>>();
}

void PushDelegateBox(lua_State* L, std::shared_ptr<LuaCallback> cb, const void* signature);
DelegateBox* ToDelegateBox(lua_State* L, int idx);

// What a script value given for a delegate becomes: a native callable that remembers whether it
// came as a bare function or as a callback object, so it can cross back as it came.
template <class R, class... A>
struct ScriptDelegate {
    std::shared_ptr<LuaCallback> callback;
    bool bare = false;
    R operator()(A... a) const { return callback->template Invoke<R>(a...); }
};

// A script value where a delegate is expected: a callback object of that type, a bare function
// (converted as by the one-argument constructor), or nil (no callback). A delegate read back by
// the scripts is the function or a callback object of the same function and self; a native one,
// or one whose script state is gone, reads as nil.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    static void Push(lua_State* L, const Fn& fn) {
        const auto* d = fn.template target<ScriptDelegate<R, A...>>();
        if (!d || !d->callback->IsAlive())
            lua_pushnil(L);
        else if (d->bare)
            d->callback->Function().Push(L);
        else
            PushDelegateBox(L, d->callback, SignatureTag<R(A...)>());
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnil(L, i) || lua_isfunction(L, i)) return true;
        DelegateBox* d = ToDelegateBox(L, i);
        return d && d->signature == SignatureTag<R(A...)>();
    }
    static std::shared_ptr<LuaCallback> Callback(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        if (lua_isfunction(L, i))
            return std::make_shared<LuaCallback>(Stack<LuaFunction>::Check(L, i), LuaTable());
        DelegateBox* d = ToDelegateBox(L, i);
        if (!d || d->signature != SignatureTag<R(A...)>()) ThrowArgError(L, i, "delegate");
        return d->callback;
    }
    static Fn Check(lua_State* L, int i) {
        auto cb = Callback(L, i);
        if (!cb) return {};
        return ScriptDelegate<R, A...>{std::move(cb), lua_isfunction(L, i) != 0};
    }
};

template <class Sig>
std::string DelegateCtorText() {
    return ".(function, table or nothing) => " + TypeText<std::function<Sig>>::Get();
}

// A delegate constructor: (function) or (function, self table); further arguments are ignored.
template <class Sig>
int DelegateCtor(lua_State* L) {
    (void)Described<&DelegateCtor<Sig>, &DelegateCtorText<Sig>>::recorded;
    return Guard(L, [&] {
        int n = lua_gettop(L);
        if (!lua_isfunction(L, 1)) ThrowArgError(L, 1, "function");
        LuaTable self;
        if (n >= 2) {
            if (!lua_istable(L, 2)) ThrowArgError(L, 2, "table");
            self = Stack<LuaTable>::Check(L, 2);
        }
        PushDelegateBox(L, std::make_shared<LuaCallback>(Stack<LuaFunction>::Check(L, 1), std::move(self)),
                        SignatureTag<Sig>());
        return 1;
    });
}

// The native callback behind the value at idx (a callback object or a function), empty for nil.
template <class Sig>
std::function<Sig> ToDelegate(lua_State* L, int idx) {
    return Stack<std::function<Sig>>::Check(L, idx);
}

}  // namespace engine::lua
