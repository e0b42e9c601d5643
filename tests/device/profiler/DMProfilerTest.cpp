#include <gtest/gtest.h>

#include "device/profiler/DMProfiler.h"
#include "engine/lua/LuaStack.h"
#include "engine/world/SceneObject.h"
#include "support/BootedScriptFixture.h"
#include "support/TestRuntime.h"

// Frames are counted over the refresh interval; a frame longer than the interval is measured on
// its own; the action runs after each measurement.
TEST(DMProfilerTest, FramesPerSecondOverTheInterval) {
    testing_support::TestRuntime runtime;
    auto* profiler = engine::SceneObject::Create("Profiler")->Add<DMProfiler>();
    int refreshed = 0;
    profiler->RefreshAction = [&] { ++refreshed; };
    for (int i = 0; i < 31; ++i)
        profiler->Measure(1.0f / 32);
    EXPECT_EQ(refreshed, 0);
    profiler->Measure(1.0f / 32);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FLOAT_EQ(profiler->FPS(), 32.0f);
    profiler->Measure(2.0f);
    EXPECT_EQ(refreshed, 2);
    EXPECT_FLOAT_EQ(profiler->FPS(), 0.5f);
    EXPECT_TRUE(DMProfiler::ProfilingOn());
    EXPECT_FLOAT_EQ(DMProfiler::Megabytes(3 * 1048576), 3.0f);
}

namespace {
class DMProfilerScriptTest : public BootedScriptFixture {};
}  // namespace

// Scripts read back the action they gave; it runs after each measurement until they take it away.
TEST_F(DMProfilerScriptTest, ScriptsReadAndWriteTheRefreshAction) {
    auto* profiler = engine::SceneObject::Create("Profiler")->Add<DMProfiler>();
    lua_State* L = manager->State()->L();
    engine::lua::Push(L, profiler);
    lua_setglobal(L, "d");
    EXPECT_EQ(Run("local before = tostring(d.RefreshAction)\n"
                  "count = 0 local f = function() count = count + 1 end d.RefreshAction = f\n"
                  "local a = System.Action(f) local same = rawequal(d.RefreshAction, f)\n"
                  "d.RefreshAction = a return before .. tostring(same) .. tostring(d.RefreshAction == a)"),
              "niltruetrue");
    profiler->Measure(2.0f);
    EXPECT_EQ(Eval("count"), "1");
    EXPECT_EQ(Run("d.RefreshAction = nil return tostring(d.RefreshAction)"), "nil");
    profiler->Measure(2.0f);
    EXPECT_EQ(Eval("count"), "1");
}
