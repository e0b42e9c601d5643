#pragma once
#include <memory>
#include <string>

#include "engine/lua/LuaApi.h"

namespace engine::lua {

// What outlives a state's disposal: references hold it weakly, so they read as released once the
// state is gone and never reach a newer state.
struct StateCore {
    lua_State* L = nullptr;
};

// A reference to a script value (a function or a table) kept alive in the state's registry. Copies
// share one reference; Dispose releases it for all of them. A released reference (or one whose state
// was disposed) compares equal to none.
class LuaRef {
  public:
    LuaRef() = default;
    LuaRef(std::nullptr_t) {}
    // References the value at idx of L's stack (none for nil).
    static LuaRef FromStack(lua_State* L, int idx);

    bool IsAlive() const;
    void Dispose();
    // Pushes the value, or nil when released.
    void Push(lua_State* L) const;
    // The state the value lives in, or nullptr when released.
    lua_State* State() const;
    int Type() const;  // LUA_TNIL when released

    explicit operator bool() const { return IsAlive(); }
    friend bool operator==(const LuaRef& a, std::nullptr_t) { return !a.IsAlive(); }
    // Same referenced value (raw equality); two released references are equal.
    friend bool operator==(const LuaRef& a, const LuaRef& b);

  private:
    struct Cell {
        std::weak_ptr<StateCore> core;
        int ref = LUA_NOREF;
        ~Cell();
    };
    std::shared_ptr<Cell> cell_;
};

// A script function reference.
class LuaFunction : public LuaRef {
  public:
    LuaFunction() = default;
    LuaFunction(std::nullptr_t) {}
    explicit LuaFunction(LuaRef r) : LuaRef(std::move(r)) {}
};

// A script table reference.
class LuaTable : public LuaRef {
  public:
    LuaTable() = default;
    LuaTable(std::nullptr_t) {}
    explicit LuaTable(LuaRef r) : LuaRef(std::move(r)) {}
};

}  // namespace engine::lua
