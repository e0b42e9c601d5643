#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/world/Component.h"

// Demo content: gives the mesh filter of its object a flat grid of size x size squares in the
// local x-z plane (the water demo's surface), when it is created, and its renderer a water
// material of that colour. Scenes cannot name meshes or materials. At start the renderers of its
// children that have no material get the same one: a child turned face up that carries a mirror
// hands the surface its reflection so.
class WaterGrid : public engine::Component {
  public:
    int32_t size = 20;
    float cell = 0.25f;
    engine::Color color{0.25f, 0.45f, 0.6f, 1.0f};
    void OnCreate() override;
    void OnStart() override;
};
