#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/RotationMatrix.h"

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Double-precision working copy: the float rotations are stored, the arithmetic is not.
struct Q {
    double x, y, z, w;

    static Q From(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    Quaternion ToFloat() const { return {float(x), float(y), float(z), float(w)}; }
    double Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    Q Scaled(double s) const { return {x * s, y * s, z * s, w * s}; }
    Q Normalized() const {
        const double n = Norm();
        return n > 0.0 ? Scaled(1.0 / n) : Q{0, 0, 0, 1};
    }
    friend Q operator*(const Q& a, const Q& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Q operator+(const Q& a, const Q& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    static double Dot(const Q& a, const Q& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

Q AxisRotation(double ax, double ay, double az, double radians) {
    const double s = std::sin(radians * 0.5);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

// Degrees wrapped into [0, 360) as a float, without -0 and without 360 from rounding.
float WrapDegrees(double radians) {
    double d = std::fmod(radians * kRadToDeg, 360.0);
    if (d < 0.0) d += 360.0;
    float f = float(d + 0.0);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Q qx = AxisRotation(1, 0, 0, xDegrees * kDegToRad);
    const Q qy = AxisRotation(0, 1, 0, yDegrees * kDegToRad);
    const Q qz = AxisRotation(0, 0, 1, zDegrees * kDegToRad);
    return (qy * qx * qz).ToFloat();
}

Vector3 Quaternion::eulerAngles() const {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, column 2 = cos x * (sin y, ., cos y), row 1 =
    // cos x * (sin z, cos z, .).
    const auto rotation = detail::RotationMatrix::FromQuaternion(*this);
    const auto& m = rotation.m;
    const double cosX = std::hypot(m[0][2], m[2][2]);
    const double ex = std::atan2(-m[1][2], cosX);
    double ey;
    if (cosX > 1e-5) {
        ey = std::atan2(m[0][2], m[2][2]);
    } else {
        // At a pole only y - z (x = +90) or y + z (x = -90) shows, in row 0; put it all in y.
        ey = m[1][2] < 0.0 ? std::atan2(m[0][1], m[0][0]) : std::atan2(-m[0][1], m[0][0]);
    }
    // z from what is left after undoing y and x, so that the three angles rebuild this rotation
    // exactly even where y is poorly conditioned near the poles.
    const double sy = std::sin(ey), cy = std::cos(ey), sx = std::sin(ex), cx = std::cos(ex);
    const double r00 = cy * m[0][0] - sy * m[2][0];
    const double r10 = cx * m[1][0] + sx * (sy * m[0][0] + cy * m[2][0]);
    const double ez = std::atan2(r10, r00);
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    return AxisRotation(n.x, n.y, n.z, angleDegrees * kDegToRad).ToFloat();
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Q q = Q::From(*this).Normalized();
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDegrees = float(2.0 * std::atan2(s, q.w) * kRadToDeg);
    if (s < 1e-9) {
        axis = Vector3::right;
    } else {
        axis = Vector3(float(q.x / s), float(q.y / s), float(q.z / s));
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    double fx = forward.x, fy = forward.y, fz = forward.z;
    const double fn = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (fn <= Mathf::NormalizeMinLength) return identity;
    fx /= fn, fy /= fn, fz /= fn;
    // right = up x forward, up' = forward x right (left-handed: Cross(up, forward) = right).
    double rx = up.y * fz - up.z * fy, ry = up.z * fx - up.x * fz, rz = up.x * fy - up.y * fx;
    const double rn = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (rn < 1e-6) return FromToRotation(Vector3::forward, forward);
    rx /= rn, ry /= rn, rz /= rn;
    const double ux = fy * rz - fz * ry, uy = fz * rx - fx * rz, uz = fx * ry - fy * rx;
    const detail::RotationMatrix r{{{rx, ux, fx}, {ry, uy, fy}, {rz, uz, fz}}};
    return r.ToQuaternion();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const double la = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double lb = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (la < 1e-12 || lb < 1e-12) return identity;
    const double ax = from.x / la, ay = from.y / la, az = from.z / la;
    const double bx = to.x / lb, by = to.y / lb, bz = to.z / lb;
    const double d = ax * bx + ay * by + az * bz;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    if (1.0 + d < 1e-12) {
        // Opposite: half a turn about an axis perpendicular to from.
        double px = cx, py = cy, pz = cz;
        double pn = std::sqrt(px * px + py * py + pz * pz);
        if (pn < 1e-9) {
            // from x (right or up), whichever is not parallel to from.
            if (std::fabs(ax) < 0.9)
                px = 0, py = az, pz = -ay;
            else
                px = -az, py = 0, pz = ax;
            pn = std::sqrt(px * px + py * py + pz * pz);
        }
        return Q{px / pn, py / pn, pz / pn, 0.0}.ToFloat();
    }
    // (a x b, 1 + a.b) normalised is the rotation by the angle between a and b about a x b.
    return Q{cx, cy, cz, 1.0 + d}.Normalized().ToFloat();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Q qa = Q::From(a).Normalized(), qb = Q::From(b).Normalized();
    // The vector part and w of conj(a) * b; atan2 stays accurate for small angles where acos of
    // the dot product does not.
    const Q rel = Q{-qa.x, -qa.y, -qa.z, qa.w} * qb;
    const double s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    return float(2.0 * std::atan2(s, std::fabs(rel.w)) * kRadToDeg);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const Q qa = Q::From(a).Normalized();
    Q qb = Q::From(b).Normalized();
    double d = Q::Dot(qa, qb);
    if (d < 0.0) qb = qb.Scaled(-1.0), d = -d;
    d = std::min(d, 1.0);
    const double theta = std::acos(d);
    const double s = std::sin(theta);
    if (s < 1e-6) return (qa.Scaled(1.0 - t) + qb.Scaled(t)).Normalized().ToFloat();
    const double wa = std::sin((1.0 - t) * theta) / s;
    const double wb = std::sin(t * theta) / s;
    return (qa.Scaled(wa) + qb.Scaled(wb)).Normalized().ToFloat();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const double tc = std::clamp(t, 0.0f, 1.0f);
    const Q qa = Q::From(a);
    Q qb = Q::From(b);
    if (Q::Dot(qa, qb) < 0.0) qb = qb.Scaled(-1.0);
    return (qa.Scaled(1.0 - tc) + qb.Scaled(tc)).Normalized().ToFloat();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const Q d = Q::From(q);
    const double n2 = Q::Dot(d, d);
    if (n2 == 0.0) return identity;
    return Q{-d.x / n2, -d.y / n2, -d.z / n2, d.w / n2}.ToFloat();
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const Q d = Q::From(q);
    if (d.Norm() < Mathf::Epsilon) return identity;
    return d.Normalized().ToFloat();
}

bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > 0.999999f;
}

}  // namespace engine
