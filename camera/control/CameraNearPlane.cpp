/*
 * Keeps a snapshot of a camera's near plane and projects points onto it along the view direction.
 * The pose is copied, so SetCamera has to be called again after the camera moves.
 */
#include "camera/control/CameraNearPlane.h"

#include "engine/render/Camera.h"
#include "engine/world/Transform.h"

void CameraNearPlane::SetCamera(const engine::Camera& camera) {
    const engine::Transform& t = camera.GetTransform();
    forward = t.Forward();
    nearPoint = t.Position() + forward * camera.nearClipPlane;
    plane = engine::Plane(forward, nearPoint);
    ray = engine::Ray(nearPoint, forward);
}

// point and result must be different objects, as result is cleared before point is read. For a
// camera at the origin looking along +z with a near distance of 0.3, the point (1, 2, -5) gives t
// = 5.3 and the result (1, 2, 0.3).
bool CameraNearPlane::ProjectToNearPlane(const engine::Vector3& point, engine::Vector3& result) {
    result = engine::Vector3::zero;
    // Only the origin changes; the direction stays the one set by SetCamera.
    ray.SetOrigin(point);
    float t = 0;
    if (!plane.Raycast(ray, t)) return false;
    result = point + forward * t;
    return true;
}
