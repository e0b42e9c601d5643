/*
 * Changes the camera's field of view evenly over a set time, either to a given value or back to
 * the saved one, as KTimer ticks arrive.
 */
#include "camera/effects/CameraScaleEffect.h"

#include "camera/module/CameraModule.h"

CameraScaleEffect::CameraScaleEffect(float delay, float targetFov, float duration)
    : KTimer(delay, -1), cameraModule(CameraModule::Find()) {
    // Saved before any tick changes it, so that an effect made by the other constructor can return
    // to it.
    if (cameraModule) cameraModule->SaveFov();
    this->targetFov = targetFov;
    this->duration = duration;
    startFov = cameraModule ? cameraModule->Fov() : 0;
}

CameraScaleEffect::CameraScaleEffect(float delay, float duration)
    : KTimer(delay, -1), cameraModule(CameraModule::Find()) {
    targetFov = cameraModule ? cameraModule->LoadFov() : 0;
    this->duration = duration;
    startFov = cameraModule ? cameraModule->Fov() : 0;
}

void CameraScaleEffect::OnTimerTick(float step) {
    // Without a camera module the effect has nothing to move and ends at its time.
    if (elapsed >= duration) {
        if (cameraModule) cameraModule->SetFov(targetFov);
        Stop();
    } else if (cameraModule) {
        // Linear: from 60 to 40 over 2 seconds, an elapsed time of 1 gives 50.
        cameraModule->SetFov(startFov + (targetFov - startFov) * elapsed / duration);
    }
    elapsed += step;
}
