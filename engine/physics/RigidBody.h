#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// How a force given to a body acts: over the physics step, divided by the mass (Force); over the
// step, whatever the mass (Acceleration); at once as a change of momentum (Impulse) or of
// velocity (VelocityChange). All of them take effect at the next physics step.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Axes a body may not move along or turn about, as bits.
enum class BodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// A body that the physics step moves: gravity (while useGravity) and the forces and impulses
// given since the last step change its velocity, then the velocity moves its object's world
// position and the angular velocity (radians per second, world axes) turns it (semi-implicit
// Euler: v += a·dt, then x += v·dt). A kinematic body is moved by code only; the step leaves it
// alone. Frozen axes keep their velocity component at zero and their coordinate as it is. The
// colliders of the object and of its children are this body's (their triggers count as moved by
// a body).
class RigidBody : public Component {
  public:
    float Mass() const { return mass_; }
    // At least 1e-7 (a smaller or non-finite mass is refused with a logged warning).
    void SetMass(float mass);
    bool useGravity = true;
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    uint32_t constraints = 0;  // BodyConstraints bits
    Vector3 velocity;
    Vector3 angularVelocity;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Forces and impulses given since the last step, as a velocity change still to come (for
    // tests: Force and Acceleration counted over dt = 1).
    Vector3 PendingAcceleration() const { return pendingAcceleration_; }
    Vector3 PendingVelocityChange() const { return pendingVelocityChange_; }

    // One step of dt seconds (called by the physics world).
    void Integrate(const Vector3& gravity, float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Frozen(BodyConstraints c) const { return (constraints & static_cast<uint32_t>(c)) != 0; }

    float mass_ = 1.0f;
    bool kinematic_ = false;
    Vector3 pendingAcceleration_;    // per second, applied over the next step
    Vector3 pendingVelocityChange_;  // applied whole at the next step
};

}  // namespace engine
