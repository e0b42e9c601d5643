/*
 * Gives every test its own Lua state and turns the outcome of a chunk into a string that gtest can
 * compare with the empty string. SetUp fills package.preload, then sets the globals, then runs
 * kPrelude, which needs the preload entries because it requires pb at once. The prelude's same and
 * expect_error raise Lua errors, which RunLua catches and returns. Chunks of one test share the
 * globals that earlier chunks left behind.
 */
#pragma once
// A Lua state with both protocol-buffer modules, descriptor sets of tests/engine/lua/modules/data as globals
// and a few helpers for the chunks the tests run.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "engine/io/Files.h"
#include "engine/lua/modules/LuaPb.h"
#include "engine/lua/modules/LuaProtobufC.h"

namespace luaproto_test {

// Deep comparison, expected failures and hex bytes, for every chunk.
inline const char* const kPrelude = R"lua(
pb = require "pb"

function same(a, b, path)
  path = path or "value"
  if type(a) ~= "table" or type(b) ~= "table" then
    if a ~= b and not (a ~= a and b ~= b) then
      error(path .. ": " .. tostring(a) .. " ~= " .. tostring(b), 2)
    end
    return
  end
  for k, v in pairs(a) do same(v, b[k], path .. "." .. tostring(k)) end
  for k in pairs(b) do
    if a[k] == nil then error(path .. "." .. tostring(k) .. ": nil ~= " .. tostring(b[k]), 2) end
  end
end

function expect_error(fragment, f, ...)
  local ok, err = pcall(f, ...)
  if ok then error("no error, expected '" .. fragment .. "'", 2) end
  if not string.find(tostring(err), fragment, 1, true) then
    error("error '" .. tostring(err) .. "' lacks '" .. fragment .. "'", 2)
  end
end

function hex(s) return (s:gsub(".", function(c) return string.format("%02X", c:byte()) end)) end
function unhex(s) return (s:gsub("%s", ""):gsub("..", function(h) return string.char(tonumber(h, 16)) end)) end

-- Runs f on a fresh pb state and puts the previous one back, as scripts do in tests.
function with_state(f)
  local saved = pb.state(nil)
  local ok, err = pcall(f)
  pb.state(saved)
  if not ok then error(err, 0) end
end
)lua";

// A file that can't be read is recorded as a non-fatal failure carrying its name, and the caller
// goes on with an empty string.
inline std::string DescriptorSet(const std::string& name) {
    auto bytes = engine::files::ReadBytes(std::string(CLIENT_DESCRIPTOR_DIR) + "/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

inline void SetGlobal(lua_State* L, const char* name, const std::string& bytes) {
    // The explicit length keeps zero bytes inside a descriptor set; a C-string push would cut the
    // data at the first one.
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
}

// Runs a chunk with a traceback; returns "" or the error.
inline std::string RunLua(lua_State* L, const std::string& code, const char* name = "test") {
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    // An absolute index, so it still points at traceback once the chunk has been pushed above it.
    const int handler = lua_gettop(L);
    std::string error;
    // A syntax error ends the condition before lua_pcall, so that message comes without a
    // traceback.
    if (luaL_loadbuffer(L, code.data(), code.size(), name) != 0 || lua_pcall(L, 0, 0, handler) != 0) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        error = text ? std::string(text, length) : "(error is not a string)";
    }
    // The text is copied before this because Lua may free the string once it leaves the stack. The
    // whole stack is cleared, so callers can't keep values on it across a call.
    lua_settop(L, 0);
    return error;
}

// Each test gets a fresh state with the modules as preload entries and the test sets loaded.
class LuaProtoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        lua_pushcfunction(L, luaopen_pb);
        lua_setfield(L, -2, "pb");
        lua_pushcfunction(L, luaopen_protobuf_c);
        lua_setfield(L, -2, "protobuf.c");
        lua_settop(L, 0);
        SetGlobal(L, "TEST_PB", DescriptorSet("luapb_test.pb"));
        SetGlobal(L, "IMPORT_PB", DescriptorSet("luapb_import.pb"));
        SetGlobal(L, "THREE_PB", DescriptorSet("luapb_three.pb"));
        SetGlobal(L, "VALUES_PB", DescriptorSet("luapb_values.pb"));
        SetGlobal(L, "DATA_DIR", std::string(CLIENT_SOURCE_DIR) + "/tests/engine/lua/modules/data");
        SetGlobal(L, "DESCRIPTOR_DIR", CLIENT_DESCRIPTOR_DIR);
        ASSERT_EQ(RunLua(L, kPrelude), "");
    }
    void TearDown() override { lua_close(L); }

    lua_State* L = nullptr;
};

}  // namespace luaproto_test
