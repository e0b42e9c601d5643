/*
 * Checks two guarantees of a script state: Lua code gets files only through the registered reader,
 * and a running script can be stopped from outside. The first part serves one folder through the
 * reader and keeps another out of it, then probes the loading functions. The second runs endless
 * loops while another thread interrupts them; the interrupt belongs to no single state and stays
 * pending until it is cleared.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/base/Log.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/ScriptReader.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace engine::lua;

namespace {

class LuaStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        reader.AddSearchPath(std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib");
        reader.AddSearchPath(scripts.Path());
    }
    std::string Run(LuaState& state, const std::string& chunk) {
        try {
            state.DoString(chunk);
            return "";
        } catch (const ScriptError& e) {
            return e.what();
        }
    }

    LogCapture logs;
    ScriptReader reader;
    TempFolder scripts;  // served by the reader
    TempFolder disk;     // only on the disk
};

TEST_F(LuaStateTest, ScriptsReadFilesOnlyThroughTheReader) {
    scripts.Write("served.lua", "return 'served'");
    disk.Write("pathmod.lua", "return 'from the disk'");
    LuaState state;
    state.OpenLibraries();
    state.SetTop(0);
    lua_pushstring(state.L(), disk.Path().c_str());
    lua_setglobal(state.L(), "DISK");
    // Two searchers are expected to remain, so changing package.path cannot bring the second
    // folder back. Its module must fail by require and by a full path.
    EXPECT_EQ(Run(state, R"(
        assert(require('served') == 'served')
        assert(loadfile('served')() == 'served')
        assert(dofile('served') == 'served')
        -- The searchers of package.path and package.cpath are gone, and loadfile does not read
        -- the disk around the reader.
        package.path = DISK .. '/?.lua;' .. package.path
        local ok, err = pcall(require, 'pathmod')
        assert(not ok and err:find("module 'pathmod' not found", 1, true), err)
        assert(#package.loaders == 2, 'searchers: ' .. #package.loaders)
        assert(loadfile(DISK .. '/pathmod.lua') == nil)
        -- The native modules are the tables the state opened, under their require names.
        for _, name in ipairs({'pb', 'lpeg', 'bit', 'socket.core', 'protobuf.c', 'cjson', 'cjson.safe'}) do
            local ok, m = pcall(require, name)
            assert(ok and type(m) == 'table', name)
        end
        assert(type(require('socket.core').gettime) == 'function')
        assert(require('lpeg') == lpeg and require('bit') == bit)
    )"),
              "");
}

// The script tells the test's other thread that it is looping; that thread interrupts it.
std::promise<void>* g_looping = nullptr;
int Looping(lua_State*) {
    // Clearing the pointer afterwards makes the signal happen once; a promise that is set a second
    // time throws.
    if (g_looping) g_looping->set_value();
    g_looping = nullptr;
    return 0;
}

TEST_F(LuaStateTest, InterruptStopsALoopFromAnotherThreadUntilCleared) {
    LuaState::UseInterpreterOnly();  // a loop the JIT compiled would never see the hook
    LuaState state;
    lua_register(state.L(), "Looping", Looping);
    for (const char* chunk : {"Looping() while true do end",
                              // Catching the error does not help: it comes again at once.
                              "Looping() while true do pcall(function() while true do end end) end",
                              "Looping() local co = coroutine.create(function() while true do end end)\n"
                              "while true do coroutine.resume(co) end"}) {
        // A new promise for each chunk, since one can be fulfilled only once; the join below ends
        // the thread's use of it before it goes out of scope.
        std::promise<void> looping;
        std::future<void> started = looping.get_future();
        g_looping = &looping;
        std::thread stopper([&] {
            // Waiting until the script has called Looping puts the interrupt inside a running
            // chunk, not ahead of it.
            started.wait();
            LuaState::Interrupt("stopped by the test");
        });
        std::string error = Run(state, chunk);
        stopper.join();
        EXPECT_NE(error.find("stopped by the test"), std::string::npos) << chunk << ": " << error;
        EXPECT_TRUE(LuaState::InterruptPending());
        LuaState::ClearInterrupt();
        // The same state must work again once the interrupt is cleared.
        EXPECT_EQ(Run(state, "x = 1"), "");
    }

    // While one is pending, a state made later fails at its first instruction too.
    LuaState::Interrupt("stopped early");
    LuaState later;
    EXPECT_NE(Run(later, "x = 1").find("stopped early"), std::string::npos);
    LuaState::ClearInterrupt();
    // Clearing also frees a state that was made while the interrupt was pending.
    EXPECT_EQ(Run(later, "x = 1"), "");
    EXPECT_FALSE(LuaState::InterruptPending());
}

}  // namespace
