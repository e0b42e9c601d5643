/*
 * Hands a pointer gesture on to Target, each handler acting for its own EventType. Clicks and taps
 * end in OnPointerClick, a hold runs from OnPointerDown to OnPointerUp, and a drag passes through
 * the three drag handlers. Target is looked up at each event, and nothing is forwarded when it is
 * gone.
 */
#include "ui/widgets/input/EventForward.h"

#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/helpers/LongPressEventTrigger.h"

namespace {

LongPressEventTrigger* TriggerOf(engine::SceneObject* target) {
    return target ? target->Get<LongPressEventTrigger>() : nullptr;
}

}  // namespace

void EventForward::Succeed() const {
    if (auto action = SuccessAction) action();  // a copy: the action may replace itself
}

void EventForward::OnPointerClick(engine::PointerEventData& data) {
    engine::SceneObject* target = Target.Get();
    // The countdown holds back clicks and taps; holds and drags do not ask for it.
    if (!target || DelayLuaFun::IsInCountDown()) return;
    if (EventType == ForwardEventType::Click) {
        if (engine::ExecuteEvents::Deliver(target, data, engine::EventKind::PointerClick)) Succeed();
    } else if (EventType == ForwardEventType::LongPressTap) {
        if (LongPressEventTrigger* trigger = TriggerOf(target)) {
            // The press action is invoked directly, so a plain click sets it off without any
            // holding time.
            trigger->OnPress.Invoke();
            Succeed();
        }
    }
}

void EventForward::OnPointerDown(engine::PointerEventData& data) {
    if (EventType != ForwardEventType::LongPressHold) return;
    LongPressEventTrigger* trigger = TriggerOf(Target.Get());
    if (!trigger) return;
    // Unscaled time keeps the hold length the same when the game is slowed or paused.
    pressStartTime_ = engine::Clock::UnscaledNow();
    trigger->OnPointerDown(data);
}

void EventForward::OnPointerUp(engine::PointerEventData& data) {
    if (EventType != ForwardEventType::LongPressHold) return;
    LongPressEventTrigger* trigger = TriggerOf(Target.Get());
    if (!trigger) return;
    if (engine::Clock::UnscaledNow() - pressStartTime_ >= PressTime) {
        trigger->OnPointerUp(data);
        Succeed();
    } else {
        // The trigger has already received the press, so a short one must still be ended: it gets
        // an exit instead of an up, and no success is reported. With PressTime 0.35, 0.2 s ends
        // here and 0.4 s succeeds.
        engine::PointerEventData none;
        trigger->OnPointerExit(none);
    }
}

void EventForward::OnBeginDrag(engine::PointerEventData& data) {
    if (EventType == ForwardEventType::Drag)
        if (engine::SceneObject* target = Target.Get())
            engine::ExecuteEvents::Deliver(target, data, engine::EventKind::BeginDrag);
}

void EventForward::OnDrag(engine::PointerEventData& data) {
    if (EventType == ForwardEventType::Drag)
        if (engine::SceneObject* target = Target.Get())
            engine::ExecuteEvents::Deliver(target, data, engine::EventKind::Drag);
}

void EventForward::OnEndDrag(engine::PointerEventData& data) {
    if (EventType != ForwardEventType::Drag) return;
    if (engine::SceneObject* target = Target.Get())
        if (engine::ExecuteEvents::Deliver(target, data, engine::EventKind::EndDrag)) Succeed();
}
