/*
 * Compares engine math values with non-fatal expectations, so a test runs on after a mismatch and
 * reports each component that is off by its axis name.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Component-wise near-comparisons for the math tests.
inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance) {
    // The bound is inclusive: 1.5 against 1 passes with a tolerance of 0.5.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Two quaternions describe the same rotation to within toleranceDegrees.
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected,
                               float toleranceDegrees = 1e-3f) {
    // Strict, unlike the checks above: an angle equal to toleranceDegrees fails, so a tolerance of
    // 0 cannot pass.
    EXPECT_LT(engine::Quaternion::Angle(actual, expected), toleranceDegrees)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}
