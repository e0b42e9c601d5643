/*
 * Counts a held press down in OnUpdate and fires its events; press, release and exit each restart
 * the countdown.
 */
#include "ui/helpers/LongPressEventTrigger.h"

#include "engine/ui/EventData.h"
#include "engine/world/Clock.h"

void LongPressEventTrigger::OnStart() {
    remaining_ = TimeDelay;
}

void LongPressEventTrigger::OnUpdate() {
    if (!pressed_) return;
    remaining_ -= engine::Clock::Delta();
    if (remaining_ > 0.0f) return;
    const float now = engine::Clock::Now();
    // Zero means not fired yet, so without IsRepeat only one long press fires per hold.
    const bool fire = IsRepeat ? now - lastFireTime_ > TimeInterval : lastFireTime_ == 0.0f;
    if (!fire) return;
    lastFireTime_ = now;
    OnLongPress.Invoke();
}

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData&) {
    pressed_ = true;
    lastFireTime_ = 0.0f;
    remaining_ = TimeDelay;
    OnDown.Invoke();
}

void LongPressEventTrigger::OnPointerUp(engine::PointerEventData& data) {
    // A short press needs no long press and no drag. After an exit, a release raises only OnUp.
    if (pressed_ && !IsRepeat && lastFireTime_ == 0.0f && !data.dragging) OnPress.Invoke();
    OnUp.Invoke();
    ResetPress();
}

void LongPressEventTrigger::OnPointerExit(engine::PointerEventData&) {
    ResetPress();
}

void LongPressEventTrigger::ResetPress() {
    pressed_ = false;
    lastFireTime_ = 0.0f;
    remaining_ = TimeDelay;
}
