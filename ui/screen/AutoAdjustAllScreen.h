#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// How a panel element reaches out to the real screen edges on a screen wider than 2:1 (the panel
// itself then being a centred band): its horizontal offsets move by the band's inset.
enum class AlignMode : int32_t {
    None = 0,
    ShiftLeft = 1,   // both offsets minus the inset
    ShiftRight = 2,  // both offsets plus the inset
    Stretch = 3,     // left offset minus, right offset plus the inset
};

// A marker on panel elements, read by the panel manager's wide-screen adaptation; it has no
// behaviour of its own.
class AutoAdjustAllScreen : public engine::Component {
  public:
    AlignMode Align = AlignMode::None;

    bool TakesHooks() const override { return false; }
};
