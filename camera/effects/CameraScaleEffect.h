#pragma once
#include <memory>

#include "shell/timers/KTimer.h"

class CameraModule;

// A timer entry that moves the camera module's base field of view linearly to a target, then
// stops itself. The scale form records the camera's field of view first (SaveFov); the return
// form heads back to the recorded one (LoadFov).
class CameraScaleEffect : public KTimer {
  public:
    CameraScaleEffect(float delay, float targetFov, float duration);
    CameraScaleEffect(float delay, float duration);

  protected:
    void OnTimerTick(float step) override;

  private:
    float targetFov = 0;
    float duration = 0;
    float elapsed = 0;
    float startFov = 0;
    std::shared_ptr<CameraModule> cameraModule;
};
