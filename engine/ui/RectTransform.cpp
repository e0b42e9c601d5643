/*
 * Keeps a rectangle in step with its parent's. The position lives in the base transform's local
 * position, while rect_ caches only the extent around the pivot. Setters that affect the extent go
 * through SetPlacement, which moves the pivot and then calls Refresh; plain moves stop at MoveTo.
 * When rect_ changes, Refresh tells the object's components and then hands the old and new rects
 * to its child rects, which re-place themselves and refresh in turn. A change thus runs down the
 * tree, ending at rects that come out the same.
 */
#include "engine/ui/RectTransform.h"

#include "engine/base/ClassCast.h"
#include "engine/base/ShortList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// Exact comparison, so a setter skips its work only when nothing differs at all.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(Parent());
}

Rect RectTransform::ParentLocalRect() const {
    RectTransform* p = ParentRect();
    return p ? p->rect_ : Rect();
}

// The point the anchored position is measured from. For a parent x range of -50 to 50, anchors 0
// and 0.5 and pivot 0.5 give -50 + 100 * 0.25 = -25.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Amin + (Amax - Amin) * pivot, per axis.
    return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& p = LocalPosition();
    return Vector2(p.x, p.y) - AnchorReference(ParentLocalRect());
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, LocalPosition().z};
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::MoveTo(Vector2 xy) {
    const Vector3& p = LocalPosition();
    if (p.x != xy.x || p.y != xy.y) SetLocalPosition({xy.x, xy.y, p.z});
}

// The setters pass AnchoredPosition() as an argument, so it is read while the old anchors and
// pivot still stand. The new ones must be stored before MoveTo, because AnchorReference reads
// them.
void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                 Vector2 sizeDelta, Vector2 pivot) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    pivot_ = pivot;
    MoveTo(AnchorReference(ParentLocalRect()) + anchoredPosition);
    Refresh();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Same(v, anchorMin_)) SetPlacement(v, anchorMax_, AnchoredPosition(), sizeDelta_, pivot_);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Same(v, anchorMax_)) SetPlacement(anchorMin_, v, AnchoredPosition(), sizeDelta_, pivot_);
}

void RectTransform::SetPivot(Vector2 v) {
    if (!Same(v, pivot_)) SetPlacement(anchorMin_, anchorMax_, AnchoredPosition(), sizeDelta_, v);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Same(v, sizeDelta_)) SetPlacement(anchorMin_, anchorMax_, AnchoredPosition(), v, pivot_);
}

// No Refresh is needed: rect_ is relative to the pivot, so moving the pivot leaves it as it was.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    MoveTo(AnchorReference(ParentLocalRect()) + v);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector2 xy = AnchorReference(ParentLocalRect()) + Vector2(v.x, v.y);
    const Vector3& p = LocalPosition();
    if (p.x != xy.x || p.y != xy.y || p.z != v.z) SetLocalPosition({xy.x, xy.y, v.z});
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The lower-left corner moves; the upper-right one stays.
    Vector2 d = v - OffsetMin();
    // With pivot 0.5, anchored position 0 and size delta 100, the offsets are -50 and 50. Setting
    // the minimum to -30 gives d = 20, anchored position 10 and size delta 80: the offsets become
    // -30 and 50.
    SetPlacement(anchorMin_, anchorMax_, AnchoredPosition() + Vector2::Scale(d, Vector2::one - pivot_),
                 sizeDelta_ - d, pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - OffsetMax();
    // The mirror case: growth d moves the pivot by only its own share, so the lower-left corner
    // stays.
    SetPlacement(anchorMin_, anchorMax_, AnchoredPosition() + Vector2::Scale(d, pivot_), sizeDelta_ + d,
                 pivot_);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const Rect& r = rect_;
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

// In a parent 200 wide with anchors 0 and 0.5, a size of 150 needs a size delta of 150 - 100 = 50.
// The rect grows or shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentLocalRect();
    Vector2 sizeDelta = sizeDelta_;
    if (i == 0)
        sizeDelta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, sizeDelta = sizeDelta_;
    Vector2 anchored = AnchoredPosition();
    // These references pick one axis of the local copies; the other axis passes through unchanged.
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    float& sd = vertical ? sizeDelta.y : sizeDelta.x;
    float& ap = vertical ? anchored.y : anchored.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    // Equal anchors take nothing from the parent's size, so the size delta is the size itself.
    aMin = aMax = anchor;
    sd = size;
    // Right edge, inset 10, size 40, pivot 0.25: -10 - 30 = -40, and the rect's right side lies 30
    // further, 10 inside the parent.
    ap = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    SetPlacement(anchorMin, anchorMax, anchored, sizeDelta, pivot_);
}

void RectTransform::Refresh() {
    const Rect parent = ParentLocalRect();
    const Vector2 size(parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    const Rect next(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    // Also what ends the walk down the tree.
    if (next == rect_) return;
    const Rect old = rect_;
    // Stored before anyone is told, so handlers and children read the new rect.
    rect_ = next;
    // Where the rect's graphics are hit; they changed within their canvas, whatever moves around.
    const Transform* outer = SetChangeOrigin(nullptr);
    OnPlacementChanged();
    SetChangeOrigin(outer);
    // A pivot change can shift the rect without resizing it. The components then hear no size
    // change, but the children still follow, since their anchors are measured from its corner.
    if (old.width != next.width || old.height != next.height)
        ui_detail::Send(Owner(), &UiBehaviour::OnRectSizeChanged, "rect size changed");
    // A copy: a handler of the size change may reparent children.
    const ShortList<Transform*, 32> children(Children().begin(), Children().end());
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* r = ClassCast<RectTransform>(children[i]); r && !r->IsDestroyed())
            r->ParentRectChanged(old, rect_);
}

// The parent already holds its new rect, so AnchoredPosition() would give a wrong answer here; the
// old rect has to be passed in. If the parent's right edge goes from 50 to 100, a child anchored
// there at local x 40 has anchored x -10 and moves to 90.
void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    const Vector3& p = LocalPosition();
    const Vector2 anchored = Vector2(p.x, p.y) - AnchorReference(oldParent);
    MoveTo(AnchorReference(newParent) + anchored);
    Refresh();
}

// The local position is left alone, so under a new parent the anchored position may read
// differently. Descendants are told even when the rect stays the same.
void RectTransform::OnParentChanged() {
    Refresh();
    ui_detail::SendToDescendants(Owner(), &UiBehaviour::OnCanvasHierarchyChanged, "canvas hierarchy changed");
}

void RectTransform::OnPlacementChanged() {
    for (auto& c : Owner().Components()) {
        if (c.get() == this) continue;  // the transform itself is neither
        if (auto* g = ClassCast<Graphic>(c.get()))
            g->PlacementChanged();
        else if (auto* mask = ClassCast<RectMask>(c.get()))
            mask->MarkClipDirty();
    }
}

void RectTransform::OnChildrenChanged() {
    ui_detail::DrawOrderChanged(*this);
}

}  // namespace engine
