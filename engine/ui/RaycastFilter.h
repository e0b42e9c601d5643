#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component on a graphic's object or above it that may refuse a hit at a screen point (a canvas
// group that does not block raycasts, a mask with a hole). Graphic::HitTest asks every active one.
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
