#pragma once
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace engine {

// How a tween moves a value of type T between its ends: a straight line (unclamped, so back and
// elastic eases overshoot), a spherical path for rotations.
template <class T>
T TweenInterpolate(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <>
inline Quaternion TweenInterpolate(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::SlerpUnclamped(from, to, t);
}
template <>
inline Color TweenInterpolate(const Color& from, const Color& to, float t) {
    return Color::LerpUnclamped(from, to, t);
}
// Byte colours move as colours and are rounded (and clamped) to bytes at each step.
template <>
inline Color32 TweenInterpolate(const Color32& from, const Color32& to, float t) {
    return Color32(Color::LerpUnclamped(from.ToColor(), to.ToColor(), t));
}
// Whole numbers are rounded to the nearest at each step.
template <>
inline int TweenInterpolate(const int& from, const int& to, float t) {
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t));
}
template <>
inline Rect TweenInterpolate(const Rect& from, const Rect& to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            from.width + (to.width - from.width) * t, from.height + (to.height - from.height) * t};
}

// The two ends of a tween of a registered property; a property's move function reads them.
template <class T>
struct TweenEnds {
    T from{};
    T to{};
};

}  // namespace engine
