/*
 * Registers the static clock functions with Lua as variables of a class named Time, passing a
 * setter only for the fixed step and the time scale.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Clock.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

// ZarvoEngine.Time: the frame clocks.
void ClockWrap(Registrar& r) {
    // A class of static members only (scripts make none).
    r.BeginClass<Clock>("Time");
    r.Variable("deltaTime", Getter<&Clock::Delta>, nullptr);
    r.Variable("unscaledDeltaTime", Getter<&Clock::UnscaledDelta>, nullptr);
    r.Variable("time", Getter<&Clock::Now>, nullptr);
    r.Variable("unscaledTime", Getter<&Clock::UnscaledNow>, nullptr);
    // Assignments go through SetFixedStep and its check: 0.00005 is logged and refused, and the
    // previous step stays.
    r.Variable("fixedDeltaTime", Getter<&Clock::FixedStep>, Setter<&Clock::SetFixedStep>);
    r.Variable("fixedTime", Getter<&Clock::FixedNow>, nullptr);
    r.Variable("realtimeSinceStartup", Getter<&Clock::RealSinceStartup>, nullptr);
    r.Variable("frameCount", Getter<&Clock::FrameCount>, nullptr);
    r.Variable("timeScale", Getter<&Clock::TimeScale>, Setter<&Clock::SetTimeScale>);
    r.EndClass();
}

}  // namespace engine::lua
