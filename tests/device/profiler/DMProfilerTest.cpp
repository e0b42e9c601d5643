#include <gtest/gtest.h>

#include "device/profiler/DMProfiler.h"
#include "engine/world/SceneObject.h"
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
