#pragma once
#include <cassert>
#include <exception>

#include "engine/lua/LuaApi.h"

namespace engine::lua {

// Checks in debug builds that a scope leaves the Lua stack as it found it (plus `delta` values).
// A scope left by an exception is not checked: its caller restores the stack.
class StackBalance {
  public:
    explicit StackBalance(lua_State* L, int delta = 0)
#ifndef NDEBUG
        : L_(L),
          expected_(lua_gettop(L) + delta),
          exceptions_(std::uncaught_exceptions())
#endif
    {
        (void)L;
        (void)delta;
    }
    ~StackBalance() {
#ifndef NDEBUG
        if (std::uncaught_exceptions() == exceptions_)
            assert(lua_gettop(L_) == expected_ && "unbalanced Lua stack");
#endif
    }
    StackBalance(const StackBalance&) = delete;
    StackBalance& operator=(const StackBalance&) = delete;

  private:
#ifndef NDEBUG
    lua_State* L_;
    int expected_;
    int exceptions_;
#endif
};

}  // namespace engine::lua
