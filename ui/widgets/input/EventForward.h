#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// Which gesture the forwarder hands on to its target.
enum class ForwardEventType : int32_t { Click = 0, LongPressTap = 1, LongPressHold = 2, Drag = 3 };

// Catches the pointer on its own element in place of a target and hands one kind of gesture on to
// the target's own handlers (a click, a long-press trigger's tap or hold, a whole drag), reporting a
// completed gesture through SuccessAction. It takes every pointer notification whatever its mode,
// so its element always catches presses, clicks and drags.
class EventForward : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
  public:
    engine::Handle<engine::SceneObject> Target;
    std::function<void()> SuccessAction;
    ForwardEventType EventType = ForwardEventType::Click;
    float PressTime = 0.35f;  // seconds of unscaled time a hold must last

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  private:
    void Succeed() const;

    float pressStartTime_ = 0;
};
