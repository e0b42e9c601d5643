/*
 * Sets up the owner's camera for depth rendering at the start and turns its depth texture off at
 * the end.
 */
#include "camera/module/RenderDepthCamera.h"

#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"

// Without a camera on the object there is nothing to switch.
void RenderDepthCamera::OnStart() {
    auto* camera = Owner().Get<engine::Camera>();
    if (!camera) return;
    camera->depthTextureMode = engine::DepthTextureMode::Depth;
    // A quarter of each side: 1920 x 1080 becomes 480 x 270, a sixteenth of the pixels.
    camera->SetPixelRect({0, 0, camera->PixelWidth() * 0.25f, camera->PixelHeight() * 0.25f});
    if (replaceShader) camera->SetReplacementShader(replaceShader, "RenderType");
}

void RenderDepthCamera::OnDestroy() {
    if (auto* camera = Owner().Get<engine::Camera>())
        camera->depthTextureMode = engine::DepthTextureMode::None;
}
