#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// The click sound of a clickable object, as the script behaviour bridge plays it.
class SoundID : public engine::Component {
  public:
    int32_t soundID = 201;
};
