#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`, in local space. It stays a sphere under any scale: the
// world radius is the radius times the largest absolute component of the world scale.
class SphereCollider : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
