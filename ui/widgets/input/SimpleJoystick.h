#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class RectTransform;
class VirtualAxis;
}  // namespace engine

namespace Kestrix {

// The on-screen joystick: while pressed and dragged it keeps the stick under the finger within
// MovementRange of its centre and publishes the displacement, each axis in [-1, 1], as two axes of
// the virtual input registry ("Horizontal", "Vertical"), which the player's movement reads. It can
// follow the finger past its range (the base is dragged along), snap to the finger, hide while not
// touched, wait for scripts' leave in pan-check mode, and hand presses to the element beneath.
class SimpleJoystick : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::DragHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerExitHandler {
  public:
    // Bits of JoystickMoveAxis.
    enum class AxisOption { OnlyHorizontal = 1, OnlyVertical = 2, Both = 3 };

    engine::Handle<engine::Camera> CurrentEventCamera;
    float MovementRange = 50;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    bool HideOnRelease = false;
    bool MoveBase = true;
    bool SnapsToFinger = true;
    AxisOption JoystickMoveAxis = AxisOption::Both;
    engine::Handle<engine::Image> JoystickBase;
    engine::Handle<engine::Image> Stick;
    engine::Handle<engine::Graphic> ClickBG;
    bool IsPanCheckMode = false;
    bool CanUIPenetrate = false;
    engine::Handle<engine::RectTransform> TouchZone;

    void SetBaseImageOffset(engine::Vector2 offset);
    void SetHideOnReleaseState(bool hide) { HideOnRelease = hide; }
    // In pan-check mode: whether presses and drags are accepted (the point is not used).
    void SetCanClick(bool allowed, engine::Vector2 point);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // What the readers and tests see.
    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 CenterOfMotion() const { return centre_; }
    bool Allowed() const { return allowed_; }

  protected:
    void SetAxes(float horizontal, float vertical);
    void Release(engine::PointerEventData* data);

  private:
    bool Accepted() const { return !IsPanCheckMode || allowed_; }
    void Hide(bool hidden);
    void SnapToFinger(engine::PointerEventData& data);
    void PassThrough(engine::PointerEventData& data, engine::EventKind first, bool click);

    engine::Vector2 baseOffset_;
    engine::Vector2 stickRest_;
    engine::Vector2 centre_;
    engine::Vector2 baseRest_;
    engine::Handle<engine::RectTransform> baseRect_;
    engine::Handle<engine::RectTransform> stickRect_;
    float inverseRange_ = 0;
    std::shared_ptr<engine::VirtualAxis> horizontal_;
    std::shared_ptr<engine::VirtualAxis> vertical_;
    bool snapped_ = false;
    bool allowed_ = false;
};

}  // namespace Kestrix
