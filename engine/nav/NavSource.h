#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// Geometry a scene's navigation mesh is built from: a box of `size` around `center` in its
// object's space, walkable on what faces up within the slope limit, of area `area` (0–15, the bit
// that area masks test), or solid and never walked on (area −1: an obstacle). It does nothing at
// run time; the packer reads it.
class NavSource : public Component {
  public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    int area = 0;
};

}  // namespace engine
