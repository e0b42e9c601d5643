#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// Demo content: gives the mesh filter of its object a flat grid of size x size squares in the
// local x-z plane (the water demo's surface), when it is created. Scenes cannot name meshes.
class WaterGrid : public engine::Component {
  public:
    int32_t size = 20;
    float cell = 0.25f;
    void OnCreate() override;
};
