#pragma once
#include "device/timers/TickTimerModuleBase.h"

// The tick timer of real time, the game module "NormalScriptTimer".
class UnscaledTickTimer : public TickTimerModuleBase {
  public:
    UnscaledTickTimer() : TickTimerModuleBase(false) {}
    void OnUnscaledFixedUpdate(uint64_t step) override { Step(step); }
};
