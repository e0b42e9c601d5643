#pragma once
#include "device/timers/TickTimerModuleBase.h"

// The tick timer of game time (it follows the time scale), the game module "ScalableScriptTimer".
class ScaledTickTimer : public TickTimerModuleBase {
  public:
    ScaledTickTimer() : TickTimerModuleBase(true) {}
    void OnScaledFixedUpdate(uint64_t step) override { Step(step); }
};
