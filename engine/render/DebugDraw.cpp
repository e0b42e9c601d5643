/*
 * Records debug lines and spheres in the current render system, each with the clock time at which
 * it ends, and returns copies of those lists. The end time is only stored here; reading does not
 * filter by it.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/RenderSystem.h"
#include "engine/world/Runtime.h"

namespace engine {

namespace {
double Until(float duration) {
    // At time 12 a duration of 2.5 gives 14.5, while zero or a negative one gives 12.
    return Runtime::Current().GetClock().time + (duration > 0 ? double(duration) : 0.0);
}
}  // namespace

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration,
                         bool depthTest) {
    // Until reads the current runtime's clock, so without a runtime the call records nothing.
    if (!Runtime::CurrentOrNull()) return;
    RenderSystem::Current().DebugLines().push_back({start, end, color, Until(duration), depthTest});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration,
                        bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

void DebugDraw::DrawWireSphere(const Vector3& center, float radius, const Color& color, float duration) {
    if (!Runtime::CurrentOrNull()) return;
    RenderSystem::Current().DebugSpheres().push_back({center, radius, color, Until(duration)});
}

std::vector<DebugDraw::Line> DebugDraw::Lines() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->DebugLines() : std::vector<Line>{};
}

std::vector<DebugDraw::Sphere> DebugDraw::Spheres() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->DebugSpheres() : std::vector<Sphere>{};
}

}  // namespace engine
