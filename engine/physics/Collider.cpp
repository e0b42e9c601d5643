/*
 * Keeps the physics world in step with a collider as it is enabled, disabled, made a trigger or
 * reshaped.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/SceneObject.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Refilter(*this);
}

RigidBody* Collider::AttachedBody() const {
    // A disabled body does not end the search; an enabled one further up is still found.
    for (const SceneObject* o = &Owner(); o; o = o->ParentObject())
        if (RigidBody* body = o->Get<RigidBody>(); body && body->Enabled()) return body;
    return nullptr;
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    ++shapeEpoch_;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    // Find, unlike Current, allows for there being no world left.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(*this);
}

}  // namespace engine
