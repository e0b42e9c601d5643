#pragma once
#include "engine/lua/LuaApi.h"

// The LuaHelper accessors whose results are script records of higher libraries (the player's and
// the guild's proxies): each pushes its one result. Until their library installs them they give
// nil.
struct LuaHelperScriptAccessors {
    inline static lua_CFunction GetMe = nullptr;
    inline static lua_CFunction GetMyGuild = nullptr;
};
