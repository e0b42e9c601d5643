#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "support/MathExpect.h"

using namespace engine;

TEST(MathQuaternion, LightVectorFromEulerAngles) {
    // The character light: forward turned by (-147.02, 13.7, 0), z then x then y.
    const Vector3 light = Quaternion::Euler(-147.02f, 13.7f, 0.0f) * Vector3::forward;
    ExpectNear(light, {-0.1987f, 0.5443f, -0.8150f}, 2e-4f);
}

TEST(MathQuaternion, EulerAxesAndOrderAndProductOrder) {
    // Positive y turns forward towards +x; positive x pitches forward down; positive z turns up
    // towards -x.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right, 1e-6f);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down, 1e-6f);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left, 1e-6f);

    // a * b applies b first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::forward, Vector3::down, 1e-6f);
    ExpectNear((pitch * yaw) * Vector3::forward, Vector3::right, 1e-6f);
    // Euler(x, y, z) = yaw * pitch * roll.
    ExpectSameRotation(Quaternion::Euler(30, 40, 50), Quaternion::AngleAxis(40, Vector3::up) *
                                                          Quaternion::AngleAxis(30, Vector3::right) *
                                                          Quaternion::AngleAxis(50, Vector3::forward));
}

TEST(MathQuaternion, EulerRoundTrips) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-147.02f, 13.7f, 0}, {327.02f, 193.7f, 180}},  // past the pole, as below
        {{45, 270, 350}, {45, 270, 350}},
        {{-30, -60, -90}, {330, 300, 270}},
        {{100, 0, 0}, {80, 180, 180}},  // past the pole: the same rotation, x folded back
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 10, 20}, {271, 10, 20}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        {{90, 30, 20}, {90, 10, 0}},    // at a pole only y - z shows; z is 0
        {{-90, 30, 20}, {270, 50, 0}},  // at the other pole y + z
        {{270, 30, 0}, {270, 30, 0}},
        {{0, 360, 720}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        ExpectNear(e, c.out, 0.02f);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
}

TEST(MathQuaternion, EulerDecompositionRebuildsRotationsNearThePoles) {
    // Close to x = +-90 y and z are badly conditioned; the decomposition must still rebuild the
    // same rotation.
    for (float x : {89.99f, 89.999f, 89.9999f, 90.0f, 90.0001f, -89.999f, -90.0f, -90.001f}) {
        for (float y : {0.0f, 45.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
            const Quaternion q = Quaternion::Euler(x, y, 33.0f);
            ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-3f);
        }
    }
}

TEST(MathQuaternion, LookRotationAgainstHandAxes) {
    struct Case {
        Vector3 forward, up;
        Vector3 right, upOut;  // where the rotation sends +x and +y
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, -5}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 1, 0}, {0, 1, 0}, {0, 0, -1}, {-0.70710678f, 0.70710678f, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        {{0, 0, 1}, {0, 2, 0.5f}, {1, 0, 0}, {0, 1, 0}},  // up is only a hint
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward, c.forward.normalized(), 1e-6f);
        ExpectNear(q * Vector3::right, c.right, 1e-6f);
        ExpectNear(q * Vector3::up, c.upOut, 1e-6f);
    }
    // A facing on the ground plane turns about y only.
    ExpectNear(Quaternion::LookRotation({3, 0, 4}).eulerAngles(), {0, 36.869898f, 0}, 1e-4f);
    // Degenerate input: zero forward gives identity; forward along up is the shortest turn from +z.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-6f);
}

TEST(MathQuaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from, to;
        float angle;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{0, 0, 2}, {0, 0, 7}, 0},
        {{0, 0, 1}, {0, 0, -1}, 180},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{1, 0, 0}, {-1, 1e-4f, 0}, 179.994f},
        {{1, 2, 3}, {-3, 1, 0.5f}, Vector3::Angle({1, 2, 3}, {-3, 1, 0.5f})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.normalized(), c.to.normalized(), 1e-5f);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), c.angle, 1e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(MathQuaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(37, -120, 15);
    const Vector3 v(1.5f, -2, 0.25f);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity, 1e-4f);
    // A non-unit quaternion still inverts as a quaternion.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3(product.x, product.y, product.z).magnitude(), 0.0f, 1e-6f);
}

TEST(MathQuaternion, AngleAxisAndBack) {
    const Vector3 axis = Vector3(1, 1, 1).normalized();
    float angle = 0;
    Vector3 outAxis;
    Quaternion::AngleAxis(120, Vector3(2, 2, 2)).ToAngleAxis(angle, outAxis);
    EXPECT_NEAR(angle, 120, 1e-4f);
    ExpectNear(outAxis, axis, 1e-6f);
    ExpectNear(Quaternion::AngleAxis(120, axis) * Vector3::right, Vector3::up, 1e-6f);

    Quaternion::identity.ToAngleAxis(angle, outAxis);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(outAxis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);
}

TEST(MathQuaternion, AngleSlerpLerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-4f);
    // Exact for small angles, where acos of the dot product would read 0.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-5f);

    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // The shorter arc even when the target is given as its negative.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));

    // Lerp is normalised linear: midpoint as slerp, but not constant speed.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)), 21.598f, 0.01f);
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(a, b, -1.0f), a);

    const Quaternion step = Quaternion::RotateTowards(a, b, 30);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60, 1e-3f);
    const Quaternion arrived = Quaternion::RotateTowards(a, b, 100);
    EXPECT_EQ(arrived.y, b.y);
    EXPECT_EQ(arrived.w, b.w);
}

TEST(MathQuaternion, EqualityIsByDotProduct) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));                // the same rotation
    EXPECT_EQ(Quaternion::Euler(0, 0.1f, 0), Quaternion::identity);  // within the coarse margin
    EXPECT_NE(Quaternion::Euler(0, 0.2f, 0), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity);
    const Quaternion n = Quaternion::Normalize(Quaternion(0, 3, 0, 4));
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
}
