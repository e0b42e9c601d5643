#pragma once

struct lua_State;

// Opens the Lua module "pb": one set of message types per Lua state, with load, clear, encode and
// decode (docs/lua-protobuf.md). Like any Lua 5.1 module opener it registers the module table in
// package.loaded and as the global "pb", and returns it, so it can be called directly or from require.
extern "C" int luaopen_pb(lua_State* L);
