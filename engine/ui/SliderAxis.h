#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/Slider.h"

namespace engine::ui_detail {

// One axis of a 2D vector (0 x, 1 y).
inline float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The axis and sense of a bar's direction.
inline int AxisOf(BarDirection d) {
    return d == BarDirection::LeftToRight || d == BarDirection::RightToLeft ? 0 : 1;
}
inline bool ReversedOf(BarDirection d) {
    return d == BarDirection::RightToLeft || d == BarDirection::TopToBottom;
}

}  // namespace engine::ui_detail
