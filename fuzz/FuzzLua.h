#pragma once
// One Lua state per fuzz target with both protocol-buffer modules and the test descriptor sets,
// and a Lua function `fuzz(bytes)` that each input is handed to. Lua errors are expected results
// of bad input; only crashes and sanitizer reports count.
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "engine/io/Files.h"
#include "engine/lua/modules/LuaPb.h"
#include "engine/lua/modules/LuaProtobufC.h"

namespace fuzzlua {

inline void SetSet(lua_State* L, const char* global, const char* file) {
    auto bytes = engine::files::ReadBytes(std::string(CLIENT_DESCRIPTOR_DIR) + "/" + file);
    if (!bytes) {
        std::fprintf(stderr, "fuzz: no descriptor set %s\n", file);
        std::abort();
    }
    lua_pushlstring(L, bytes->data(), bytes->size());
    lua_setglobal(L, global);
}

// A state whose global `fuzz` is defined by `script`.
inline lua_State* Open(const char* script) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_pb);
    lua_call(L, 0, 0);
    lua_pushcfunction(L, luaopen_protobuf_c);
    lua_call(L, 0, 0);
    SetSet(L, "TEST_PB", "luapb_test.pb");
    SetSet(L, "THREE_PB", "luapb_three.pb");
    SetSet(L, "IMPORT_PB", "luapb_import.pb");
    if (luaL_dostring(L, script) != 0) {
        std::fprintf(stderr, "fuzz: %s\n", lua_tostring(L, -1));
        std::abort();
    }
    // Native memory referenced only from the Lua heap is invisible to the leak checker, so leaks
    // are checked once, at exit, after the state has freed everything it owns.
    static lua_State* opened = L;
    std::atexit([] { lua_close(opened); });
    return L;
}

// Collects after every input, so that memory use stays flat.
inline void Run(lua_State* L, const uint8_t* data, size_t size) {
    lua_getglobal(L, "fuzz");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    lua_pcall(L, 1, 0, 0);
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

}  // namespace fuzzlua

// Defines the fuzz entry point of a target whose Lua side is `script`.
#define CLIENT_FUZZ_LUA_TARGET(script)                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        static lua_State* const state = fuzzlua::Open(script);                \
        fuzzlua::Run(state, data, size);                                      \
        return 0;                                                             \
    }
