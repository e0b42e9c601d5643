/*
 * Lets the base joystick handle the drag, then, with ignorePower set, replaces its axis pair by a
 * unit vector, so how far the stick is pushed no longer counts.
 */
#include "ui/widgets/input/CustomJoystick.h"

#include <cmath>

#include "engine/world/SceneObject.h"

namespace Kestrix {

void CustomJoystick::OnDrag(engine::PointerEventData& data) {
    if (!Owner().ActiveInHierarchy()) return;
    SimpleJoystick::OnDrag(data);
    if (!ignorePower) return;
    float x = Horizontal(), y = Vertical();
    if (useAngleOffset && AngleOffset != 0) {
        // Degrees to radians; 90 turns (1, 0) into (0, 1).
        const float r = AngleOffset * 0.0174532924f;
        const float rx = x * std::cos(r) - y * std::sin(r);
        const float ry = y * std::cos(r) + x * std::sin(r);
        x = rx;
        y = ry;
    }
    const float length = std::sqrt(x * x + y * y);
    if (length < 0.00001f) {
        x = y = 0;
    } else {
        x /= length;
        y /= length;
    }
    SetAxes(x, y);
}

}  // namespace Kestrix
