#pragma once
#include "engine/base/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

// Reports every click on its element through OnClick.
class PointerTrigger : public engine::Component, public engine::PointerClickHandler {
  public:
    engine::Event<> OnClick;
    void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(); }
};
