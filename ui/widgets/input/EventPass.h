#pragma once
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

// Sends each click on its covering element on to what lies beneath the pointer, front to back,
// until the first solid UI element below has had it. UITools::IsPassedEvent reads true while a
// passed click is delivered.
class EventPass : public engine::Component, public engine::PointerClickHandler {
  public:
    void OnPointerClick(engine::PointerEventData& data) override;
};
