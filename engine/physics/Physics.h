#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider: the point on its surface, the outward surface normal (unit), the
// distance from the ray's origin, and the collider (a weak handle).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Handle<Collider> collider;

    Collider* GetCollider() const { return collider.Get(); }
    // The collider's transform; none once the collider is gone.
    Transform* GetTransform() const;
};

// Ray queries against the colliders of the current runtime's loaded scenes. A collider takes part
// while it is enabled on an active object whose layer bit is in the mask; triggers take part while
// queriesHitTriggers is on (the default). A hit counts at a distance up to maxDistance inclusive.
// The physics world's broad phase (Bullet's) gives the colliders whose boxes the ray crosses; each
// is then tested exactly against its shape, and the layer, trigger and order rules are ours.
class Physics {
  public:
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static bool queriesHitTriggers;

    // The nearest hit; of equally near hits the collider created first.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = kDefaultRaycastLayers);
    // Every hit, one per collider, in collider creation order (not sorted by distance).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    // The segment test: the first hit from start along the segment to end (end included); none
    // for a segment of no length.
    static std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                              uint32_t layerMask = kDefaultRaycastLayers);

    // The bodies' gravity (the current runtime's physics world).
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
