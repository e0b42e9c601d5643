/*
 * Checks scalar maths helpers: rounding, clamping, interpolation, wrapping, angles, approximate
 * comparison, powers of two and damped smoothing. Most tests walk a table of inputs with
 * hand-worked results. The smoothing tests start with single steps of the scalar form, go on to a
 * run of many steps, and end with the angle and vector forms, which are expected to match the
 * scalar step. Smoothing takes the velocity as an in-out argument, so the caller has to keep it
 * from one step to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "support/MathExpect.h"

using namespace engine;

TEST(MathMathf, RoundingIsTiesToEvenInSinglePrecision) {
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {3.7f, 4},
        {-3.7f, -4},
        {0.49999997f, 0},  // floor(x + 0.5) would give 1
        {8388609.0f, 8388609},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},  // saturates instead of overflowing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // NaN has no nearest integer; the rule here is 0, unlike out-of-range values, which go to the
    // nearest int limit.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(3e9f), INT_MAX);
}

TEST(MathMathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as non-negative, so the sign is never 0 and never depends on which zero
    // came in.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range has no fraction to report, so the result is 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -2, 3), -2.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 3t^2 - 2t^3 at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-7f);

    // Repeat wraps with period length and stays non-negative: -1 gives 4. PingPong folds back with
    // period 2 * length: 7 gives 10 - 7 = 3, and 10 is back at 0.
    struct Wrap {
        float t, length, repeat, pingPong;
    } wraps[] = {{7, 5, 2, 3}, {-1, 5, 4, 1}, {10, 5, 0, 0}, {12, 5, 2, 2}, {2.5f, 5, 2.5f, 2.5f}};
    for (const auto& w : wraps) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(w.t, w.length), w.repeat) << w.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(w.t, w.length), w.pingPong) << w.t;
    }

    // The delta is target - current wrapped into (-180, 180]. From 10 to 350 the raw 340 becomes
    // -20; a half turn is reported as +180, and 540 wraps to the same value.
    struct Angles {
        float current, target, delta;
    } angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {0, -190, 170}, {720, 45, 45}};
    for (const auto& a : angles)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(a.current, a.target), a.delta) << a.target;
    // The result is not wrapped back below 360: 350 + 0.5 * 20 = 360. The move below likewise
    // counts up from 350, but a step of 30 exceeds the 20 left and returns the target as it was
    // passed in, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathMathf, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.000002f));
    // The margin grows with the operands: 0.5 is accepted at 1e6, though the same gap near 1 would
    // be far outside it.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));  // no absolute margin near zero
}

TEST(MathMathf, PowersOfTwo) {
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8, while 5 is nearer to 4. Above 1 << 30
    // the next power does not fit in an int, so next is 0 and closest stays at 1 << 30. Zero and
    // negative inputs give 0 and are not powers.
    struct Case {
        int in, next, closest;
        bool isPower;
    } cases[] = {{0, 0, 0, false},
                 {1, 1, 1, true},
                 {2, 2, 2, true},
                 {3, 4, 4, false},
                 {5, 8, 4, false},
                 {6, 8, 8, false},
                 {1000, 1024, 1024, false},
                 {-4, 0, 0, false},
                 {1 << 30, 1 << 30, 1 << 30, true},
                 {(1 << 30) + 1, 0, 1 << 30, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
    }
}

TEST(MathMathf, SmoothDampTable) {
    struct Case {
        const char* what;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float result, velocityOut, tolerance;
    } cases[] = {
        // T = 2 dt, from rest: e = 1 / 2.715; the step covers 1 - 2/2.715 of the way and leaves a
        // velocity of offset / dt / 2.715.
        {"two-frame smoothing", 0, 10, 0, 0.04f, Mathf::Infinity, 0.02f, 10 * (1 - 2 / 2.715f),
         10 / 0.02f / 2.715f, 1e-3f},
        {"moving down", 10, 0, 0, 0.04f, Mathf::Infinity, 0.02f, 10 * 2 / 2.715f, -10 / 0.02f / 2.715f,
         1e-3f},
        // A velocity that would carry it past the target: the target, velocity 0.
        {"overshoot clamps", 0, 1, 100, 0.3f, Mathf::Infinity, 0.1f, 1, 0, 0},
        {"overshoot clamps downwards", 1, 0, -100, 0.3f, Mathf::Infinity, 0.1f, 0, 0, 0},
        // T = 0 is raised to 0.0001: nearly there in one step, without dividing by zero.
        {"zero smoothing time", 0, 1, 0, 0, Mathf::Infinity, 0.02f, 1, 0.5292f, 1e-3f},
        // The change is limited to maxSpeed * T = 10: as if the target were 10 away.
        {"max speed", 0, 100, 0, 1, 10, 0.1f, 10 * (1 - 1.2f / 1.22108f), 4 / 1.22108f, 1e-4f},
        {"unlimited for comparison", 0, 100, 0, 1, Mathf::Infinity, 0.1f, 100 * (1 - 1.2f / 1.22108f),
         40 / 1.22108f, 1e-3f},
        // No time passes: value and velocity stay.
        {"dt 0", 3, 5, 2, 0.5f, Mathf::Infinity, 0, 3, 2, 0},
        {"at the target", 5, 5, 0, 0.5f, Mathf::Infinity, 0.02f, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SmoothDamp overwrites the velocity it is given, so each const row is copied first.
        float velocity = c.velocity;
        const float r = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(r, c.result, c.tolerance);
        EXPECT_NEAR(velocity, c.velocityOut, c.tolerance);
        EXPECT_TRUE(std::isfinite(velocity));
    }
}

TEST(MathMathf, SmoothDampConvergesWithoutPassingTheTarget) {
    // Both variables carry over between steps; resetting velocity inside the loop would restart
    // the motion from rest each time. 200 steps of 1/60 s are about 3.3 s, some 11 smoothing
    // times.
    float value = 0, velocity = 0;
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 1, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_NEAR(value, 1, 1e-4f);
}

TEST(MathMathf, SmoothDampAngleTakesTheShorterArc) {
    float velocity = 0;
    // The target is taken as 350 + 20 = 370, so the value rises to about 355.27 instead of falling
    // through 180.
    const float r = Mathf::SmoothDampAngle(350, 10, velocity, 0.04f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(r, 350 + 20 * (1 - 2 / 2.715f), 1e-3f);
    EXPECT_GT(velocity, 0);
}

TEST(MathMathf, VectorSmoothDamp) {
    // Per component with the same step as the scalar form.
    Vector3 velocity;
    const Vector3 r = Vector3::SmoothDamp({0, 0, 0}, {10, -10, 0}, velocity, 0.04f, Mathf::Infinity, 0.02f);
    const float k = 1 - 2 / 2.715f;
    ExpectNear(r, {10 * k, -10 * k, 0}, 1e-3f);
    ExpectNear(velocity, Vector3(10, -10, 0) / 0.02f / 2.715f, 1e-2f);

    // The length of the change is limited, not each component: the direction is kept.
    velocity = Vector3::zero;
    // The offset (30, 40, 0) has length 50 and the limit is 5 * 1 = 5, which scales it to (3, 4,
    // 0). Limiting each component would give (5, 5, 0) and bend the path.
    const Vector3 limited = Vector3::SmoothDamp({0, 0, 0}, {30, 40, 0}, velocity, 1, 5, 0.1f);
    ExpectNear(limited, Vector3(3, 4, 0) * (1 - 1.2f / 1.22108f), 1e-5f);

    // Passing the target (dot of target - current and result - target > 0) lands on it.
    Vector2 v2(100, 100);
    EXPECT_EQ(Vector2::SmoothDamp({0, 0}, {1, 1}, v2, 0.3f, Mathf::Infinity, 0.1f), Vector2(1, 1));
    EXPECT_EQ(v2, Vector2::zero);

    // A sideways velocity that does not pass the target is kept.
    Vector2 sideways(0, 50);
    // Here target - current is (1, 0), so the y motion adds nothing to the dot product and only x
    // decides whether the target was passed.
    const Vector2 moved = Vector2::SmoothDamp({0, 0}, {1, 0}, sideways, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_GT(moved.y, 0);
    EXPECT_LT(moved.x, 1);
    EXPECT_NE(sideways, Vector2::zero);
}
