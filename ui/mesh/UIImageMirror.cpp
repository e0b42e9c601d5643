/*
 * Rewrites the mesh of a simple image so that it covers half or a quarter of its rectangle, then
 * adds reflected vertices and triangles for the rest. ModifyMesh squeezes first and reflects
 * second, because the copies take over the squeezed positions. SetNativeSize leaves the mesh
 * alone: it doubles the rectangle along the mirrored axes and marks the vertices dirty.
 */
#include "ui/mesh/UIImageMirror.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexList.h"
#include "engine/world/SceneObject.h"

namespace {

// Appends a copy of vertex i with its position on one axis reflected about twice-centre a.
void Mirror(engine::VertexList& v, int i, bool alongX, float a) {
    engine::UiVertex copy = v.Get(i);
    if (alongX)
        copy.position.x = a - copy.position.x;
    else
        copy.position.y = a - copy.position.y;
    // The copy goes to the end, so on a four-vertex mesh the first call makes vertex 4; the
    // triangle indices in ModifyMesh count on that order.
    v.AddVertex(copy);
}

}  // namespace

engine::RectTransform* UIImageMirror::RectTrans() {
    if (!rect_) rect_.Reset(GetRectTransform());
    return rect_.Get();
}

void UIImageMirror::ModifyMesh(engine::VertexList& v) {
    if (!IsActiveAndEnabled()) return;
    auto* image = dynamic_cast<engine::Image*>(TargetGraphic());
    if (!image || image->GetType() != engine::Image::Type::Simple) return;
    const int d = static_cast<int>(_direction);
    // An unknown number leaves before a vertex is touched; the squeeze flags below would treat 3
    // like Quarter.
    if (d < 0 || d > 2) return;
    const engine::Rect r = image->PixelAdjustedRect();
    const bool squeezeX = _direction != MirrorDirection::Vertical;
    const bool squeezeY = _direction != MirrorDirection::Horizontal;
    for (int i = 0; i < v.Count(); ++i) {
        engine::UiVertex vertex = v.Get(i);
        // Halves the distance to the left edge: with xMin -50 and xMax 50, a vertex at 50 moves to
        // 0 and one at -50 stays.
        if (squeezeX) vertex.position.x = (vertex.position.x + r.xMin()) * 0.5f;
        if (squeezeY) vertex.position.y = (vertex.position.y + r.yMin()) * 0.5f;
        v.Set(i, vertex);
    }
    // The reflections need the simple image's four corners.
    if (v.Count() < 4) return;
    // The sum of two edges is twice the centre: for edges 10 and 110 it is 120, so 10 is reflected
    // to 110.
    const float ax = r.xMin() + r.xMax(), ay = r.yMin() + r.yMax();
    switch (_direction) {
        case MirrorDirection::Horizontal:
            Mirror(v, 0, true, ax);
            Mirror(v, 1, true, ax);
            // Vertices 2 and 3 lie on the centre line and serve both halves.
            v.AddTriangle(2, 4, 3);
            v.AddTriangle(2, 5, 4);
            break;
        case MirrorDirection::Vertical:
            Mirror(v, 0, false, ay);
            Mirror(v, 3, false, ay);
            v.AddTriangle(2, 1, 4);
            v.AddTriangle(2, 4, 5);
            break;
        case MirrorDirection::Quarter:
            Mirror(v, 0, true, ax);
            Mirror(v, 1, true, ax);
            v.AddTriangle(2, 4, 3);
            v.AddTriangle(2, 5, 4);
            Mirror(v, 0, false, ay);
            Mirror(v, 3, false, ay);
            // Vertex 4 is itself a reflected copy, so this comes after the horizontal pass; the
            // result, vertex 8, is corner 0 reflected on both axes.
            Mirror(v, 4, false, ay);
            v.AddTriangle(7, 1, 6);
            v.AddTriangle(7, 2, 1);
            v.AddTriangle(7, 5, 2);
            v.AddTriangle(7, 8, 5);
            break;
    }
}

void UIImageMirror::SetNativeSize() {
    auto* image = dynamic_cast<engine::Image*>(TargetGraphic());
    if (!image) return;
    const auto& sprite = image->ActiveSprite();
    if (!sprite) return;
    const float w = sprite->GetRect().width / image->PixelsPerUnit();
    const float h = sprite->GetRect().height / image->PixelsPerUnit();
    engine::RectTransform* rect = RectTrans();
    if (rect) {
        // With both anchors on one point the size delta is the size itself, not an addition to the
        // parent's extent.
        rect->SetAnchorMax(rect->AnchorMin());
        switch (_direction) {
            case MirrorDirection::Horizontal:
                rect->SetSizeDelta({2 * w, h});
                break;
            case MirrorDirection::Vertical:
                rect->SetSizeDelta({w, 2 * h});
                break;
            case MirrorDirection::Quarter:
                rect->SetSizeDelta({2 * w, 2 * h});
                break;
        }
    }
    image->MarkVerticesDirty();
}
