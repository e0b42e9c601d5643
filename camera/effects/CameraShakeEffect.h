#pragma once
#include <cstdint>

#include "shell/timers/KTimer.h"

enum class CameraShakeType : int32_t { Horizontal = 0, Vertical = 1, FieldOfView = 2 };

// A timer entry that shakes the camera for its duration: a sine wave along the camera's right or
// up direction (the module's parent offset) or through its field of view (the module's field-of-
// view offset, as a fraction of the field of view). The amplitude changes by the acceleration per
// second and, moving towards zero, stops there.
class CameraShakeEffect : public KTimer {
  public:
    CameraShakeEffect(float delay, float duration, CameraShakeType shakeType, float amplitude,
                      float frequency, float acceleration);

    float Amplitude() const { return amplitude; }

  protected:
    void OnTimerStart() override {}
    void OnTimerTick(float step) override;

  private:
    void UpdateAmplitude(float step);

    float elapsed = 0;
    float duration = 0;
    CameraShakeType shakeType = CameraShakeType::Vertical;
    float amplitude = 0;
    float frequency = 0;
    float acceleration = 0;
    bool amplitudePositive = true;
};
