#pragma once
#include <memory>
#include <string>

#include "engine/lua/LuaApi.h"

namespace engine::lua {

// What outlives a state's disposal: references hold it weakly, so they read as released once the
// state is gone and never reach a newer state.
struct StateCore {
    lua_State* L = nullptr;
    // The registry reference of the message handler of calls into the state (made at first use).
    int errorHandler = LUA_NOREF;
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

    bool IsAlive() const { return Live() != nullptr; }
    void Dispose();
    // Pushes the value, or nil when released.
    void Push(lua_State* L) const {
        if (Live())
            lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref);
        else
            lua_pushnil(L);
    }
    // The state the value lives in, or nullptr when released.
    lua_State* State() const { return Live(); }
    // The core of the state the value lives in, or nullptr when released.
    StateCore* Core() const { return Live() ? cell_->state : nullptr; }
    // Pushes the value onto its state; only right after State() or Core() found it alive.
    void PushAlive(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref); }
    int Type() const;  // LUA_TNIL when released

    explicit operator bool() const { return IsAlive(); }
    friend bool operator==(const LuaRef& a, std::nullptr_t) { return !a.IsAlive(); }
    // Same referenced value (raw equality); two released references are equal.
    friend bool operator==(const LuaRef& a, const LuaRef& b);

  private:
    struct Cell {
        std::weak_ptr<StateCore> core;
        // The same core, read only while `core` has not expired. Scripts and references live on
        // the main thread alone, so the core cannot go between that test and the read.
        StateCore* state = nullptr;
        int ref = LUA_NOREF;
        ~Cell();
    };
    // The live state of the reference, or nullptr.
    lua_State* Live() const {
        if (!cell_ || cell_->ref == LUA_NOREF || cell_->core.expired()) return nullptr;
        return cell_->state->L;
    }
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
