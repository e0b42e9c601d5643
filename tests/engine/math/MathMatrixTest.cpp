/*
 * Checks 4x4 matrices from storage layout up to projections. Layout comes first because the later
 * tests read entries by row and column and fill the raw array directly. Transforms are checked by
 * sending points through them, inverses by multiplying back to identity, and projections by
 * comparing entries with hand values and mapping the corners of the view volume.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

void ExpectNearIdentity(const Matrix4x4& m, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tolerance) << r << "," << c;
    }
}

}  // namespace

TEST(MathMatrix, StorageAndAccess) {
    Matrix4x4 m;
    m(1, 3) = 7;  // row 1, column 3: column-major index 13
    EXPECT_EQ(m.m[13], 7);
    EXPECT_EQ(m.GetColumn(3), Vector4(0, 7, 0, 0));
    EXPECT_EQ(m.GetRow(1), Vector4(0, 0, 0, 7));
    m.SetColumn(0, {1, 2, 3, 4});
    EXPECT_EQ(m(2, 0), 3);
    // Entry (0, 2) of the transpose is entry (2, 0) of m, the 3 set through column 0.
    EXPECT_EQ(m.transpose()(0, 2), 3);
    EXPECT_EQ(Matrix4x4::identity * m, m);
}

TEST(MathMatrix, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    // Scale makes (0, 0, 4), the 90 degree yaw turns it to (4, 0, 0), and translation gives (14,
    // 0, 0). MultiplyVector below leaves out the translation and stops at (4, 0, 0).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {14, 0, 0}, 1e-5f);
    ExpectNear(m.MultiplyPoint3x4({1, 1, 0}), {10, 3, -2}, 1e-5f);
    ExpectNear(m.MultiplyVector({0, 0, 1}), {4, 0, 0}, 1e-5f);
    ExpectNear(m.MultiplyPoint({0, 0, 1}), {14, 0, 0}, 1e-5f);
    // Rotation and translation do not change the determinant, so it is the product of the scales,
    // 2 * 3 * 4.
    EXPECT_NEAR(m.determinant(), 24, 1e-4f);
}

TEST(MathMatrix, InverseRoundTrips) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, -45, 60), {0.5f, 2, 3});
    ExpectNearIdentity(trs * trs.inverse(), 1e-5f);
    ExpectNearIdentity(trs.inverse() * trs, 1e-5f);
    const Vector3 p(4, 5, -6);
    ExpectNear(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);

    // A general (projective) matrix.
    Matrix4x4 g;
    // The values go in column by column, so the bottom row is (3, 2, 1, 4). It is not (0, 0, 0,
    // 1), so an inverse that assumes an affine matrix would fail here.
    const float values[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 1, 0, 2, 4};
    for (int i = 0; i < 16; ++i)
        g.m[i] = values[i];
    ExpectNearIdentity(g * g.inverse(), 1e-5f);
    EXPECT_NEAR(g.inverse().determinant(), 1.0f / g.determinant(), 1e-5f);

    // A zero row makes the determinant 0; the inverse is then the zero matrix, not infinities or
    // NaN.
    Matrix4x4 singular = Matrix4x4::identity;
    singular.SetRow(2, {0, 0, 0, 0});
    EXPECT_EQ(singular.determinant(), 0);
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero);
}

TEST(MathMatrix, PerspectiveAgainstHandValues) {
    // fov 90, aspect 2, near 1, far 3: f = 1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 3);
    // Written by rows. The depth entries are -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) =
    // -3; the -1 in the last row makes w = -z.
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(p(r, c), expected[r][c], 1e-6f) << r << "," << c;
    }
    // Near plane to -1, far plane to +1; the near plane's right edge at x = near * tan(45) * aspect.
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-6f);
    // z = -2 * -3 - 3 = 3 and w = 3, so the divide gives 1.
    ExpectNear(p.MultiplyPoint({0, 0, -3}), {0, 0, 1}, 1e-6f);
    ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-6f);
    // fov 60: f = 1 / tan(30) = sqrt(3).
    EXPECT_NEAR(Matrix4x4::Perspective(60, 1, 0.3f, 1000)(1, 1), 1.7320508f, 1e-6f);
}

TEST(MathMatrix, OrthoAgainstHandValues) {
    // Depth scale is -2 / (10.5 - 0.5) = -0.2 and offset -(10.5 + 0.5) / 10 = -1.1, so z = -0.5
    // maps to 0.1 - 1.1 = -1.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_NEAR(o(0, 0), 0.5f, 1e-7f);
    EXPECT_NEAR(o(1, 1), 1.0f, 1e-7f);
    EXPECT_NEAR(o(2, 2), -0.2f, 1e-7f);
    EXPECT_NEAR(o(2, 3), -1.1f, 1e-6f);
    EXPECT_EQ(o(3, 3), 1.0f);
    ExpectNear(o.MultiplyPoint({2, 1, -0.5f}), {1, 1, -1}, 1e-6f);
    ExpectNear(o.MultiplyPoint({-2, -1, -10.5f}), {-1, -1, 1}, 1e-6f);
    // Off-centre: the box [0, 4] x [0, 2] maps to [-1, 1]^2.
    const Matrix4x4 off = Matrix4x4::Ortho(0, 4, 0, 2, -1, 1);
    // The offset is -(right + left) / (right - left) = -4 / 4.
    EXPECT_EQ(off(0, 3), -1.0f);
    EXPECT_EQ(off(1, 3), -1.0f);
    ExpectNear(off.MultiplyPoint({4, 2, 0}), {1, 1, 0}, 1e-6f);
}
