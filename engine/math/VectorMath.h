#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

// The algorithms that Vector2, Vector3 and Vector4 share, written once over any vector type with
// +, -, * float, / float, magnitude(), sqrMagnitude() and a static Dot.

template <class V>
V Normalized(const V& v) {
    const float m = v.magnitude();
    return m > Mathf::NormalizeMinLength ? v / m : V{};
}

// Moves by at most maxDelta along the straight line; reaches target when it is that close.
template <class V>
V MoveTowards(const V& current, const V& target, float maxDelta) {
    const V d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

// The unsigned angle in degrees, 0 when either vector is (nearly) zero.
template <class V>
float Angle(const V& from, const V& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

template <class V>
V Reflect(const V& direction, const V& normal) {
    return direction - 2.0f * V::Dot(normal, direction) * normal;
}

}  // namespace engine::detail
