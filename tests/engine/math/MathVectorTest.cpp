/*
 * Checks the two, three and four component vectors with small worked numbers. Comparing whole
 * vectors with EXPECT_EQ uses their approximate operator==, so tests that need a different
 * strictness compare a squared length, a single component, or go through ExpectNear with a
 * tolerance. Zero vectors and zero steps appear among the inputs because a plain division by
 * length would give NaN there.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "support/MathExpect.h"

using namespace engine;

TEST(MathVector, NormalizeAndEqualityThresholds) {
    // A length of 1e-5 still counts as zero and 1.1e-5 does not. The squared length is compared
    // because vector equality would also accept a tiny remainder.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(1.1e-5f, 0, 0).normalized().x, 1.0f);
    EXPECT_EQ(Vector2(0, -1e-5f).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-5f).normalized().sqrMagnitude(), 0.0f);
    ExpectNear(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}, 1e-7f);

    // Equal when the squared distance is below 9.9999994e-11.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 9e-6f, 2, 3));
    EXPECT_NE(Vector3(0, 0, 0), Vector3(0, 1.1e-5f, 0));
    // Both components add up: 2 * (7e-6)² is 9.8e-11, just below the limit, while 2 * (8e-6)² is
    // 1.28e-10.
    EXPECT_EQ(Vector2(0, 0), Vector2(7e-6f, 7e-6f));
    EXPECT_NE(Vector2(0, 0), Vector2(8e-6f, 8e-6f));
    EXPECT_EQ(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 9e-6f));
}

TEST(MathVector, BasicArithmeticAndHandedness) {
    // Operand order matters: swapping the two would negate the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(1, 1, 1) * 2 - Vector3(0, 0, 5) / 5, Vector3(3, 4, 4));
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(MathVector, LerpMoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {0, 10}, -1), Vector2(0, 0));

    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0). A step of exactly 5 lands on
    // the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 0), Vector2(1, 1));

    EXPECT_EQ(Vector3::ClampMagnitude({30, 40, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10), Vector2(3, 4));
}

TEST(MathVector, AnglesProjectionAndReflection) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180);
    // A zero vector has no direction; the angle is then 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {1, 1}), 45, 1e-5f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-5f);
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {1, 0}), -90, 1e-5f);

    // The length of the second vector cancels out: the dot product 8 over its squared length 4
    // gives 2, times (0, 2, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), Vector2(1, 1));
}

TEST(MathVector, SlerpAboutTheOrigin) {
    const float h = 0.70710678f;
    // Direction turns at a constant rate, length goes linearly.
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3(h, 0, h) * 1.5f, 1e-6f);
    // A third of the right angle is 30 degrees, hence its cosine and sine.
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 1.0f / 3.0f), {0.8660254f, 0.5f, 0}, 1e-6f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 3), {0, 1, 0}, 1e-6f);  // clamped
    ExpectNear(Vector3::Slerp({2, 0, 0}, {4, 0, 0}, 0.5f), {3, 0, 0}, 1e-6f);
    ExpectNear(Vector3::Slerp(Vector3::zero, {0, 4, 0}, 0.25f), {0, 1, 0}, 1e-6f);
    // Opposite vectors pass through a perpendicular at the half-way point.
    const Vector3 mid = Vector3::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    // Only length and z are checked, since any perpendicular to the z axis will do.
    EXPECT_NEAR(mid.magnitude(), 1, 1e-6f);
    EXPECT_NEAR(mid.z, 0, 1e-6f);
}
