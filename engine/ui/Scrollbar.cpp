/*
 * Holds a scroll bar's value, turns it into handle anchors and turns pointer input back into a
 * value. Presses, drags and SetValue all end in Set, which redraws and notifies only when the
 * value seen through Value() changes. The handle covers a share size_ of its parent, so the value
 * travels over the remaining 1 - size_. OnBeginDrag has to come before OnDrag, because it stores
 * the grip offset that UpdateDrag subtracts.
 */
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderAxis.h"

namespace engine {

using ui_detail::At;

int Scrollbar::Axis() const {
    return ui_detail::AxisOf(direction_);
}
bool Scrollbar::Reversed() const {
    return ui_detail::ReversedOf(direction_);
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Scrollbar::Value() const {
    float v = value_;
    // The stored value stays unrounded and is snapped here on reading. With 5 steps the stops are
    // 0, 0.25, 0.5, 0.75 and 1, so a stored 0.3 reads as 0.25. Counts of 0 and 1 mean no steps,
    // which also keeps the divisor above zero.
    if (numberOfSteps_ > 1)
        v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}
void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    // Compares the snapped values, not the raw ones: with 5 steps, going from 0.3 to 0.35 reads
    // 0.25 both times, so value_ is updated but nobody is told.
    const float before = Value();
    value_ = Mathf::Clamp01(v);
    if (before == Value()) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(Value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Set returns early when the value is unchanged, so the handle has to be placed explicitly
    // here.
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    // Value 0.25 with size 0.2 gives a movement of 0.2: the anchors run from 0.2 to 0.4, or from
    // 0.6 to 0.8 when reversed.
    const float movement = Mathf::Clamp01(Value()) * (1.0f - size_);
    Vector2 min = Vector2::zero, max = Vector2::one;
    if (Reversed()) {
        At(min, axis) = 1.0f - movement - size_;
        At(max, axis) = 1.0f - movement;
    } else {
        At(min, axis) = movement;
        At(max, axis) = movement + size_;
    }
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* handle = handleRect.Get();
    RectTransform* container = handle ? handle->ParentRect() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*container, data.position, data.PressEventCamera(),
                                                         local))
        return;
    const int axis = Axis();
    // Where the handle's low corner would be, in the container's rect.
    const Vector2 corner =
        local - offset_ - container->LocalRect().position() - (handle->Size() - handle->SizeDelta()) * 0.5f;
    // The inverse of UpdateVisuals: in a container 200 long with size 0.2 the low corner can
    // travel 160, so a corner at 40 gives 0.25. A handle that fills the container has no travel,
    // and the return below avoids dividing by zero.
    const float remaining = At(container->Size(), axis) * (1.0f - size_);
    if (remaining <= 0.0f) return;
    const float v = At(corner, axis) / remaining;
    SetValue(Reversed() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    if (!IsActive() || !IsInteractable() || data.button != PointerButton::Left) return;
    Selectable::OnPointerDown(data);
    RectTransform* handle = handleRect.Get();
    if (!handle || RectUtility::RectangleContainsScreenPoint(*handle, data.position, data.EnterEventCamera()))
        return;
    // A press beside the handle moves the value one handle size towards it.
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*handle, data.position, data.PressEventCamera(),
                                                         local))
        return;
    const float along = At(local, Axis()) - At(handle->LocalRect().center(), Axis());
    const bool towardsHigh = Reversed() ? along < 0.0f : along > 0.0f;
    // Stepping past either end is harmless, as Set clamps: 0.9 plus a size of 0.2 becomes 1.
    SetValue(Value() + (towardsHigh ? size_ : -size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    if (!IsActive() || !IsInteractable() || data.button != PointerButton::Left) return;
    // Cleared first, so a drag that began beside the handle does not reuse the grip of an earlier
    // one. The grip is taken from the press position, not from where the pointer is by now.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect.Get();
    if (handle &&
        RectUtility::RectangleContainsScreenPoint(*handle, data.pressPosition, data.EnterEventCamera())) {
        Vector2 local;
        if (RectUtility::ScreenPointToLocalPointInRectangle(*handle, data.pressPosition,
                                                            data.PressEventCamera(), local))
            offset_ = local - handle->LocalRect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsActive() || !IsInteractable() || data.button != PointerButton::Left) return;
    UpdateDrag(data);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace engine
