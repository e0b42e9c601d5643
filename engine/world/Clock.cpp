/*
 * Answers clock queries from the ClockState of the current runtime, looked up again on each call,
 * so no clock value is kept here. Times are summed as doubles and narrowed to float only on
 * return. The two setters check their argument first and leave the state untouched when they
 * refuse it.
 */
#include "engine/world/Clock.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/world/Runtime.h"

namespace engine {

namespace {
ClockState& State() {
    return Runtime::Current().GetClock();
}
}  // namespace

float Clock::Delta() {
    auto& c = State();
    return c.inFixedStep ? c.fixedStep : c.delta;
}
float Clock::UnscaledDelta() {
    return State().unscaledDelta;
}
float Clock::Now() {
    return static_cast<float>(State().time);
}
float Clock::UnscaledNow() {
    return static_cast<float>(State().unscaledTime);
}
float Clock::FixedStep() {
    return State().fixedStep;
}
float Clock::FixedNow() {
    return static_cast<float>(State().fixedTime);
}
double Clock::RealSinceStartup() {
    auto& c = State();
    // Reads 0 while no time source is set, since calling an empty std::function throws.
    return c.realTime ? c.realTime() : 0.0;
}
int64_t Clock::FrameCount() {
    return State().frameCount;
}
float Clock::TimeScale() {
    return State().timeScale;
}
void Clock::SetTimeScale(float scale) {
    if (!AcceptsTimeScale(scale)) {
        Log::Error(Format("[Time] the time scale {0} is refused: a scale runs from 0 to {1}",
                          {scale, kMaxTimeScale}));
        return;
    }
    State().timeScale = scale;
}
void Clock::SetFixedStep(float step) {
    // The negated comparison also refuses NaN, which compares false with everything; isfinite then
    // catches positive infinity.
    if (!(step >= kMinFixedStep) || !std::isfinite(step)) {
        Log::Error(
            Format("[Time] the fixed step {0} is refused: it must be at least {1} s", {step, kMinFixedStep}));
        return;
    }
    State().fixedStep = step;
}
bool Clock::InFixedStep() {
    return State().inFixedStep;
}

}  // namespace engine
