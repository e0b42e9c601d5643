#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/world/Component.h"

namespace engine {

struct RaycastHit;

// The shape of a scene object for ray queries, in its object's local space (so it follows the
// world position, rotation and scale). Queries skip disabled colliders and colliders on inactive
// objects; the layer is the object's. A ray that starts inside a collider does not hit it.
class Collider : public Component {
  public:
    bool isTrigger = false;

    // The world-space box around the collider.
    virtual Bounds WorldBounds() const = 0;
    // The first crossing of the ray (a unit direction) into the collider within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

}  // namespace engine
