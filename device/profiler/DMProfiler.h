#pragma once
#include <cstdint>
#include <functional>

#include "engine/world/Component.h"

// Frame-rate and memory counters for the scripts: the frames per second over an interval of real
// time, with a script action run after each measurement, and memory figures read on demand.
class DMProfiler : public engine::Component {
  public:
    static constexpr float kBytesPerMegabyte = 1048576.0f;

    float RefreshInterval = 1.0f;
    std::function<void()> RefreshAction;
    float FPS() const { return fps; }

    // Megabytes of a byte count (as the engine reports it: 32 bits).
    static float Megabytes(uint64_t bytes);
    // The native heap: bytes in use and bytes reserved.
    static float TotalUsedMemory();
    static float TotalAllocMemory();

    // Called with the real duration of each frame (the update hook passes the unscaled delta).
    void Measure(float frameSeconds);
    void OnUpdate() override;
    // Profiling support is asked for while the component is enabled.
    void OnEnable() override { profilingOn = true; }
    void OnDisable() override { profilingOn = false; }
    static bool ProfilingOn() { return profilingOn; }

  private:
    int32_t frameCount = 0;
    float accumulated = 0;
    float fps = 0;
    static inline bool profilingOn = false;
};
