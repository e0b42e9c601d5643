/*
 * Does component-wise arithmetic on four floats held by value, with w treated exactly like x, y
 * and z. The compound assignments hold the arithmetic, and the binary operators and interpolation
 * build on them. Normalising and stepping towards a target go to the templates in VectorMath.h,
 * which rely on the operators and magnitudes given here.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorMath.h"

namespace engine {

// A 4D vector of 32-bit floats (homogeneous points, matrix rows and columns). Equality is
// approximate: squared distance below Mathf::VectorEqualSqrDistance.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    // Only declared here, as Vector4 is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Vector4 zero, one;

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The unit vector in this direction; zero when the length is at most 1e-5.
    Vector4 normalized() const { return detail::Normalized(*this); }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(Vector4 o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(Vector4 o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
    // The left operand arrives by value, so the compound assignment changes a copy and the
    // caller's vector stays as it was.
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return a += b; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return a -= b; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return a *= s; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return a *= s; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return a /= s; }
    // Not transitive, so unfit for hash keys or sorted lookups; a NaN in either operand makes it
    // false.
    friend bool operator==(Vector4 a, Vector4 b) {
        return (a - b).sqrMagnitude() < Mathf::VectorEqualSqrDistance;
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // fmin returns the other number when one component is NaN, so a NaN survives only where both
    // sides have it.
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    // Moves by at most maxDelta along the straight line; reaches target when it is that close.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDelta) {
        return detail::MoveTowards(current, target, maxDelta);
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
