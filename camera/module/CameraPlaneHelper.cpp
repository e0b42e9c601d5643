/*
 * Takes a snapshot of a camera's near plane and answers point queries against it.
 */
#include "camera/module/CameraPlaneHelper.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/world/Transform.h"

// Has to run before the queries and again after the camera moves, because the values are copied.
// In perspective, a near distance of 1 and a field of view of 90 degrees give a size of tan(45°) =
// 1.
void CameraPlaneHelper::SetCamera(const engine::Camera& camera) {
    const engine::Transform& t = camera.GetTransform();
    forward = t.Forward();
    nearPoint = t.Position() + forward * camera.nearClipPlane;
    plane = engine::Plane(forward, nearPoint);
    ray.SetDirection(forward);
    // The half height of the view at the near plane.
    size = camera.orthographic
               ? camera.orthographicSize
               : camera.nearClipPlane * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
}

bool CameraPlaneHelper::ProjectOnPlane(const engine::Vector3& point, engine::Vector3& result) {
    ray.SetOrigin(point);
    ray.SetDirection(forward);
    float enter = 0;
    if (plane.Raycast(ray, enter)) {
        result = ray.GetPoint(enter);
        return true;
    }
    result = engine::Vector3(0, 0, 0);
    return false;
}

bool CameraPlaneHelper::InFront(const engine::Vector3& point) const {
    // Comparing with a point known to be in front makes the result independent of which side
    // GetSide calls positive.
    return plane.GetSide(point) == plane.GetSide(nearPoint + forward);
}
