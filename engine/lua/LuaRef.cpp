/*
 * Holds script values for native code in slots of the Lua registry. Copies share one Cell, and the
 * slot is freed by Dispose or with the last copy. The weak core is tested first, so a disposed
 * state is left alone.
 */
#include "engine/lua/LuaRef.h"

namespace engine::lua {

LuaRef::Cell::~Cell() {
    if (ref == LUA_NOREF || ref == LUA_REFNIL || core.expired()) return;
    if (lua_State* L = state->L) luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

extern std::weak_ptr<StateCore> CoreOf(lua_State* L);

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
    LuaRef r;
    if (lua_isnoneornil(L, idx)) return r;
    auto core = CoreOf(L);
    if (core.expired()) return r;
    lua_pushvalue(L, idx);
    r.cell_ = std::make_shared<Cell>();
    r.cell_->core = core;
    r.cell_->state = core.lock().get();
    // luaL_ref pops the pushed copy, so the caller's stack ends as it began.
    r.cell_->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return r;
}

void LuaRef::Dispose() {
    if (!cell_) return;
    if (lua_State* L = Live()) luaL_unref(L, LUA_REGISTRYINDEX, cell_->ref);
    // Keeps ~Cell from freeing the slot again, when it might already hold another value.
    cell_->ref = LUA_NOREF;
}

int LuaRef::Type() const {
    lua_State* L = State();
    if (!L) return LUA_TNIL;
    Push(L);
    int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

bool operator==(const LuaRef& a, const LuaRef& b) {
    lua_State* la = a.State();
    lua_State* lb = b.State();
    if (!la || !lb) return !la && !lb;
    if (la != lb) return false;
    a.Push(la);
    b.Push(la);
    bool eq = lua_rawequal(la, -1, -2);
    lua_pop(la, 2);
    return eq;
}

}  // namespace engine::lua
