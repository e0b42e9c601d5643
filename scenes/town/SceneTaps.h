#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class GestureKit;
}  // namespace engine

// What the walkable scenes share of their taps: the camera of click rays, the hits of a tap
// nearest first, the gesture kit and the screen's size.
namespace scene_taps {

inline constexpr float kClickDistance = 1000.0f;

// The cached camera while it lives; else the camera module's camera, or the main camera.
engine::Camera* ClickCamera(engine::Handle<engine::Camera>& cached);
// Every hit along the ray through the screen point, up to 1000 units on all layers, nearest first.
std::vector<engine::RaycastHit> TapHits(engine::Camera& camera, const engine::Vector3& screen);
// The running input system's gesture kit; none without one.
engine::GestureKit* Kit();
float ScreenWidth();
float ScreenHeight();

}  // namespace scene_taps
