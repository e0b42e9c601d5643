#include "engine/ui/RectUtility.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                     const Camera* camera, Vector3& world) {
    world = Vector3();
    const Vector3 normal = rect.Rotation() * Vector3::back;
    const Plane plane(normal, rect.Position());
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
        float enter = 0;
        if (!plane.Raycast(ray, enter)) return false;
        world = ray.GetPoint(enter);
        return true;
    }
    // The line through (x, y, 0) along z, wherever it meets the plane.
    const Vector3 origin(screenPoint.x, screenPoint.y, 0);
    const float along = plane.normal.z;
    if (std::fabs(along) < 1e-6f) return false;
    const float t = -plane.GetDistanceToPoint(origin) / along;
    world = origin + Vector3(0, 0, t);
    return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                     const Camera* camera, Vector2& local) {
    local = Vector2();
    // The ray (or line) taken into the rect's space, where the rect's plane is z = 0: one walk up
    // the parents instead of one for the plane and another for the point (raycasts do this for
    // every graphic).
    Vector3 origin(screenPoint.x, screenPoint.y, 0), direction(0, 0, 1);
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
        origin = ray.origin();
        direction = ray.direction();
    }
    const Matrix4x4 toLocal = rect.WorldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(origin);
    const Vector3 d = toLocal.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-6f * d.magnitude()) return false;
    const float t = -o.z / d.z;
    // A camera sees the plane only ahead of it.
    if (camera && t < 0.0f) return false;
    local = Vector2(o.x + d.x * t, o.y + d.y * t);
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                               const Camera* camera, Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect& r = rect.LocalRect();
    const Rect inner = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z,
                                        r.yMax() - padding.w);
    return inner.Contains(local);
}

Vector2 RectUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
