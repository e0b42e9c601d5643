#pragma once
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A camera's near plane: the plane through the near-clip point with the forward direction as its
// normal, and the ray along that direction, for bringing points behind the camera onto its front.
class CameraPlaneHelper {
  public:
    engine::Plane plane;
    float size = 0;
    engine::Vector3 nearPoint;
    engine::Vector3 forward;
    engine::Ray ray;

    void SetCamera(const engine::Camera& camera);
    // Where a ray from the point along the forward direction meets the plane; (0, 0, 0) and false
    // when it does not.
    bool ProjectOnPlane(const engine::Vector3& point, engine::Vector3& result);
    // Whether the point lies on the side of the plane that the forward direction points to.
    bool InFront(const engine::Vector3& point) const;
};
