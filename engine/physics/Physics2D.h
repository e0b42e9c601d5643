#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Transform;

// Where a 2D segment met a 2D collider: the point, the outward normal, the fraction of the
// segment and the distance from its start.
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float fraction = 0.0f;
    float distance = 0.0f;
    Handle<Collider2D> collider;

    Collider2D* GetCollider() const { return collider.Get(); }
    Transform* GetTransform() const;
};

// Queries against the 2D colliders of the current runtime (enabled, on active objects, layer bit
// in the mask; triggers while queriesHitTriggers is on).
class Physics2D {
  public:
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static bool queriesHitTriggers;

    // The first collider along the segment from start to end (the lowest fraction; of equal ones
    // the collider made first). A collider holding the start is met there, at fraction 0.
    static std::optional<RaycastHit2D> Linecast(Vector2 start, Vector2 end,
                                                uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider along the segment, in collider creation order.
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
