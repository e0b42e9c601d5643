/*
 * Draws a rectangle with a hole that follows a target and decides whether a touch hits it.
 * SetTarget and OnUpdate lead to RefreshHole, which computes the corners; SetHole stores them and
 * marks the graphic dirty, and BuildMesh later reads them. Touch tests use the target itself, not
 * the stored corners.
 */
#include "ui/widgets/HollowOutMask.h"

#include "engine/ui/RectUtility.h"
#include "engine/ui/VertexList.h"

using namespace engine;

namespace {
bool IsZero(Vector2 v) {
    return v.x == 0 && v.y == 0;
}
}  // namespace

void HollowOutMask::SetTarget(RectTransform* target) {
    m_bAutoRefresh = target != nullptr;
    m_Target.Reset(target);
    RefreshHole();
}

void HollowOutMask::OnUpdate() {
    RectTransform* target = m_Target.Get();
    // The flag is cleared below, so one reported change gives one refresh; other readers of the
    // target's flag then see it cleared too.
    if (!m_bAutoRefresh || !target || !target->hasChanged) return;
    target->hasChanged = false;
    RefreshHole();
}

void HollowOutMask::RefreshHole() {
    RectTransform* target = m_Target.Get();
    const Vector3& scale = target ? target->LocalScale() : Vector3();
    // A target scaled to zero on all three axes counts as no target.
    if (!target || (scale.x == 0 && scale.y == 0 && scale.z == 0)) {
        SetHole(Vector2(), Vector2());
        MarkAllDirty();
        return;
    }
    // The target's rect moved by its local position, taken to be in the mask's own space.
    const Vector2 p(target->LocalPosition().x, target->LocalPosition().y);
    // With the target at (10, 20) and a local rect from (-5, -5) to (5, 5), the hole runs from (5,
    // 15) to (15, 25).
    SetHole(p + target->LocalRect().min(), p + target->LocalRect().max());
}

void HollowOutMask::SetHole(Vector2 min, Vector2 max) {
    if (min == _holeMin && max == _holeMax) return;
    _holeMin = min;
    _holeMax = max;
    MarkAllDirty();
}

void HollowOutMask::BuildMesh(VertexList& vertices) {
    // Both corners at the origin mean no hole, so the ordinary full graphic is built.
    if (IsZero(_holeMin) && IsZero(_holeMax)) return Graphic::BuildMesh(vertices);
    const RectTransform* own = GetRectTransform();
    const Vector2 size = own ? own->Size() : Vector2();
    const Vector2 pivot = own ? own->Pivot() : Vector2();
    const float w = size.x, h = size.y, px = pivot.x, py = pivot.y;
    const Color32 c(color_);
    vertices.Clear();
    // Vertices 0 to 3 are the outer corners, clockwise from top left, and 4 to 7 the hole's
    // corners in the same order; the triangle indices below rely on this. A 100 by 50 rect with
    // pivot (0.5, 0.5) starts at (-50, 25).
    for (Vector2 v :
         {Vector2(-px * w, (1 - py) * h), Vector2((1 - px) * w, (1 - py) * h), Vector2((1 - px) * w, -py * h),
          Vector2(-px * w, -py * h), Vector2(_holeMin.x, _holeMax.y), Vector2(_holeMax.x, _holeMax.y),
          Vector2(_holeMax.x, _holeMin.y), Vector2(_holeMin.x, _holeMin.y)})
        vertices.AddVertex(Vector3(v.x, v.y, 0), c, Vector2());
    // A frame around the hole, nothing inside it.
    for (auto [a, b, t] :
         {std::tuple{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6}, {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}})
        vertices.AddTriangle(a, b, t);
}

bool HollowOutMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsHollowEvent) return true;
    const RectTransform* target = m_Target.Get();
    if (!target) return true;
    return !RectUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}
