/*
 * Gathers forces between physics steps and turns them into motion once per step. AddForce sorts
 * each force into one of two pending sums; Integrate empties both, updates the velocity and then
 * moves and turns the object's Transform. Enabling and disabling enter the body in the
 * PhysicsWorld and take it out.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

void RigidBody::SetMass(float mass) {
    // The mass divides forces in AddForce, so zero and negative values must not get in. NaN needs
    // the isfinite test, since NaN < 1e-7f is false.
    if (!std::isfinite(mass) || mass < 1e-7f) {
        Log::Warning("RigidBody " + GetName() + ": a mass of " + std::to_string(mass) + " is refused");
        return;
    }
    mass_ = mass;
}

void RigidBody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Uses the mass of this moment: 10 on mass 2 adds 5, which a step of 0.02 turns into
            // 0.1 of velocity; Impulse would add the whole 5.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void RigidBody::Integrate(const Vector3& gravity, float dt) {
    const Vector3 acceleration = pendingAcceleration_ + (useGravity ? gravity : Vector3::zero);
    const Vector3 change = pendingVelocityChange_;
    // Cleared before the kinematic test, so forces given to a kinematic body are dropped, not
    // saved up.
    pendingAcceleration_ = Vector3::zero;
    pendingVelocityChange_ = Vector3::zero;
    if (kinematic_) return;

    velocity += acceleration * dt + change;
    if (Frozen(BodyConstraints::FreezePositionX)) velocity.x = 0;
    if (Frozen(BodyConstraints::FreezePositionY)) velocity.y = 0;
    if (Frozen(BodyConstraints::FreezePositionZ)) velocity.z = 0;
    if (Frozen(BodyConstraints::FreezeRotationX)) angularVelocity.x = 0;
    if (Frozen(BodyConstraints::FreezeRotationY)) angularVelocity.y = 0;
    if (Frozen(BodyConstraints::FreezeRotationZ)) angularVelocity.z = 0;

    Transform& t = GetTransform();
    if (velocity.sqrMagnitude() > 0) t.SetPosition(t.Position() + velocity * dt);
    const float turn = angularVelocity.magnitude() * dt;
    // Also keeps the division below from a zero magnitude.
    if (turn > 0) {
        const Quaternion q =
            Quaternion::AngleAxis(turn * Mathf::Rad2Deg, angularVelocity / angularVelocity.magnitude());
        // Multiplied from the left because the axis is in world space.
        t.SetRotation(q * t.Rotation());
    }
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

}  // namespace engine
