#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The frame clocks of the current runtime. Frame deltas and game time are 32-bit floats, constant
// within a frame; game time stops while the time scale is 0. Real time since start-up is read live
// from a monotonic source, whatever the time scale. During a fixed step, Delta() reads the step.
class Clock {
  public:
    static float Delta();
    static float UnscaledDelta();
    static float Now();  // scaled game time since start-up
    static float UnscaledNow();
    static float FixedStep();
    static float FixedNow();
    static double RealSinceStartup();
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static void SetFixedStep(float step);
    static bool InFixedStep();
};

// Frame clock values held by a runtime.
struct ClockState {
    float delta = 0;
    float unscaledDelta = 0;
    float time = 0;
    float unscaledTime = 0;
    float fixedStep = 0.02f;
    float fixedTime = 0;
    float timeScale = 1;
    float maxDelta = 0;  // 0: no upper bound on a frame's delta
    int64_t frameCount = 0;
    bool inFixedStep = false;
    std::function<double()> realTime;  // seconds since start-up
};

}  // namespace engine
