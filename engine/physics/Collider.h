#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/world/Component.h"

class btCollisionShape;

namespace engine {

struct RaycastHit;
class PhysicsWorld;
class RigidBody;

// The shape of a scene object for ray queries and triggers, in its object's local space (so it
// follows the world position, rotation and scale). While it is enabled on an active object it is
// in the runtime's physics world (Bullet's collision world: its broad phase and, for triggers, its
// narrow phase); queries skip it otherwise. The layer is the object's. A ray that starts inside a
// collider does not hit it.
class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The body that moves this collider: one on its object or the nearest ancestor's (none when
    // no body is there).
    RigidBody* AttachedBody() const;

    // The world-space box around the collider.
    virtual Bounds WorldBounds() const = 0;
    // The first crossing of the ray (a unit direction) into the collider within maxDistance,
    // computed exactly from the shape.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The library's shape for the current settings and world scale, centred on the collider's
    // own origin (offset gives the centre in local space). Made again whenever ShapeChanged is
    // called or the world scale changes.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const = 0;
    virtual Vector3 ShapeCentre() const = 0;
    // Settings that change the shape call this.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    uint64_t shapeVersion_ = 1;
    // Renewed by every shape change of any collider of the kind, so the world sees that one changed.
    static inline uint64_t shapeEpoch_ = 0;
};

}  // namespace engine
