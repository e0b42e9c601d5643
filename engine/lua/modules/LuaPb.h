#pragma once

struct lua_State;

// Opens the Lua module "pb" with its submodules pb.io, pb.conv, pb.buffer, pb.slice and pb.unsafe:
// message types loaded from descriptor sets, Lua tables encoded to protocol-buffer bytes and back,
// with the interface of the open-source module that game scripts are written against
// (docs/lua-protobuf.md). Like any Lua 5.1 module opener it registers the module table in
// package.loaded and as the global "pb", and returns it, so it can be called directly or from require.
extern "C" int luaopen_pb(lua_State* L);
