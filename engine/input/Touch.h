#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are pixels from the bottom left of the screen;
// the delta is the movement since the previous frame. A touch that ended or was cancelled is
// listed in that frame and gone in the next.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    bool Active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
