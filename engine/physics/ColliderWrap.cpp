/*
 * Exposes the collider classes to Lua, one function per class: each opens the class on the
 * registrar, adds its variables and closes it again. The base named in BeginClass mirrors the C++
 * inheritance, so isTrigger and bounds are registered on Collider and Collider2D and not repeated
 * for the shapes. Shape settings go through the C++ setters, which keeps script writes on the same
 * path as engine writes.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::lua {

// ZarvoEngine.Collider, BoxCollider, SphereCollider, CapsuleCollider, Collider2D, BoxCollider2D,
// CircleCollider2D.
void ColliderWrap(Registrar& r) {
    r.BeginClass<Collider, Component>("Collider");
    r.Variable("isTrigger", Getter<&Collider::IsTrigger>, Setter<&Collider::SetTrigger>);
    r.Variable("bounds", Getter<&Collider::WorldBounds>, nullptr);
    r.Variable("attachedRigidBody", Getter<&Collider::AttachedBody>, nullptr);
    r.EndClass();
}

void BoxColliderWrap(Registrar& r) {
    r.BeginClass<BoxCollider, Collider>("BoxCollider");
    r.Variable("center", Getter<&BoxCollider::Center>, Setter<&BoxCollider::SetCenter>);
    r.Variable("size", Getter<&BoxCollider::Size>, Setter<&BoxCollider::SetSize>);
    r.EndClass();
}

void SphereColliderWrap(Registrar& r) {
    r.BeginClass<SphereCollider, Collider>("SphereCollider");
    r.Variable("center", Getter<&SphereCollider::Center>, Setter<&SphereCollider::SetCenter>);
    r.Variable("radius", Getter<&SphereCollider::Radius>, Setter<&SphereCollider::SetRadius>);
    r.EndClass();
}

void CapsuleColliderWrap(Registrar& r) {
    r.BeginClass<CapsuleCollider, Collider>("CapsuleCollider");
    r.Variable("center", Getter<&CapsuleCollider::Center>, Setter<&CapsuleCollider::SetCenter>);
    r.Variable("radius", Getter<&CapsuleCollider::Radius>, Setter<&CapsuleCollider::SetRadius>);
    r.Variable("height", Getter<&CapsuleCollider::Height>, Setter<&CapsuleCollider::SetHeight>);
    r.Variable("direction", Getter<&CapsuleCollider::Direction>, Setter<&CapsuleCollider::SetDirection>);
    r.EndClass();
}

void Collider2DWrap(Registrar& r) {
    r.BeginClass<Collider2D, Component>("Collider2D");
    // Bound to the field itself: LinecastAll reads isTrigger afresh for each query, so a write
    // needs no notice to the world.
    r.Variable("isTrigger", Getter<&Collider2D::isTrigger>, Setter<&Collider2D::isTrigger>);
    // SetOffset also bumps the shape version. Storing the offset without it would leave the
    // collider's old box in the 2D tree until something else changed.
    r.Variable("offset", Getter<&Collider2D::Offset>, Setter<&Collider2D::SetOffset>);
    // WorldBounds is virtual, so the box is that of the actual shape. It is computed, hence no
    // setter.
    r.Variable("bounds", Getter<&Collider2D::WorldBounds>, nullptr);
    r.EndClass();
}

void BoxCollider2DWrap(Registrar& r) {
    r.BeginClass<BoxCollider2D, Collider2D>("BoxCollider2D");
    r.Variable("size", Getter<&BoxCollider2D::Size>, Setter<&BoxCollider2D::SetSize>);
    r.EndClass();
}

void CircleCollider2DWrap(Registrar& r) {
    r.BeginClass<CircleCollider2D, Collider2D>("CircleCollider2D");
    r.Variable("radius", Getter<&CircleCollider2D::Radius>, Setter<&CircleCollider2D::SetRadius>);
    r.EndClass();
}

}  // namespace engine::lua
