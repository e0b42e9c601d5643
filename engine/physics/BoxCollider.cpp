#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/Physics.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    const btVector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                         std::fabs(size_.z * scale.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // The library keeps its margin inside the half extents; a thin box gets a thinner margin.
    box->setMargin(std::min(btScalar(0.04), half.minAxis() * btScalar(0.5)));
    return box;
}

Bounds BoxCollider::WorldBounds() const {
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const Bounds local(center_, size_);
    Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::zero);
    for (const Vector3& corner : local.GetCorners())
        world.Encapsulate(toWorld.MultiplyPoint3x4(corner));
    return world;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In local space the box is axis-aligned; the ray maps affinely, so its parameter there is
    // the world distance along the unit world direction.
    const Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    if (toLocal == Matrix4x4::zero) return false;  // a scale of zero: no volume
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin());
    const Vector3 d = toLocal.MultiplyVector(ray.direction());
    const Vector3 half(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f);
    const Vector3 lo = center_ - half, hi = center_ + half;

    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int enterAxis = -1;
    double enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const double oi = Axis(o, i), di = Axis(d, i), loi = Axis(lo, i), hii = Axis(hi, i);
        if (di == 0.0) {
            if (oi < loi || oi > hii) return false;
            continue;
        }
        double t1 = (loi - oi) / di, t2 = (hii - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = di > 0 ? -1.0 : 1.0;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // Behind the origin, or the origin is inside.
    if (enterAxis < 0 || enter < 0.0 || leave < 0.0) return false;
    if (enter > double(maxDistance)) return false;

    Vector3 localNormal;
    (enterAxis == 0 ? localNormal.x : (enterAxis == 1 ? localNormal.y : localNormal.z)) = float(enterSign);
    // Normals map by the inverse transpose of the local-to-world matrix.
    hit.normal = toLocal.transpose().MultiplyVector(localNormal).normalized();
    hit.distance = float(enter);
    hit.point = ray.GetPoint(hit.distance);
    return true;
}

}  // namespace engine
