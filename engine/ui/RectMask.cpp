/*
 * Clips registered graphics to the overlap of this mask and the active masks above it. Graphics
 * add and remove themselves as targets, and PerformClipping hands each active one a clip rect and
 * a cull flag in the space of its sorting canvas. Work is skipped while clipDirty_ is unset and
 * the clip last computed still holds. Switching the mask on or off makes the graphics below search
 * for their mask again.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {

// Falls back to the canvas found from this transform when none is given, and to world space when
// there is none at all.
Rect RectMask::OwnRectIn(const Canvas* canvas) const {
    const RectTransform* r = GetRectTransform();
    if (!r) return engine::Rect();
    const Canvas* space = canvas ? canvas : Canvas::Of(GetTransform());
    const Matrix4x4 toCanvas =
        (space ? space->GetTransform().WorldToLocalMatrix() : Matrix4x4::identity) * r->LocalToWorldMatrix();
    const engine::Rect& lr = r->LocalRect();
    // Padding x and y move the minimum edges in, z and w the maximum ones: a width from 0 to 100
    // with x = 10 and z = 20 leaves 10 to 80.
    const engine::Rect inner = engine::Rect::MinMaxRect(lr.xMin() + padding.x, lr.yMin() + padding.y,
                                                        lr.xMax() - padding.z, lr.yMax() - padding.w);
    Vector2 lo, hi;
    bool firstCorner = true;
    for (Vector3 corner : {Vector3(inner.xMin(), inner.yMin(), 0), Vector3(inner.xMax(), inner.yMax(), 0),
                           Vector3(inner.xMin(), inner.yMax(), 0), Vector3(inner.xMax(), inner.yMin(), 0)}) {
        const Vector3 p = toCanvas.MultiplyPoint3x4(corner);
        lo = firstCorner ? Vector2(p.x, p.y) : Vector2::Min(lo, Vector2(p.x, p.y));
        hi = firstCorner ? Vector2(p.x, p.y) : Vector2::Max(hi, Vector2(p.x, p.y));
        firstCorner = false;
    }
    return engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// All the rects are taken in one canvas space, since they could not be intersected otherwise.
// Inactive masks and masks without a rect are passed over.
Rect RectMask::ClipRectIn(const Canvas* canvas) const {
    engine::Rect clip;
    bool first = true;
    const Canvas* space = canvas ? canvas : Canvas::Of(GetTransform());
    for (const SceneObject* at = &Owner(); at; at = at->ParentObject())
        for (auto& c : at->Components()) {
            auto* m = dynamic_cast<const RectMask*>(c.get());
            if (!m || !m->IsActive() || !m->GetRectTransform()) continue;
            const engine::Rect own = m->OwnRectIn(space);
            if (first) {
                clip = own;
                first = false;
            } else {
                clip = engine::Rect::MinMaxRect(
                    std::max(clip.xMin(), own.xMin()), std::max(clip.yMin(), own.yMin()),
                    std::min(clip.xMax(), own.xMax()), std::min(clip.yMax(), own.yMax()));
                // Masks that do not overlap give a negative size: 0 to 50 against 80 to 100 yields
                // 80 to 50. It becomes an empty rect, which makes PerformClipping cull the
                // targets.
                if (clip.width < 0 || clip.height < 0) clip = engine::Rect(clip.x, clip.y, 0, 0);
            }
        }
    return clip;
}

void RectMask::PerformClipping() {
    // Dead handles must go before the loop below, which uses each target without a null check.
    if (std::erase_if(targets_, [](const Handle<MaskableGraphic>& h) { return !h; }) > 0) clipDirty_ = true;
    // Nothing moved and the clip is the same (a padding here or above may have changed): every
    // target keeps its clipping.
    if (!clipDirty_)
        if (const Canvas* canvas = lastCanvas_.Get(); canvas && ClipRectIn(canvas) == lastClip_) return;
    const Canvas* lastCanvas = nullptr;
    engine::Rect clip;
    bool haveClip = false, oneCanvas = true;
    for (auto& h : targets_) {
        MaskableGraphic* g = h.Get();
        if (!g->IsActive()) continue;
        Canvas* c = g->GetCanvas();
        Canvas* sorting = c ? c->SortingCanvas() : nullptr;
        // The clip is reused while neighbouring targets share a sorting canvas. Only one canvas
        // and clip are remembered, so a second computation clears oneCanvas and lastCanvas_, and
        // the next pass cannot take the early return.
        if (!haveClip || sorting != lastCanvas) {
            oneCanvas = oneCanvas && !haveClip;
            clip = ClipRectIn(sorting);
            lastCanvas = sorting;
            haveClip = true;
            lastCanvas_.Reset(oneCanvas ? sorting : nullptr);
            lastClip_ = clip;
        }
        const engine::Rect r = g->CanvasRect();
        // Touching edges count as inside: a graphic that ends at 100 is kept by a clip that starts
        // at 100. An empty clip culls everything.
        const bool outside = !(r.xMax() >= clip.xMin() && r.xMin() <= clip.xMax() &&
                               r.yMax() >= clip.yMin() && r.yMin() <= clip.yMax()) ||
                             clip.width <= 0 || clip.height <= 0;
        g->SetClip(true, clip, outside);
    }
    // With no active target no clip was computed, so lastClip_ must not serve the next pass.
    if (!haveClip) lastCanvas_.Reset(nullptr);
    clipDirty_ = false;
}

// Marks the clip dirty even for a graphic already listed, which is not added twice.
void RectMask::AddTarget(MaskableGraphic& g) {
    clipDirty_ = true;
    for (auto& h : targets_)
        if (h.Get() == &g) return;
    targets_.emplace_back(&g);
}

void RectMask::RemoveTarget(MaskableGraphic& g) {
    clipDirty_ = true;
    std::erase_if(targets_, [&](const Handle<MaskableGraphic>& h) { return !h || h.Get() == &g; });
}

// Tests this mask's padded rect alone and accepts any point when there is no rect.
bool RectMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* r = GetRectTransform();
    return !r || RectUtility::RectangleContainsScreenPoint(*r, screenPoint, eventCamera, padding);
}

// Reaches the mask's own object as well as its descendants, because a graphic beside the mask is
// clipped by it too.
void RectMask::Retarget() {
    ui_detail::Send(Owner(), &UiBehaviour::OnCanvasHierarchyChanged, "mask changed");
    ui_detail::SendToDescendants(Owner(), &UiBehaviour::OnCanvasHierarchyChanged, "mask changed");
}

void RectMask::OnEnable() {
    UiSystem::Current().AddMask(*this);
    Retarget();
}

// The UI system may already be gone here, hence Find and the null check. The graphics are still
// told, so they can move to the next active mask above.
void RectMask::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveMask(*this);
    Retarget();
}

}  // namespace engine
