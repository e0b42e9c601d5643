#pragma once
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A camera's near clip plane, for projecting points along the viewing direction onto it (the map
// scene's pointers for targets behind the camera).
class CameraNearPlane {
  public:
    CameraNearPlane() = default;
    explicit CameraNearPlane(const engine::Camera& camera) { SetCamera(camera); }

    // From the camera's current pose and near clip distance.
    void SetCamera(const engine::Camera& camera);
    // True, with the foot of the perpendicular in result, for a point behind the near plane;
    // false with (0, 0, 0) otherwise (on the plane included).
    bool ProjectToNearPlane(const engine::Vector3& point, engine::Vector3& result);

    engine::Plane plane{engine::Vector3::zero, 0.0f};
    engine::Vector3 nearPoint;
    engine::Vector3 forward;

  private:
    engine::Ray ray;
};
