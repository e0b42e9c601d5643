#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/world/Transform.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::WorldBounds() const {
    const float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    const double r = WorldRadius();
    const Vector3 oc = ray.origin() - c;
    const Vector3 d = ray.direction();
    const double b = double(oc.x) * d.x + double(oc.y) * d.y + double(oc.z) * d.z;
    const double cc = double(oc.x) * oc.x + double(oc.y) * oc.y + double(oc.z) * oc.z - r * r;
    if (cc < 0.0) return false;  // the origin is inside
    const double disc = b * b - cc;
    if (disc < 0.0) return false;
    const double t = -b - std::sqrt(disc);
    if (t < 0.0 || t > double(maxDistance)) return false;
    hit.distance = float(t);
    hit.point = ray.GetPoint(hit.distance);
    const Vector3 out = hit.point - c;
    hit.normal = out.sqrMagnitude() > 0 ? out.normalized() : -d;
    return true;
}

}  // namespace engine
