#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in local space; under a rotated, non-uniformly scaled parent it
// is the transformed box (a parallelepiped) exactly.
class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
