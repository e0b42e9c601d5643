#pragma once
#include "engine/world/Component.h"

// Fits its object's camera once, as it comes into being: on a screen narrower than the design
// aspect the field of view widens; on one as wide or wider the viewport narrows to the design
// aspect and is centred.
class AdjustSplitCamera : public engine::Component {
  public:
    float DefaultWidth = 1334;
    float DefaultHeight = 750;
    bool adjusted = false;

    void OnCreate() override { Adjust(); }
    void Adjust();
};
