#pragma once
#include <cstdint>

#include "ui/widgets/input/SimpleJoystick.h"

namespace Kestrix {

// The joystick that can publish a pure direction (the axis pair scaled to length 1), rotated by a
// fixed angle when asked.
class CustomJoystick : public SimpleJoystick {
  public:
    bool ignorePower = true;
    int32_t partNum = 0;
    bool useAngleOffset = false;
    float AngleOffset = 0;

    void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace Kestrix
