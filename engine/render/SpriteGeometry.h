#pragma once
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Sprite;

// What drawing needs of a sprite (the asset Sprite): its UVs on its texture page (v from the
// bottom), its nine-slice border and its bounds in world units. UV rectangles are (xMin, yMin,
// xMax, yMax); a sprite without a texture gives the unit square.
struct SpriteGeometry {
    // The sprite's rect on its page.
    static Vector4 OuterUV(const Sprite& sprite);
    // The rect inside the border.
    static Vector4 InnerUV(const Sprite& sprite);
    // The smallest size that keeps the border: (left + right, bottom + top) in pixels.
    static Vector2 MinSize(const Sprite& sprite);
    // The mesh UVs of the full-rect mesh: lower left, upper left, upper right, lower right.
    static std::array<Vector2, 4> MeshUVs(const Sprite& sprite);
    // Size rect / pixels per unit, centred on the pivot.
    static Bounds LocalBounds(const Sprite& sprite);
};

}  // namespace engine
