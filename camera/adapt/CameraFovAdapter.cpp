/*
 * Widens a configured camera's field of view by the ratio of design aspect to screen aspect.
 * AdaptCamera reads the design size from the camera's AdjustCamFovCfg, gets the factor from
 * GetFovScale and then marks the configuration as done. The factor is remembered in lastScale,
 * which all cameras passed to the same adapter share.
 */
#include "camera/adapt/CameraFovAdapter.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
}  // namespace

float CameraFovAdapter::ScreenAspect() {
    const auto& device = engine::Application::Get().device;
    float s = static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
    // Turns a portrait ratio over: 750 by 1334 gives 0.562 and then 1.779, the same as 1334 by
    // 750.
    if (s < 1) s = 1 / s;
    return s;
}

float CameraFovAdapter::GetFovScale(float designWidth, float designHeight) {
    const float d = designWidth / designHeight;
    const float s = ScreenAspect();
    // lastScale starts at 1, so the factor is neutral until a design wider than the screen has
    // been met. A 1.779 design on a 1.333 screen gives 1.334.
    if (d > s) lastScale = d / s;
    return lastScale;
}

void CameraFovAdapter::AdaptCamera(engine::Camera* camera) {
    if (!camera) {
        engine::Log::Error("_kCamera == null");
        return;
    }
    auto* cfg = camera->Owner().Get<AdjustCamFovCfg>();
    // The flag keeps a repeated call from widening an already widened angle again.
    if (!cfg || cfg->IsAdjust()) return;
    const float t = std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
    const float k = GetFovScale(cfg->DefaultWidth, cfg->DefaultHeight);
    camera->fieldOfView = std::atan(t * k) * kRad2Deg * 2;
    // Set even when the factor was 1, so the camera counts as done on wide screens too.
    cfg->SetIsAdjust(true);
}
