/*
 * Compares the design aspect with CameraFovAdapter::ScreenAspect and changes either the field of
 * view or the viewport of the camera on the same object, once.
 */
#include "camera/adapt/AdjustSplitCamera.h"

#include <cmath>

#include "camera/adapt/CameraFovAdapter.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"

void AdjustSplitCamera::Adjust() {
    if (adjusted) return;
    auto* camera = Owner().Get<engine::Camera>();
    // Leaving before the flag is set means a later call can still fit a camera that was not there
    // yet.
    if (!camera) return;
    const float d = DefaultWidth / DefaultHeight;
    const float s = CameraFovAdapter::ScreenAspect();
    if (d > s) {
        // The tangent of the half angle is scaled, not the angle: with d = 1.779 on a 4:3 screen,
        // 60 degrees become about 75.2.
        camera->fieldOfView =
            std::atan(d * std::tan(camera->fieldOfView * 0.5f * 0.017453292f) / s) * 57.29578f * 2;
    } else {
        engine::Rect r = camera->rect;
        const float x = r.x;
        r.width = d * r.width / s;
        // Scales about the screen's middle: on a 2:1 screen d / s is 0.889, so a right half at x
        // 0.5 keeps x 0.5 and its width shrinks to 0.445.
        r.x = (1 - d / s) * 0.5f + d * x / s;
        camera->rect = r;
    }
    adjusted = true;
}
