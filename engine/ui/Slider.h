#pragma once
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// The way a slider's or a scroll bar's value grows, numbered as scripts and templates give it.
enum class BarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum (whole numbers optional), shown by a fill rect and a
// handle rect along a direction. Setting the value clamps (and rounds) it and fires
// onValueChanged(value) only when it changes; the without-notify form fires nothing. A press or
// a drag on the slider sets the value from the pointer's place along the handle's parent (the
// fill's parent without a handle).
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
  public:
    using Direction = BarDirection;
    using SliderEvent = Event<float>;
    SliderEvent onValueChanged;

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float Value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    // Places the fill and handle for the value (setting fillRect or handleRect calls for it).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;
    void OnRectSizeChanged() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    int Axis() const;
    bool Reversed() const;
    void UpdateDrag(const PointerEventData& data);

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 offset_;  // from the handle's centre to the press, so a handle press does not jump
};

// A bar with a handle: value and size in [0, 1], optionally in steps. Dragging the handle moves
// the value; a press beside the handle moves it towards the press. onValueChanged(value) fires on
// a change.
class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitializePotentialDragHandler {
  public:
    using Direction = BarDirection;
    using ScrollEvent = Event<float>;
    ScrollEvent onValueChanged;

    Handle<RectTransform> handleRect;

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    float Value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size_; }
    void SetSize(float s);
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;
    void OnRectSizeChanged() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    int Axis() const;
    bool Reversed() const;
    void UpdateDrag(const PointerEventData& data);

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 offset_;
};

}  // namespace engine
