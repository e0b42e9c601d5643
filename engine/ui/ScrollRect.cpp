/*
 * Moves a content rect behind a view rect by drag, wheel, glide, spring or normalized position.
 * Everything is measured in the view's local space: UpdateBounds caches both rects, and
 * CalculateOffset tells from them how far a proposed move would leave the content from covering
 * the view. The caches go stale when anything else moves the content, so the code that moves it
 * measures first. Pointer handlers only place the content and set the drag state; OnLateUpdate
 * turns drag movement into velocity, runs the glide or spring, and reports changes to the
 * scrollbars and listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderAxis.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace engine {

using ui_detail::At;

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

Scrollbar* ScrollRect::HorizontalScrollbar() const {
    return horizontalScrollbar_.Get();
}
Scrollbar* ScrollRect::VerticalScrollbar() const {
    return verticalScrollbar_.Get();
}

// The key belongs to the old bar, so the listener is removed before the bar is replaced. Setting
// the same bar again therefore leaves one listener, and null just detaches.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = horizontalScrollbar_.Get()) old->onValueChanged.Remove(horizontalKey_);
    horizontalScrollbar_.Reset(bar);
    if (bar) horizontalKey_ = bar->onValueChanged.Add([this](float v) { OnHorizontalBar(v); });
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = verticalScrollbar_.Get()) old->onValueChanged.Remove(verticalKey_);
    verticalScrollbar_.Reset(bar);
    if (bar) verticalKey_ = bar->onValueChanged.Add([this](float v) { OnVerticalBar(v); });
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    // The first update after enabling records the state without calling listeners.
    prevKnown_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume: OnDrag ignores the pointer until another OnBeginDrag.
    dragging_ = false;
    velocity_ = Vector2::zero;
}

void ScrollRect::OnDestroy() {
    // The bars outlive the view: they must not call into it.
    SetHorizontalScrollbar(nullptr);
    SetVerticalScrollbar(nullptr);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (!view) return;
    viewBounds_ = view->LocalRect();
    RectTransform* c = content.Get();
    if (!c) {
        contentBounds_ = Rect();
        return;
    }
    // The content's corners in the view's space.
    Vector2 min(Mathf::Infinity, Mathf::Infinity), max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    // All four corners are needed: the content may be rotated or scaled against the view, and the
    // bounds are the upright box around it.
    for (const Vector3& world : c->WorldCorners()) {
        Vector3 p = view->GetTransform().InverseTransformPoint(world);
        min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
        max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(viewBounds_.size(), axis) - At(size, axis);
        if (excess > 0.0f) {
            // Keeps the pivot side in place and adds the missing space on the other. In a view
            // from -50 to 50, content from -10 to 50 with pivot 1 has center 20 and excess 40; the
            // center moves to 0 and the bounds become -50 to 50.
            At(center, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = Rect(center - size * 0.5f, size);
}

// Returns the correction to add after moving by delta, zero when the view stays covered. With a
// view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap on the left and gives -20.
// An axis that does not scroll gives zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.xMin())
            offset.x = viewBounds_.xMin() - min.x;
        else if (max.x < viewBounds_.xMax())
            offset.x = viewBounds_.xMax() - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax())
            offset.y = viewBounds_.yMax() - max.y;
        else if (min.y > viewBounds_.yMin())
            offset.y = viewBounds_.yMin() - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows ever more slowly and stays below the view size. A stretch of 100 in a view of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// An axis that does not scroll keeps its current position, whatever the caller asks. The bounds
// are measured again after a move, so later steps in the same frame see the content where it now
// is.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Stops a running glide, so its speed does not carry over into the drag.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = Vector2::zero;
    RectUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.position, data.PressEventCamera(),
                                                    pointerStartLocal_);
    // OnDrag works from this start position and the pointer's start point, not from the previous
    // event, so rounding does not add up.
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.position, data.PressEventCamera(),
                                                         local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Past an edge: clamped stops there, elastic gives way less the further it goes.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content back on the edge; this lets it out again by the
        // damped amount. Pulled 100 too far in a view of 100, it ends about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity is kept: OnLateUpdate goes on from it once the drag flag is down.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // The wheel's up moves the content down.
    delta.y *= -1.0f;
    // With one scrolling axis, the stronger of the two wheel directions drives it, so a sideways
    // wheel can scroll a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; OnLateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Clock::UnscaledDelta();
    // A zero delta asks how far the content is out of place where it stands now.
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero) && dt > 0.0f) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            // The spring goes first on an axis that is past its edge, even without inertia. It
            // starts from the current velocity, so a glide runs into it without a jump.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = v;
                At(position, axis) =
                    Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                      elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                v = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at a
                // rate of 0.25, one frame of 1 s keeps a quarter of the speed, and two of 0.5 s
                // keep half each.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so slow movement is cut off.
                if (std::fabs(v) < 1.0f) v = 0.0f;
                At(position, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->AnchoredPosition());
            position = position + offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition_) * (1.0f / dt);
        // Blending evens out jerky pointer movement. At dt 0.02 a move of 10 units is a speed of
        // 500, of which a fifth is taken: from rest the velocity becomes 100.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Comparing with the last recorded state catches every cause of movement, including scripts
    // and layout, and reports it at most once a frame.
    if (!prevKnown_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->AnchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        // Nothing moved yet at the first frame: that only records where things are.
        if (prevKnown_) onValueChanged.Invoke(NormalizedPosition());
        // Read again after the listeners ran. One that scrolls through SetNormalizedPosition has
        // its move recorded here and does not set off another call next frame.
        prevPosition_ = c->AnchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevKnown_ = true;
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? horizontalScrollbar_.Get() : verticalScrollbar_.Get();
        if (!bar) continue;
        const float contentSize = At(contentBounds_.size(), axis);
        const float viewSize = At(viewBounds_.size(), axis);
        // The handle shows the visible share and shrinks while the content is past an edge: a view
        // of 100 over content of 400 gives 0.25, and 0.2 when pulled 20 too far.
        bar->SetSize(contentSize > 0.0f
                         ? Mathf::Clamp01((viewSize - std::fabs(At(offset, axis))) / contentSize)
                         : 1.0f);
        // Listeners of the bar hear where the view has moved, as when the bar itself is dragged.
        followingContent_ = true;
        // Lowers the flag at the end of each pass of the loop, even if a listener throws.
        struct Followed {
            bool& flag;
            ~Followed() { flag = false; }
        } followed{followingContent_};
        bar->SetValue(GetNormalized(axis));
        const ScrollbarVisibility mode =
            axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
        // UpdateBounds widens short content to the view's size, so the two then compare equal and
        // the bar hides. The margin keeps rounding from showing it.
        if (mode != ScrollbarVisibility::Permanent) bar->Owner().SetActive(contentSize > viewSize + 0.001f);
    }
}

// Uses the bounds as last measured. With the view starting at 0 and 100 long, content 400 long
// starting at -75 gives 75 / 300 = 0.25. Content past an edge gives values outside 0 to 1.
float ScrollRect::GetNormalized(int axis) const {
    const float contentMin = At(contentBounds_.min(), axis);
    const float viewMin = At(viewBounds_.min(), axis);
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f)) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

// The inverse of GetNormalized: 0.25 with 300 hidden puts the content's start 75 before the
// view's. The value is not clamped, and the axis moves even if users cannot scroll it.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    const float wantedMin = At(viewBounds_.min(), axis) - value * hidden;
    const float shift = wantedMin - At(contentBounds_.min(), axis);
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 position = c->AnchoredPosition();
    At(position, axis) += shift;
    c->SetAnchoredPosition(position);
    // Otherwise a glide would carry the content away from the requested place.
    At(velocity_, axis) = 0.0f;
    UpdateBounds();
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {GetNormalized(0), GetNormalized(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}
float ScrollRect::HorizontalNormalizedPosition() const {
    return GetNormalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return GetNormalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}

}  // namespace engine
