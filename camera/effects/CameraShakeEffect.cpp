/*
 * Turns elapsed time into a sine offset and stores it in the camera module, whose late update adds
 * it to the wanted pose. Every tick takes the wave, advances the amplitude, then writes the
 * field-of-view offset or the parent node's offset.
 */
#include "camera/effects/CameraShakeEffect.h"

#include <cmath>

#include "camera/module/CameraModule.h"
#include "engine/render/Camera.h"
#include "engine/world/Transform.h"

CameraShakeEffect::CameraShakeEffect(float delay, float duration, CameraShakeType shakeType, float amplitude,
                                     float frequency, float acceleration)
    : KTimer(delay, duration),
      duration(duration),
      shakeType(shakeType),
      amplitude(amplitude),
      frequency(frequency),
      acceleration(acceleration),
      amplitudePositive(!(amplitude < 0)) {}

void CameraShakeEffect::UpdateAmplitude(float step) {
    amplitude += acceleration * step;
    // The starting sign fixes the allowed side of zero: 0.5 with an acceleration of -1 reaches 0
    // after half a second and stays there instead of flipping the wave.
    if ((amplitudePositive && !(amplitude > 0)) || (!amplitudePositive && !(amplitude < 0))) amplitude = 0;
}

void CameraShakeEffect::OnTimerTick(float step) {
    // Stays 0 once the duration is used up, so a tick after that clears the last displacement from
    // the module.
    float offset = 0;
    if (elapsed < duration) {
        // The time counted before this tick: the first tick writes no offset.
        const float wave = std::sin(elapsed * (frequency * 6.2831855f));
        UpdateAmplitude(step);
        offset = wave * amplitude;
    }
    elapsed += step;
    // Looked up at every tick; without a module or a camera there is nothing to shake.
    std::shared_ptr<CameraModule> module = CameraModule::Find();
    if (!module) return;
    engine::Camera* camera = module->GetCamera();
    if (shakeType == CameraShakeType::FieldOfView) {
        if (camera) module->SetFovOffset(offset * camera->fieldOfView);
    } else if (camera) {
        const engine::Transform& t = camera->GetTransform();
        module->SetParentPosOffset((shakeType == CameraShakeType::Horizontal ? t.Right() : t.Up()) * offset);
    }
}
