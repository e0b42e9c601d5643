#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w) of 32-bit floats.
//
// Conventions: left-handed space (x right, y up, z forward). a * b is the rotation that applies b
// first and then a. Euler angles are in degrees and are applied about z, then x, then y, so
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). A positive angle
// about x pitches forward down towards -y, about y turns forward towards +x.
//
// Equality: two rotations are equal when |Dot(a, b)| > 0.999999 (1 - 1e-6). Unit quaternions have
// Dot = cos(half the angle between them), so this holds below roughly 0.16 degrees; q and -q are
// the same rotation and compare equal. The margin is deliberately coarse so that rotations that
// went through float round trips (Euler angles, matrices, slerps) still compare equal. Angle() is
// exact and is what to use for finer questions.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Rotation from Euler angles in degrees (z, then x, then y).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360). x comes out in [0, 90] or [270, 360).
    // At the poles (x = 90 or 270) only y - z (or y + z) is defined; z is then 0.
    Vector3 eulerAngles() const;

    // Rotation by angleDegrees about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // The angle in [0, 360] and unit axis of this rotation; axis is (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    // Identity for a zero forward; when up is parallel to forward, the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // The shortest-arc rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees, in [0, 180], of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Turns from towards to by at most maxDegrees (reaching to when it is that close).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1] in Slerp.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc (not constant speed); t is clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // The inverse rotation (the conjugate, divided by the squared norm); identity for zero.
    static Quaternion Inverse(Quaternion q);
    // q scaled to unit length; identity when its length is (nearly) zero.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v by q.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    friend bool operator==(Quaternion a, Quaternion b);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
