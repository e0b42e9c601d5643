/*
 * Checks that ray hits are ordered by rising distance, both by Sort on a list and by Compare on
 * single pairs.
 */
#include "scenes/town/RayHitDistanceComparer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RaycastHit;

namespace {

// Wraps bare distances in hits and unwraps them after sorting, so that a case reads as plain
// numbers. The other fields keep their initial values, which leaves distance alone to decide the
// order.
std::vector<float> Sorted(std::vector<float> distances) {
    std::vector<RaycastHit> hits;
    for (float d : distances) {
        RaycastHit hit;
        hit.distance = d;
        hits.push_back(hit);
    }
    RayHitDistanceComparer::Sort(hits);
    std::vector<float> out;
    for (const RaycastHit& hit : hits)
        out.push_back(hit.distance);
    return out;
}

}  // namespace

TEST(RayHitDistanceComparerTest, NearestFirst) {
    EXPECT_EQ(Sorted({5, 1, 3}), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(Sorted({2, 2, 0.5f}), (std::vector<float>{0.5f, 2, 2}))
        << "equal distances both stay, side by side";
    EXPECT_EQ(Sorted({7}), (std::vector<float>{7}));
    EXPECT_EQ(Sorted({}), (std::vector<float>{}));
    RaycastHit near, far;
    near.distance = 1;
    far.distance = 4;
    EXPECT_EQ(RayHitDistanceComparer::Instance.Compare(near, far), -1);
    EXPECT_EQ(RayHitDistanceComparer::Instance.Compare(far, near), 1);
    EXPECT_EQ(RayHitDistanceComparer::Instance.Compare(far, far), 0);
}
