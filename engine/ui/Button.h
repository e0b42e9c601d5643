#pragma once
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: onClick on a left click or a submit while the button is active and interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    using ButtonClickedEvent = Event<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

  private:
    void Press();
};

}  // namespace engine
