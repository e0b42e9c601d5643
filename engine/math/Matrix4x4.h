#pragma once
#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix of 32-bit floats acting on column vectors (p' = M * p; translation in column 3).
// Storage is column-major: m[col * 4 + row]; element access is (row, col).
//
// Perspective and Ortho build OpenGL-style clip matrices: view space looks down -z, and clip z
// runs from -w at the near plane to +w at the far plane. A camera in the engine's left-handed
// world (looking down +z) flips z in its world-to-view matrix before these apply.
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    void SetColumn(int col, Vector4 v) {
        (*this)(0, col) = v.x, (*this)(1, col) = v.y, (*this)(2, col) = v.z, (*this)(3, col) = v.w;
    }
    void SetRow(int row, Vector4 v) {
        (*this)(row, 0) = v.x, (*this)(row, 1) = v.y, (*this)(row, 2) = v.z, (*this)(row, 3) = v.w;
    }

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Vertical field of view in degrees; aspect = width / height.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float determinant() const;
    // The general inverse; the zero matrix when this one is singular (determinant 0).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    // Full projective transform of a point: divides by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point: the bottom row is taken to be (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // A direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity = [] {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}();

}  // namespace engine
