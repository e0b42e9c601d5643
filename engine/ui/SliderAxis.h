#pragma once
#include "engine/math/Vector2.h"

namespace engine::ui_detail {

// One axis of a 2D vector (0 x, 1 y).
inline float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The axis and sense of a control's direction (left to right, right to left, bottom to top, top to
// bottom, numbered so in both controls that move along one).
template <class Direction>
int AxisOf(Direction d) {
    return static_cast<int>(d) < 2 ? 0 : 1;
}
template <class Direction>
bool ReversedOf(Direction d) {
    return static_cast<int>(d) == 1 || static_cast<int>(d) == 3;
}

}  // namespace engine::ui_detail
