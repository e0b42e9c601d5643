// The Lua test suite of the library "pb" stands in for (third_party/lua-protobuf/test.lua, with the
// schema compiler protoc.lua that runs on top of "pb", and luaunit), run in the client's Lua state.
// Its io group starts a Lua interpreter (arg[-1]) that reads a script from its standard input: this
// program is that interpreter when it is started with LUAPB_SUITE_INTERPRETER set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/lua/ScriptReader.h"
#include "engine/lua/modules/LuaPb.h"
#include "support/TempFolder.h"

namespace {

const std::string kSuiteDir = std::string(CLIENT_SOURCE_DIR) + "/tests/engine/lua/modules/third_party";

// "<program> script.lua" as a plain interpreter with "pb": runs the script and ends the process
// before any test (or GoogleTest's own output) starts. The arguments come from the kernel, since
// this runs while static objects are made.
int RunAsInterpreter() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> argv;
    for (size_t start = 0; start < line.size();) {
        const size_t end = line.find('\0', start);
        argv.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? line.size() : end + 1;
    }
    if (argv.size() < 2) return 2;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_pb);
    lua_call(L, 0, 0);
    // arg as a standalone interpreter gives it: the program at -1, the script at 0, then the rest.
    lua_createtable(L, static_cast<int>(argv.size()), 2);
    for (size_t i = 0; i < argv.size(); ++i) {
        lua_pushstring(L, argv[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i) - 1);
    }
    lua_setglobal(L, "arg");
    int status = luaL_loadfile(L, argv[1].c_str()) || lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        status = 1;
    }
    lua_close(L);
    std::fflush(stdout);
    return status;
}

[[maybe_unused]] const bool kInterpreterRun = [] {
    if (std::getenv("LUAPB_SUITE_INTERPRETER") != nullptr) std::_Exit(RunAsInterpreter());
    return false;
}();

// Runs test.lua and returns what it printed; `failed` gets the count of groups that did not pass
// (the status it hands to os.exit), or -1 when it never got there.
std::string RunSuite(int* failed) {
    engine::lua::ScriptReader reader;  // require finds the suite's modules
    reader.AddSearchPath(kSuiteDir + "/lua-protobuf");
    reader.AddSearchPath(kSuiteDir + "/luaunit");
    engine::lua::LuaState state;
    state.OpenLibraries();
    state.SetTop(0);
    lua_State* L = state.L();

    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string interpreter =
        "LUAPB_SUITE_INTERPRETER=1 '" + std::string(self, length > 0 ? static_cast<size_t>(length) : 0) + "'";
    const std::string script = kSuiteDir + "/lua-protobuf/test.lua";
    lua_pushstring(L, interpreter.c_str());
    lua_setglobal(L, "SUITE_INTERPRETER");
    lua_pushstring(L, script.c_str());
    lua_setglobal(L, "SUITE_SCRIPT");
    // The arguments a standalone interpreter gives a script, print into a buffer, and os.exit
    // (which the suite calls with its count of failed groups) ending the chunk instead.
    const char* setup = R"lua(
        arg = { [-1] = SUITE_INTERPRETER, [0] = SUITE_SCRIPT }
        SUITE_OUTPUT = {}
        print = function(...)
            local parts = {}
            for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
            SUITE_OUTPUT[#SUITE_OUTPUT + 1] = table.concat(parts, "\t")
        end
        SUITE_EXIT = {}
        os.exit = function(code) SUITE_STATUS = code; error(SUITE_EXIT, 0) end
        local chunk = assert(loadstring(assert(io.open(SUITE_SCRIPT)):read("*a"), "@test.lua"))
        local ok, err = pcall(chunk)
        if not ok and err ~= SUITE_EXIT then SUITE_OUTPUT[#SUITE_OUTPUT + 1] = tostring(err) end
        return SUITE_STATUS or -1, table.concat(SUITE_OUTPUT, "\n")
    )lua";
    const bool ran = luaL_loadstring(L, setup) == 0 && lua_pcall(L, 0, 2, 0) == 0;
    *failed = ran ? static_cast<int>(lua_tonumber(L, -2)) : -1;
    const char* text = lua_tostring(L, -1);
    std::string output = text != nullptr ? text : "(an error that is not a string)";
    lua_settop(L, 0);
    return output;
}

TEST(LuaPbLibrarySuite, EveryGroupPasses) {
    TempFolder work;  // the suite writes its files into the current folder
    char previous[4096] = {};
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(work.Path().c_str()), 0);
    int failed = -1;
    const std::string output = RunSuite(&failed);
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(failed, 0) << output;
    EXPECT_NE(output.find("Ran 20 tests"), std::string::npos) << output;
}

}  // namespace
