/*
 * Maps a value in a range to the anchors of a fill and a handle, and a pointer position back to a
 * value. Set is where changes are clamped, drawn and announced; setters, drags and range changes
 * all go through it. OnPointerDown either stores the grip on the handle or jumps to the pointer,
 * and later drags subtract that stored offset until the next press replaces it.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/SliderAxis.h"

namespace engine {

using ui_detail::At;

namespace {
bool MayDrag(const Selectable& s, const PointerEventData& data) {
    return s.IsActive() && s.IsInteractable() && data.button == PointerButton::Left;
}
}  // namespace

int Slider::Axis() const {
    return ui_detail::AxisOf(direction_);
}
bool Slider::Reversed() const {
    return ui_detail::ReversedOf(direction_);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    minValue_ = v;
    // The stored value may now lie outside the range, so it goes through Set again and listeners
    // hear of a forced change.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when the value stays the same, because its share of the range does not: 5 in 0
    // to 10 sits at 0.5, but in 0 to 20 at 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float clamped = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) clamped = Mathf::Round(clamped);
    return clamped;
}

float Slider::Value() const {
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
float Slider::NormalizedValue() const {
    // An empty range has no meaningful share and would divide by zero, so the bar shows its start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, Value());
}
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared after clamping and rounding, so dragging on beyond an end, or within the same whole
    // number, fires nothing.
    if (value_ == clamped) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(clamped);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Set skips the redraw for an unchanged value, so the rects are placed here in any case.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::zero, max = Vector2::one;
        // Only the moving end is set; the other keeps its 0 or 1. At 0.25 the fill spans 0 to
        // 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            At(min, axis) = 1.0f - n;
        else
            At(max, axis) = n;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = Vector2::zero, max = Vector2::one;
        // Both anchors meet at one point along the axis, so the handle keeps its own length there,
        // while it still stretches across the bar.
        At(min, axis) = At(max, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* handle = handleRect.Get();
    RectTransform* clickRect = handle ? handle->ParentRect() : nullptr;
    if (!clickRect && fillRect) clickRect = fillRect->ParentRect();
    if (!clickRect) return;
    const int axis = Axis();
    const float size = At(clickRect->Size(), axis);
    if (size <= 0.0f) return;
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*clickRect, data.position, data.PressEventCamera(),
                                                         local))
        return;
    // Local coordinates count from the pivot, so the rect's low corner is subtracted. In a rect
    // 200 wide with a centred pivot, a local x of -50 becomes 50, which is 0.25 without a grip
    // offset.
    local = local - clickRect->LocalRect().position();
    const float val = Mathf::Clamp01((At(local, axis) - At(offset_, axis)) / size);
    SetNormalizedValue(Reversed() ? 1.0f - val : val);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag(*this, data)) return;
    Selectable::OnPointerDown(data);
    // Must be reset before UpdateDrag below, or a press beside the handle would be shifted by the
    // grip of an earlier one.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect.Get();
    // A press on the handle keeps the handle where it is under the pointer.
    if (handle &&
        RectUtility::RectangleContainsScreenPoint(*handle, data.position, data.EnterEventCamera())) {
        Vector2 local;
        if (RectUtility::ScreenPointToLocalPointInRectangle(*handle, data.position, data.PressEventCamera(),
                                                            local))
            offset_ = local - handle->LocalRect().center();
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (!MayDrag(*this, data)) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The value follows the pointer from the first pixel.
    data.useDragThreshold = false;
}

}  // namespace engine
