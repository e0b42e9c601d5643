#pragma once

struct lua_State;

// Opens the Lua module "protobuf.c": the lower-level codec, whose message types live in
// environments that scripts create and pass to every call (_env_new, _env_register, _encode,
// _decode; docs/lua-protobuf.md). Registers the module table in package.loaded["protobuf.c"] and
// as the global protobuf.c, and returns it.
extern "C" int luaopen_protobuf_c(lua_State* L);
