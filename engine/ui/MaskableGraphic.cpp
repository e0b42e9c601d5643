/*
 * Keeps a graphic registered with the mask that clips it. Enabling, disabling, reparenting, canvas
 * changes and the maskable switch all lead to UpdateMask, which finds the mask again and moves the
 * registration. The mask then reads CanvasRect to decide on culling.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"

namespace engine {

void MaskableGraphic::SetMaskable(bool on) {
    if (on == maskable_) return;
    maskable_ = on;
    UpdateMask();
    MarkMaterialDirty();
}

// Empty without a rect or canvas. A rotated rect gives a larger box: 10 x 10 turned by 45 degrees
// is about 14.1 wide.
Rect MaskableGraphic::CanvasRect() const {
    const RectTransform* r = GetRectTransform();
    Canvas* canvas = GetCanvas();
    if (!r || !canvas) return engine::Rect();
    const Matrix4x4 toCanvas =
        canvas->SortingCanvas()->GetTransform().WorldToLocalMatrix() * r->LocalToWorldMatrix();
    Vector2 lo, hi;
    bool first = true;
    for (const Vector3& c : r->LocalCorners()) {
        const Vector3 p = toCanvas.MultiplyPoint3x4(c);
        // The first corner seeds the bounds, as starting from zero would pull the origin into the
        // box.
        lo = first ? Vector2(p.x, p.y) : Vector2::Min(lo, Vector2(p.x, p.y));
        hi = first ? Vector2(p.x, p.y) : Vector2::Max(hi, Vector2(p.x, p.y));
        first = false;
    }
    return engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void MaskableGraphic::UpdateMask() {
    RectMask* now = nullptr;
    // The search starts at the graphic's own object, so a mask there counts too. An inactive
    // graphic finds none and so leaves its mask.
    if (IsActive() && maskable_ && GetTransform().Parent())
        for (const SceneObject* at = &Owner(); at && !now; at = at->ParentObject())
            for (auto& c : at->Components())
                if (auto* m = dynamic_cast<RectMask*>(c.get()); m && m->IsActive()) {
                    now = m;
                    break;
                }
    if (now == mask_.Get()) return;
    if (RectMask* old = mask_.Get()) old->RemoveTarget(*this);
    mask_.Reset(now);
    if (now)
        now->AddTarget(*this);
    else
        SetClip(false, engine::Rect(), false);
}

void MaskableGraphic::PlacementChanged() {
    Graphic::PlacementChanged();
    // The mask may skip its work while nothing is marked dirty, so a move has to be reported.
    if (RectMask* mask = mask_.Get()) mask->MarkClipDirty();
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    UpdateMask();
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    UpdateMask();
}

void MaskableGraphic::OnParentChanged() {
    Graphic::OnParentChanged();
    UpdateMask();
}

// RectMask sends this message when it is switched on or off, which is how graphics below it change
// masks.
void MaskableGraphic::OnCanvasHierarchyChanged() {
    Graphic::OnCanvasHierarchyChanged();
    UpdateMask();
}

}  // namespace engine
