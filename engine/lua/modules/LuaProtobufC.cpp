#include "engine/lua/modules/LuaProtobufC.h"

#include <lua.hpp>

#include "engine/lua/modules/LuaProtoCodec.h"

namespace {

using engine::LuaProtoCodec;

int EnvNew(lua_State* L) {
    LuaProtoCodec::PushNew(L);
    return 1;
}
int EnvRegister(lua_State* L) {
    return LuaProtoCodec::LuaLoad(L, LuaProtoCodec::Check(L, 1), 2, "protobuf.c._env_register");
}
int Encode(lua_State* L) {
    return LuaProtoCodec::LuaEncode(L, LuaProtoCodec::Check(L, 1), 2, "protobuf.c._encode");
}
int Decode(lua_State* L) {
    return LuaProtoCodec::LuaDecode(L, LuaProtoCodec::Check(L, 1), 2, "protobuf.c._decode");
}

const luaL_Reg kFunctions[] = {{"_env_new", EnvNew},
                               {"_env_register", EnvRegister},
                               {"_encode", Encode},
                               {"_decode", Decode},
                               {nullptr, nullptr}};

}  // namespace

extern "C" int luaopen_protobuf_c(lua_State* L) {
    luaL_register(L, "protobuf.c", kFunctions);
    return 1;
}
