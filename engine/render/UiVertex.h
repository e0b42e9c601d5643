#pragma once
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One vertex of a canvas mesh: what UI graphics build and what the rendering record hands to a
// renderer. Positions are in the graphic's local space.
struct UiVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;

    // The template vertex graphics start from: normal (0, 0, -1), tangent (1, 0, 0, -1), white.
    static constexpr UiVertex Simple() { return {}; }
};

// A built canvas mesh: vertices and a triangle list of indices into them.
struct CanvasMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
