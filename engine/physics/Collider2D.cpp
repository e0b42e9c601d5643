/*
 * Ties a 2D shape's enabled life to the physics world and maps points through the object's matrix,
 * while shape edits only bump counters that the world compares before its next query.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Transform.h"

namespace engine {

void Collider2D::SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    ++shapeVersion_;
    ++shapeEpoch_;
}

Vector2 Collider2D::ToWorld(Vector2 local) const {
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    return {m(0, 0) * local.x + m(0, 1) * local.y + m(0, 3), m(1, 0) * local.x + m(1, 1) * local.y + m(1, 3)};
}

bool Collider2D::ToLocal(Vector2 world, Vector2& local) const {
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const double det = double(m(0, 0)) * m(1, 1) - double(m(0, 1)) * m(1, 0);
    // A zero scale in x or y flattens the plane, so there is no inverse and local is left
    // untouched.
    if (det == 0) return false;
    const double x = world.x - m(0, 3), y = world.y - m(1, 3);
    local = Vector2(float((m(1, 1) * x - m(0, 1) * y) / det), float((-m(1, 0) * x + m(0, 0) * y) / det));
    return true;
}

void Collider2D::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider2D::OnDisable() {
    // With no world found there is nothing to leave.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(*this);
}

}  // namespace engine
