/*
 * Turns a screen tap into physics hits ordered by distance. A caller gets its camera from
 * ClickCamera, which refills the caller's own handle, and passes it with the screen point to
 * TapHits. The namespace keeps no state between calls.
 */
#include "scenes/town/SceneTaps.h"

#include <exception>

#include "camera/module/CameraModule.h"
#include "engine/app/Application.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "scenes/town/RayHitDistanceComparer.h"

namespace scene_taps {

engine::Camera* ClickCamera(engine::Handle<engine::Camera>& cached) {
    if (engine::Camera* camera = cached.Get()) return camera;
    engine::Camera* camera = nullptr;
    // An exception from the module counts as having no camera there, so the main camera is still
    // tried.
    try {
        if (auto module = CameraModule::Find()) camera = module->GetCamera();
    } catch (const std::exception&) {
        camera = nullptr;
    }
    if (!camera) camera = engine::Camera::Main();
    // If neither source has a camera this stores null, and the next call searches again.
    cached.Reset(camera);
    return camera;
}

std::vector<engine::RaycastHit> TapHits(engine::Camera& camera, const engine::Vector3& screen) {
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        camera.ScreenPointToRay(screen), kClickDistance, engine::Physics::kAllLayers);
    RayHitDistanceComparer::Sort(hits);
    return hits;
}

engine::GestureKit* Kit() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    return input ? &input->Gestures() : nullptr;
}

float ScreenWidth() {
    return static_cast<float>(engine::Application::Get().device.screenWidth);
}
float ScreenHeight() {
    return static_cast<float>(engine::Application::Get().device.screenHeight);
}

}  // namespace scene_taps
