/*
 * Checks rectangles, boxes, planes and rays against values worked by hand. The edge rules differ
 * by type and are easy to mix up: a Rect leaves out its maximum edges, a Bounds includes its
 * faces, and a Plane does not count a point lying on it as in front. The plane cases also lean on
 * Ray making its direction unit length, which turns ray parameters into distances.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "support/MathExpect.h"

using namespace engine;

TEST(MathShapes, RectEdgesContainmentAndOverlap) {
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);

    // Half-open: the minimum edges are inside, the maximum edges are not.
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_TRUE(r.Contains(Vector2(4.999f, 7.999f)));
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));
    EXPECT_FALSE(r.Contains(Vector2(3, 8)));
    // The Vector3 form looks at x and y only, so a z of -100 makes no difference.
    EXPECT_TRUE(r.Contains(Vector3(3, 3, -100)));

    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // shares an edge only
    EXPECT_TRUE(r.Overlaps(Rect(2, 3, 1, 1)));   // inside
}

TEST(MathShapes, BoundsCornersInTheirFixedOrder) {
    // The arguments are the centre and the full size, while extents holds half the size: 1 - 2 / 2
    // gives the minimum x of 0.
    const Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    // The four corners at maximum x come first. Within each four, (y, z) runs max max, min max,
    // min min, max min.
    const Vector3 expected[8] = {{2, 4, 6}, {2, 0, 6}, {2, 0, 0}, {2, 4, 0},
                                 {0, 4, 6}, {0, 0, 6}, {0, 0, 0}, {0, 4, 0}};
    const auto corners = b.GetCorners();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;
}

TEST(MathShapes, BoundsEncapsulateContainsIntersects) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // The added box spans y 4.5 to 5.5, so y now runs from -1 to 5.5 and the centre moves to 2.25.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    EXPECT_EQ(b.center, Vector3(1, 2.25f, 0));

    EXPECT_TRUE(b.Contains({3, 5.5f, 1}));  // faces included
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching at x = 3
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
}

TEST(MathShapes, PlaneDistanceSideAndRaycast) {
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));

    // Here b - a is (0, 0, 1) and c - a is (1, 0, 0). Swapping b and c would turn the normal over.
    const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // normal Cross(b - a, c - a)
    EXPECT_EQ(three.normal, Vector3::up);
    EXPECT_EQ(three.distance, 0.0f);

    struct Case {
        const char* what;
        Vector3 origin, direction;
        bool hit;
        float enter;
    } cases[] = {
        {"from above, down", {0, 6, 0}, {0, -1, 0}, true, 5},
        {"from below, up", {0, -1, 0}, {0, 2, 0}, true, 2},
        {"slanted", {0, 2, 0}, {1, -1, 0}, true, 1.41421356f},
        {"pointing away", {0, 6, 0}, {0, 1, 0}, false, -5},
        {"origin on the plane", {3, 1, 3}, {0, -1, 0}, false, 0},
        {"parallel", {0, 6, 0}, {1, 0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at 99 shows that Raycast writes the distance on a miss too: negative when the
        // plane lies behind, 0 when parallel.
        float enter = 99;
        const Ray ray(c.origin, c.direction);
        EXPECT_EQ(ground.Raycast(ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(ray.GetPoint(enter).y, 1, 1e-5f);
        }
    }
}

TEST(MathShapes, RayNormalisesItsDirection) {
    const Ray r({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(r.direction(), Vector3::forward);
    EXPECT_EQ(r.GetPoint(2), Vector3(1, 0, 2));
    Ray s;
    s.SetDirection({0, 3, 4});
    ExpectNear(s.direction(), {0, 0.6f, 0.8f}, 1e-7f);
}
