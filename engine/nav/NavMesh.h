#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

// Where SamplePosition found the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    int area = 0;
};

// Queries over the navigation meshes that the current runtime's scenes have loaded.
class NavMesh {
  public:
    static constexpr int32_t kAllAreas = -1;

    // The nearest walkable point within maxDistance of p (inclusive, the straight distance), on a
    // polygon whose area's bit is in areaMask; none when there is none (or no mesh is loaded).
    static std::optional<NavMeshHit> SamplePosition(const Vector3& p, float maxDistance,
                                                    int32_t areaMask = kAllAreas);
};

}  // namespace engine
