#pragma once

struct lua_State;

// Opens the Lua module "protobuf.c": the C half of the second protocol-buffer library that game
// scripts use, with every function its Lua wrapper calls (environments, read and write messages,
// patterns; docs/lua-protobuf.md). Registers the module table in package.loaded["protobuf.c"] and
// as the global protobuf.c, and returns it.
extern "C" int luaopen_protobuf_c(lua_State* L);
