#pragma once
#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Content dragged inside a viewport (the scroll rect's own rect without one). Movement types:
// unrestricted; elastic (the content may be pulled past an edge, with a pull that weakens the
// further it goes, and springs back by a critically damped spring of smooth time `elasticity`);
// clamped (it stays inside). After a drag the content coasts with its drag velocity, which decays
// by decelerationRate^dt (below 1 unit/s it stops), when inertia is on. The motion is worked out
// in the late update on the unscaled frame time; onValueChanged
// fires with the normalised position whenever the content moved. The normalised position on an
// axis is (view min - content min) / (content size - view size).
class ScrollRect : public UiBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    using ScrollRectEvent = Event<Vector2>;
    ScrollRectEvent onValueChanged;

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

    Scrollbar* HorizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool Dragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    // The viewport's rect (the own one without a viewport) and the content's bounds in its space.
    RectTransform* ViewRect() const;
    Rect ViewBounds() const { return viewBounds_; }
    Rect ContentBounds() const { return contentBounds_; }

    // Overridable; a derived control calls these to keep the standard behaviour.
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

  protected:
    void UpdateBounds();
    // How far the content must move (by a further delta) to sit inside the view: per axis.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

  private:
    void UpdateScrollbars(Vector2 offset);
    void SetNormalized(int axis, float value);
    float GetNormalized(int axis) const;
    // A bar the view itself moves tells its listeners, but the view does not take the value back.
    void OnHorizontalBar(float value) {
        if (!followingContent_) SetNormalized(0, value);
    }
    void OnVerticalBar(float value) {
        if (!followingContent_) SetNormalized(1, value);
    }
    bool followingContent_ = false;

    Handle<Scrollbar> horizontalScrollbar_;
    Handle<Scrollbar> verticalScrollbar_;
    ListenerKey horizontalKey_, verticalKey_;
    Rect viewBounds_, contentBounds_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    Rect prevViewBounds_, prevContentBounds_;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
    bool prevKnown_ = false;
};

}  // namespace engine
