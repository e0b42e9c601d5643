/*
 * Measures the frame rate from the frame durations passed in each update and reads memory figures
 * from the C library's allocator when asked.
 */
#include "device/profiler/DMProfiler.h"

#include <malloc.h>

#include <exception>

#include "engine/base/Log.h"
#include "engine/world/Clock.h"

float DMProfiler::Megabytes(uint64_t bytes) {
    return static_cast<float>(static_cast<uint32_t>(bytes)) * (1.0f / kBytesPerMegabyte);
}

float DMProfiler::TotalUsedMemory() {
    return Megabytes(mallinfo2().uordblks + mallinfo2().hblkhd);
}

float DMProfiler::TotalAllocMemory() {
    const struct mallinfo2 info = mallinfo2();
    return Megabytes(info.arena + info.hblkhd);
}

void DMProfiler::OnUpdate() {
    Measure(engine::Clock::UnscaledDelta());
}

void DMProfiler::Measure(float d) {
    // A frame longer than the interval is a measurement by itself: 2 seconds gives 0.5, and the
    // running count stays untouched.
    if (RefreshInterval < d) {
        fps = 1.0f / d;
    } else {
        ++frameCount;
        accumulated += d;
        if (accumulated < RefreshInterval) return;
        fps = static_cast<float>(frameCount) / accumulated;
        frameCount = 0;
        // The overshoot carries over: four frames of 0.3 against an interval of 1 leave 0.2.
        accumulated -= RefreshInterval;
    }
    if (!RefreshAction) return;
    std::function<void()> action = RefreshAction;  // held: the action may replace itself
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[DMProfiler]the refresh action failed: ") + e.what());
    }
}
