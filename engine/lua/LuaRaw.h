#pragma once
#include "engine/lua/LuaApi.h"

namespace engine::lua {

inline int AbsIndex(lua_State* L, int idx) {
    return idx < 0 && idx > LUA_REGISTRYINDEX ? lua_gettop(L) + idx + 1 : idx;
}
// Raw field access: class tables carry metamethods that must not run while the layer walks them.
inline void RawGetField(lua_State* L, int idx, const char* key) {
    idx = AbsIndex(L, idx);
    lua_pushstring(L, key);
    lua_rawget(L, idx);
}
inline void RawSetField(lua_State* L, int idx, const char* key) {
    idx = AbsIndex(L, idx);
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, idx);
}

}  // namespace engine::lua
