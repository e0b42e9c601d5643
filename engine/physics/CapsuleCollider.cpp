/*
 * Fits a capsule to its object's world transform and answers bounds and ray queries on it. Scaled
 * turns the local settings and a scale into a radius and half the inner segment; WorldSegment
 * places that segment in the world, and WorldBounds and Raycast both work from it, while MakeShape
 * hands the same two numbers to Bullet. Each setter that takes a value ends in ShapeChanged, which
 * marks the Bullet shape as out of date.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/world/Transform.h"

namespace engine {

namespace capsule_collider {
float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vector3 UnitAxis(int i) {
    return i == 0 ? Vector3::right : (i == 1 ? Vector3::up : Vector3::forward);
}
}  // namespace capsule_collider

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A refused axis leaves the old direction and shape untouched. Scaled, UnitAxis and MakeShape
    // count on 0 to 2 here.
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider " + GetName() + ": direction " + std::to_string(axis) +
                     " is not 0, 1 or 2");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Scaled(const Vector3& s, float& radius, float& halfSegment) const {
    const int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
    radius = std::fabs(radius_) *
             std::max(std::fabs(capsule_collider::Axis(s, b)), std::fabs(capsule_collider::Axis(s, c)));
    const float height = std::fabs(height_ * capsule_collider::Axis(s, a));
    // Each rounded end takes one radius off the half height, and the floor of zero turns a short
    // capsule into a sphere. With radius 0.5, height 2, direction 1 and scale (2, 3, 1), the
    // radius becomes 1, the height 6 and halfSegment 2.
    halfSegment = std::max(0.0f, height * 0.5f - radius);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform& t = GetTransform();
    float half = 0;
    Scaled(t.LossyScale(), radius, half);
    const Vector3 centre = t.TransformPoint(center_);
    const Vector3 axis = t.Rotation() * capsule_collider::UnitAxis(direction_);
    a = centre - axis * half;
    b = centre + axis * half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    float radius = 0, half = 0;
    Scaled(scale, radius, half);
    // Bullet's capsule height runs between the centres of the end spheres, without the caps, so
    // the inner segment's full length goes in, not height_.
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, half * 2);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, half * 2);
        default:
            return std::make_unique<btCapsuleShape>(radius, half * 2);
    }
}

Bounds CapsuleCollider::WorldBounds() const {
    Vector3 a, b;
    float r = 0;
    WorldSegment(a, b, r);
    Bounds bounds(a, Vector3::zero);
    bounds.Encapsulate(b);
    // Extents are half sizes, so adding the radius once moves every face out by it.
    bounds.extents += Vector3(r, r, r);
    return bounds;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float radius = 0;
    WorldSegment(a, b, radius);
    // In double precision: the first t >= 0 at which the ray's distance to the segment ab is the
    // radius, coming from outside (the side of the cylinder, else one of the end spheres).
    const double r = radius;
    auto d3 = [](const Vector3& v) { return std::array<double, 3>{v.x, v.y, v.z}; };
    auto dot = [](const std::array<double, 3>& p, const std::array<double, 3>& q) {
        return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
    };
    auto sub = [](const std::array<double, 3>& p, const std::array<double, 3>& q) {
        return std::array<double, 3>{p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    };
    const auto ro = d3(ray.origin()), rd = d3(ray.direction()), pa = d3(a), pb = d3(b);
    const auto ba = sub(pb, pa), oa = sub(ro, pa);
    const double baba = dot(ba, ba), bard = dot(ba, rd), baoa = dot(ba, oa), rdoa = dot(rd, oa),
                 oaoa = dot(oa, oa);

    // The origin inside the capsule: no hit.
    {
        const double s = baba > 0 ? std::clamp(baoa / baba, 0.0, 1.0) : 0.0;
        const std::array<double, 3> q{oa[0] - ba[0] * s, oa[1] - ba[1] * s, oa[2] - ba[2] * s};
        if (dot(q, q) < r * r) return false;
    }

    double t = -1;
    // Half-b quadratic for the infinite cylinder, multiplied through by baba; it needs a unit ray
    // direction. ka is zero for a ray parallel to the axis, which can enter only through an end
    // sphere. An upright capsule at the origin with radius 0.5 and height 2, met from (3, 0, 0)
    // along -x, gives ka 1, kb -3, kc 8.75 and a hit at 2.5.
    const double ka = baba - bard * bard;
    const double kb = baba * rdoa - baoa * bard;
    const double kc = baba * oaoa - baoa * baoa - r * r * baba;
    if (baba > 0 && ka > 0) {
        const double h = kb * kb - ka * kc;
        if (h >= 0) {
            const double tc = (-kb - std::sqrt(h)) / ka;
            const double y = baoa + tc * bard;
            // y is the crossing's place along the axis times baba, so 0 to baba is the side;
            // beyond that the end spheres decide.
            if (y > 0 && y < baba && tc >= 0) t = tc;
        }
    }
    if (t < 0) {
        // The end spheres: the nearer crossing of either.
        for (const auto& centre : {pa, pb}) {
            const auto oc = sub(ro, centre);
            const double bq = dot(oc, rd), cq = dot(oc, oc) - r * r;
            const double h = bq * bq - cq;
            if (h < 0) continue;
            const double ts = -bq - std::sqrt(h);
            if (ts >= 0 && (t < 0 || ts < t)) t = ts;
        }
    }
    if (t < 0 || t > double(maxDistance)) return false;

    hit.distance = float(t);
    hit.point = ray.GetPoint(hit.distance);
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float s = len2 > 0 ? std::clamp(Vector3::Dot(hit.point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 out = hit.point - (a + ab * s);
    // With a zero radius the hit lies on the segment itself and has no outward direction, so the
    // normal faces back along the ray.
    hit.normal = out.sqrMagnitude() > 0 ? out.normalized() : -ray.direction();
    return true;
}

}  // namespace engine
