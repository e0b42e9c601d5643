/*
 * Builds transform and projection matrices, inverts them and applies them to points, directions
 * and other matrices. The builders start from an all-zero matrix and write just the elements that
 * differ from zero. The determinant and the inverse share one set of 2x2 minors computed in double
 * precision, while products and point transforms stay in single precision. Nothing here modifies
 * its operands; each result is a new value.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

#include "engine/math/RotationMatrix.h"

namespace engine {

// Scale multiplies whole columns of the rotation, so it acts on the input axes before they are
// turned. Scaling rows instead would stretch along the rotated axes.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto matrix = detail::RotationMatrix::FromQuaternion(rotation);
    const auto& r = matrix.m;
    const float s[3] = {scale.x, scale.y, scale.z};
    Matrix4x4 out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            out(row, col) = float(r[row][col] * s[col]);
    }
    out(0, 3) = position.x;
    out(1, 3) = position.y;
    out(2, 3) = position.z;
    out(3, 3) = 1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Dividing by 360 rather than 180 converts to radians and halves the angle at once: 90 degrees
    // gives tan(45 degrees) = 1, so f = 1.
    const double f = 1.0 / std::tan(double(fovDegrees) * std::numbers::pi / 360.0);
    // Negative when zFar exceeds zNear. With near 1 and far 3 it is -2, so the z row becomes (-2,
    // -3): z = -1 gives -1 with w = 1, and z = -3 gives 3 with w = 3, which divide to -1 and +1.
    const double depth = double(zNear) - double(zFar);
    Matrix4x4 out;
    out(0, 0) = float(f / aspect);
    out(1, 1) = float(f);
    out(2, 2) = float((double(zFar) + zNear) / depth);
    out(2, 3) = float(2.0 * zFar * zNear / depth);
    // Copies -z into w, so the later divide by w shrinks things with distance in front of the
    // viewer.
    out(3, 2) = -1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Opposite bounds must differ, since each extent is a divisor. With left 0 and right 10, x is
    // scaled by 0.2 and shifted by -1, taking 0 to -1 and 10 to +1.
    const double w = double(right) - left, h = double(top) - bottom, d = double(zFar) - zNear;
    Matrix4x4 out;
    out(0, 0) = float(2.0 / w);
    out(1, 1) = float(2.0 / h);
    out(2, 2) = float(-2.0 / d);
    out(0, 3) = float(-(double(right) + left) / w);
    out(1, 3) = float(-(double(top) + bottom) / h);
    out(2, 3) = float(-(double(zFar) + zNear) / d);
    out(3, 3) = 1.0f;
    return out;
}

namespace {

// The 2x2 minors of rows 0-1 (s) and rows 2-3 (c) give the determinant and the adjugate (Laplace
// expansion by complementary minors), in double precision.
struct Expansion {
    // Both arrays list column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i]
    // cover complementary columns. The signs in det and in the inverse depend on this order.
    double s[6], c[6], det;

    explicit Expansion(const Matrix4x4& a) {
        auto e = [&](int r, int col) { return double(a(r, col)); };
        s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
        det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float Matrix4x4::determinant() const {
    return float(Expansion(*this).det);
}

Matrix4x4 Matrix4x4::inverse() const {
    const Expansion x(*this);
    // The test is exact, so a nearly singular matrix is still inverted and can give very large
    // elements. It has to come before the reciprocal.
    if (x.det == 0.0) return zero;
    const double k = 1.0 / x.det;
    const double* s = x.s;
    const double* c = x.c;
    auto e = [&](int r, int col) { return double((*this)(r, col)); };
    Matrix4x4 out;
    // Result columns 0 and 1 use the minors of the lower rows, columns 2 and 3 those of the upper
    // rows. For a diagonal of (2, 1, 1, 1), c[5] = 1 and det = 2, so this element is 1 * 1 * 0.5 =
    // 0.5.
    out(0, 0) = float((e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * k);
    out(0, 1) = float((-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * k);
    out(0, 2) = float((e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * k);
    out(0, 3) = float((-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * k);
    out(1, 0) = float((-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * k);
    out(1, 1) = float((e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * k);
    out(1, 2) = float((-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * k);
    out(1, 3) = float((e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * k);
    out(2, 0) = float((e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * k);
    out(2, 1) = float((-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * k);
    out(2, 2) = float((e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * k);
    out(2, 3) = float((-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * k);
    out(3, 0) = float((-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * k);
    out(3, 1) = float((e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * k);
    out(3, 2) = float((-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * k);
    out(3, 3) = float((e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * k);
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            out(row, col) = (*this)(col, row);
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // For an affine matrix w is 1 and the divide changes nothing. A w of 0 yields infinities or
    // NaN, so callers must expect non-finite results there.
    const float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + Vector3((*this)(0, 3), (*this)(1, 3), (*this)(2, 3));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Applying the product to a vector applies b first, then a. Writing to a separate matrix keeps an
// assignment such as m = m * n correct.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            out(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return out;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Exact float comparison with no tolerance: 0 equals -0, and a matrix holding a NaN is not
        // equal even to itself.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
