/*
 * Gives a sphere collider its world-space size, its Bullet shape and an exact ray test. The
 * setters announce each change through ShapeChanged, while world values are worked out from the
 * Transform on every call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/Physics.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
float LargestAbs(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

Vector3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(center_);
}

float SphereCollider::WorldRadius() const {
    return std::fabs(radius_) * LargestAbs(GetTransform().LossyScale());
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    // Must stay the same formula as WorldRadius, or Bullet's shape and the ray test would
    // disagree.
    return std::make_unique<btSphereShape>(std::fabs(radius_) * LargestAbs(scale));
}

Bounds SphereCollider::WorldBounds() const {
    const float r = WorldRadius();
    // Bounds is given the full edge length here, hence twice the radius.
    return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    const double r = WorldRadius();
    const Vector3 oc = ray.origin() - c;
    const Vector3 d = ray.direction();
    // Solves t² + 2bt + cc = 0 for a direction of unit length. From 5 units away, straight at a
    // sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 5 - 1 = 4.
    const double b = double(oc.x) * d.x + double(oc.y) * d.y + double(oc.z) * d.z;
    const double cc = double(oc.x) * oc.x + double(oc.y) * oc.y + double(oc.z) * oc.z - r * r;
    if (cc < 0.0) return false;  // the origin is inside
    const double disc = b * b - cc;
    if (disc < 0.0) return false;
    const double t = -b - std::sqrt(disc);
    // A negative t means the sphere lies behind the origin.
    if (t < 0.0 || t > double(maxDistance)) return false;
    hit.distance = float(t);
    hit.point = ray.GetPoint(hit.distance);
    const Vector3 out = hit.point - c;
    // With a zero radius the hit point can be the centre itself, which has no outward direction.
    hit.normal = out.sqrMagnitude() > 0 ? out.normalized() : -d;
    return true;
}

}  // namespace engine
