/*
 * Offers the count-down to scripts and registers it, with the plain timer, as a scene component.
 * The offer at the end carries both functions to whoever reads it; only the count-down gets a
 * script class here.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/CountDownTimer.h"

using namespace engine::lua;

namespace count_down_timer_wrap {

// A function pointer carries no default arguments, so the short form needs its own wrapper; it
// leaves the finish argument at 0.
constexpr auto kStart1 = +[](CountDownTimer& t, int32_t time) { t.StartTimer(time); };
constexpr auto kStart2 = +[](CountDownTimer& t, int32_t time, int32_t arg) { t.StartTimer(time, arg); };

void CountDownTimerWrap(Registrar& r) {
    using namespace ui_wraps;
    using C = CountDownTimer;
    r.BeginClass<C, engine::Component>("CountDownTimer");
    r.Function("StartTimer", Overloads<kStart1, kStart2>);
    r.Function("SetTime", Function<&C::SetTime>);
    r.Function("GetSavedTime", Function<&C::GetSavedTime>);
    r.Function("PauseTimer", Function<&C::PauseTimer>);
    r.Function("SetSelf", Function<&C::SetSelf>);
    Var<&C::OnTimerFinished>(r, "OnTimerFinished");
    Var<&C::OnTimerProgressUpdated>(r, "OnTimerProgressUpdated");
    r.EndClass();
}

// The count-down and the plain timer beside it in its header.
void RegisterCountDownTimerComponents(engine::ComponentRegistry& registry) {
    // Layout and language flag are fields of the component only; the script class above does not
    // list them.
    registry.Register<CountDownTimer>("CountDownTimer")
        .Field("isChinese", &CountDownTimer::isChinese)
        .Field("timeFormat", &CountDownTimer::timeFormat);
    registry.Register<UITimer>("UITimer")
        .Field("LeftTime", &UITimer::LeftTime)
        .Field("AutoStart", &UITimer::AutoStart);
}

// Names the script class exactly as BeginClass does.
const shell::ClassOffer kCountDownTimerOffer{"ui", "CountDownTimer", CountDownTimerWrap,
                                             RegisterCountDownTimerComponents};

}  // namespace count_down_timer_wrap
