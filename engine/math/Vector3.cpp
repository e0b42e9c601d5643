#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/SmoothDamp.h"

namespace engine {

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const double lengthA = a.magnitude();
    const double lengthB = b.magnitude();
    if (lengthA < 1e-6 || lengthB < 1e-6) return LerpUnclamped(a, b, t);

    const double ax = a.x / lengthA, ay = a.y / lengthA, az = a.z / lengthA;
    const double bx = b.x / lengthB, by = b.y / lengthB, bz = b.z / lengthB;
    // The turning axis k = a x b (unit); the angle from atan2 stays accurate near 0 and 180 degrees.
    double kx = ay * bz - az * by, ky = az * bx - ax * bz, kz = ax * by - ay * bx;
    const double sinAngle = std::sqrt(kx * kx + ky * ky + kz * kz);
    const double cosAngle = ax * bx + ay * by + az * bz;
    const double angle = std::atan2(sinAngle, cosAngle);
    if (angle < 1e-7) return LerpUnclamped(a, b, t);
    if (sinAngle < 1e-7) {
        // Opposite directions: any axis perpendicular to a will do; take one from the axis a is
        // least aligned with.
        const Vector3 helper = std::fabs(ax) < 0.9 ? right : up;
        const Vector3 perpendicular = Cross(Vector3(float(ax), float(ay), float(az)), helper).normalized();
        kx = perpendicular.x, ky = perpendicular.y, kz = perpendicular.z;
    } else {
        kx /= sinAngle, ky /= sinAngle, kz /= sinAngle;
    }
    // Rodrigues' rotation of a about k (k is perpendicular to a).
    const double turn = angle * t;
    const double c = std::cos(turn), s = std::sin(turn);
    const double length = lengthA + (lengthB - lengthA) * t;
    const double dx = ax * c + (ky * az - kz * ay) * s;
    const double dy = ay * c + (kz * ax - kx * az) * s;
    const double dz = az * c + (kx * ay - ky * ax) * s;
    return {float(dx * length), float(dy * length), float(dz * length)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime, &Vector3::Dot);
}

}  // namespace engine
