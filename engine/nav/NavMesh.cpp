/*
 * Answers point queries by validating the input and asking the NavWorld.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>

#include "engine/nav/NavWorld.h"
#include "engine/world/Runtime.h"

namespace engine {

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& p, float maxDistance, int32_t areaMask) {
    // The negated comparison turns away NaN too.
    if (!Runtime::CurrentOrNull() || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return std::nullopt;
    NavWorld* world = NavWorld::Find();
    if (!world) return std::nullopt;
    auto found = world->Nearest(p, Vector3(maxDistance, maxDistance, maxDistance), areaMask);
    // The search covers a box: with maxDistance 2 its corners are about 3.46 away.
    if (!found || found->distance > maxDistance) return std::nullopt;
    return NavMeshHit{found->position, found->distance, found->area};
}

}  // namespace engine
