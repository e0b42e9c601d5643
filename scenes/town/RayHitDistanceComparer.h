#pragma once
#include <vector>

#include "engine/physics/Physics.h"

// Orders the hits of a ray nearest first. One shared instance serves every sort, so sorting the
// hits of a tap or a camera ray makes no comparer.
class RayHitDistanceComparer {
  public:
    static const RayHitDistanceComparer Instance;

    // Negative when a is nearer, positive when it is farther, 0 at equal distances.
    int Compare(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        if (a.distance < b.distance) return -1;
        if (a.distance > b.distance) return 1;
        return 0;
    }
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return Compare(a, b) < 0;
    }

    // The in-place sort of a hit array; hits at equal distances come out in no defined order.
    static void Sort(std::vector<engine::RaycastHit>& hits);
};
