#pragma once
#include "engine/base/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

// Turns a press on its element into press-down, long-press (once, or repeated while held),
// short-press and release events. Leaving the element cancels the press without events.
class LongPressEventTrigger : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerExitHandler {
  public:
    float TimeInterval = 0.1f;  // seconds of game time between repeats
    float TimeDelay = 1.0f;     // seconds held before the first long press
    bool IsRepeat = false;

    engine::Event<> OnLongPress;
    engine::Event<> OnPress;
    engine::Event<> OnUp;
    engine::Event<> OnDown;

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    bool Pressed() const { return pressed_; }

  private:
    void ResetPress();

    bool pressed_ = false;
    float lastFireTime_ = 0.0f;  // game time of the last long press of this press, 0 for none
    float remaining_ = 0.0f;
};
