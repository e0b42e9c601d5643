#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The frame clocks of the current runtime. Frame deltas and game time read as 32-bit floats,
// constant within a frame; game time stops while the time scale is 0. Real time since start-up is
// read live from a monotonic source, whatever the time scale. During a fixed step, Delta() reads
// the step.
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
    // The global time scale runs from 0 (game time stands still) to kMaxTimeScale. A scale outside
    // that range, or no finite number, is refused with a logged error and the scale stays as it
    // was: beyond 100 a frame holds more game time than its fixed steps may cover (see
    // ClockState::maxFixedTime), so a larger scale would only skip time.
    static constexpr float kMaxTimeScale = 100.0f;
    static float TimeScale();
    static void SetTimeScale(float scale);
    static bool AcceptsTimeScale(float scale) { return scale >= 0 && scale <= kMaxTimeScale; }
    // The fixed step is at least kMinFixedStep (a finite number); a shorter one is refused, logged.
    static constexpr float kMinFixedStep = 1e-4f;
    static void SetFixedStep(float step);
    static bool InFixedStep();
};

// Frame clock values held by a runtime. The times are sums of the float deltas kept in double, so
// that they do not drift over a long run (a float sum of 1/60 s frames is off by seconds within
// hours); the clock reads them as floats. Waits and delayed calls compare these doubles.
struct ClockState {
    // A length of game time (a wait, a delay) is a float, and its rounding differs from that of
    // the frame deltas (three frames of 0.1f are not 0.3f): a moment that many seconds on counts
    // as reached up to this share of the length early, so that a wait ending on a frame boundary
    // ends in that frame.
    static constexpr double kEarly = 1e-6;

    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float fixedStep = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    float maxDelta = 0;  // 0: no upper bound on a frame's delta
    // The most game time the fixed steps of one frame cover: beyond it the fixed clock falls
    // behind (the rest of the frame's game time gets no steps) rather than spending ever longer
    // frames on steps it cannot catch up with. Game time itself keeps the frame's whole delta.
    float maxFixedTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    std::function<double()> realTime;  // seconds since start-up
};

}  // namespace engine
