#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Debug lines and spheres, recorded per runtime (nothing is drawn): each lives from its call for
// `duration` seconds of game time (0: through the current frame's render), read with Lines() and
// Spheres().
class DebugDraw {
  public:
    struct Line {
        Vector3 start, end;
        Color color;
        double until;
        bool depthTest;
    };
    struct Sphere {
        Vector3 center;
        float radius;
        Color color;
        double until;
    };

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white,
                         float duration = 0, bool depthTest = true);
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white,
                        float duration = 0, bool depthTest = true);
    static void DrawWireSphere(const Vector3& center, float radius, const Color& color = Color::white,
                               float duration = 0);
    // What is alive now.
    static std::vector<Line> Lines();
    static std::vector<Sphere> Spheres();
};

}  // namespace engine
