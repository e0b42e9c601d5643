/*
 * Sets or clears the depth texture mode of the camera on the same object; without a camera nothing
 * happens.
 */
#include "scenes/effects/CameraDepthMode.h"

#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"

void CameraDepthMode::Apply(bool depth) {
    if (auto* camera = Owner().Get<engine::Camera>())
        camera->depthTextureMode = depth ? engine::DepthTextureMode::Depth : engine::DepthTextureMode::None;
}
