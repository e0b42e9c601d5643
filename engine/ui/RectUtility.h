#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and rects. Screen points are pixels from the bottom left. With a camera, a screen
// point is the camera's ray through it; without one (an overlay canvas, where world units are
// pixels) it is the line through the world point (x, y, 0) parallel to z.
class RectUtility {
  public:
    // Where that ray or line meets the rect's plane; false when it runs parallel to it (or, with a
    // camera, when the plane is behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& world);
    // The same point in the rect's local space (x, y).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    // Whether the point falls inside the local rect, shrunk by padding (left, bottom, right, top).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera, Vector4 padding = Vector4());
    // A world point on the screen: through the camera, or its x and y without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
