/*
 * Converts between Lua stack slots and LuaValue in both directions; PushValue adds one slot, and
 * ReadValue leaves popping to its caller.
 */
#include "engine/lua/LuaValue.h"

namespace engine::lua {

void PushValue(lua_State* L, const LuaValue& v) {
    // The numbers are positions in the LuaValue variant, so reordering its types breaks this
    // switch. Index 0 falls to the default and becomes nil.
    switch (v.index()) {
        case 1:
            lua_pushboolean(L, std::get<bool>(v));
            break;
        case 2:
            lua_pushnumber(L, std::get<double>(v));
            break;
        case 3: {
            const auto& s = std::get<std::string>(v);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case 4:
            std::get<LuaRef>(v).Push(L);
            break;
        default:
            lua_pushnil(L);
    }
}

LuaValue ReadValue(lua_State* L, int idx) {
    // lua_type keeps the string "12" apart from the number 12, which lua_isstring would not.
    switch (lua_type(L, idx)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            return lua_tonumber(L, idx);
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return std::string(s, len);
        }
        case LUA_TNIL:
        case LUA_TNONE:
            return std::monostate{};
        default:
            return LuaRef::FromStack(L, idx);
    }
}

}  // namespace engine::lua
