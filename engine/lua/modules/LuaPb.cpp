#include "engine/lua/modules/LuaPb.h"

#include <lua.hpp>

#include "engine/lua/modules/LuaProtoCodec.h"

namespace {

using engine::LuaProtoCodec;

// The state's codec is the first upvalue of every function of the module.
LuaProtoCodec& Codec(lua_State* L) {
    return **static_cast<LuaProtoCodec**>(lua_touserdata(L, lua_upvalueindex(1)));
}

int Load(lua_State* L) {
    return LuaProtoCodec::LuaLoad(L, Codec(L), 1, "pb.load");
}
int Clear(lua_State* L) {
    return LuaProtoCodec::LuaClear(L, Codec(L));
}
int Encode(lua_State* L) {
    return LuaProtoCodec::LuaEncode(L, Codec(L), 1, "pb.encode");
}
int Decode(lua_State* L) {
    return LuaProtoCodec::LuaDecode(L, Codec(L), 1, "pb.decode");
}

const luaL_Reg kFunctions[] = {
    {"load", Load}, {"clear", Clear}, {"encode", Encode}, {"decode", Decode}, {nullptr, nullptr}};

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
    LuaProtoCodec::PushNew(L);
    luaL_openlib(L, "pb", kFunctions, 1);
    return 1;
}
