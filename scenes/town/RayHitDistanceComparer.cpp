/*
 * Sorts ray hits in place with std::sort, using the one shared comparer.
 */
#include "scenes/town/RayHitDistanceComparer.h"

#include <algorithm>

const RayHitDistanceComparer RayHitDistanceComparer::Instance{};

void RayHitDistanceComparer::Sort(std::vector<engine::RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), Instance);
}
