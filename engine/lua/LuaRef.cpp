#include "engine/lua/LuaRef.h"

namespace engine::lua {

LuaRef::Cell::~Cell() {
    if (auto c = core.lock(); c && c->L && ref != LUA_NOREF && ref != LUA_REFNIL)
        luaL_unref(c->L, LUA_REGISTRYINDEX, ref);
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
    r.cell_->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return r;
}

bool LuaRef::IsAlive() const {
    if (!cell_ || cell_->ref == LUA_NOREF) return false;
    auto c = cell_->core.lock();
    return c && c->L;
}

void LuaRef::Dispose() {
    if (!cell_) return;
    if (auto c = cell_->core.lock(); c && c->L && cell_->ref != LUA_NOREF)
        luaL_unref(c->L, LUA_REGISTRYINDEX, cell_->ref);
    cell_->ref = LUA_NOREF;
}

lua_State* LuaRef::State() const {
    if (!IsAlive()) return nullptr;
    return cell_->core.lock()->L;
}

void LuaRef::Push(lua_State* L) const {
    if (IsAlive())
        lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref);
    else
        lua_pushnil(L);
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
