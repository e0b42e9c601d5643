#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class SceneObject;
}

// A card of a hand: shows a highlight while the pointer is over it, tells the scripts of enter,
// leave and click (each with its own pair of integers), and passes a click as a submit and then as
// a click on to whatever lies behind the card under the pointer before the script hears of it.
class ClickHandCard : public engine::Component,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerClickHandler {
  public:
    std::shared_ptr<shell::ScriptFunction> OnPointerClickFun;
    int32_t OnPointerClickParam1 = 0;
    int32_t OnPointerClickParam2 = 0;
    engine::Handle<engine::SceneObject> receivingObject;
    std::shared_ptr<shell::ScriptFunction> OnPointerEnterFun;
    int32_t OnPointerEnterParam1 = 0;
    int32_t OnPointerEnterParam2 = 0;
    std::shared_ptr<shell::ScriptFunction> OnPointerExitFun;
    int32_t OnPointerExitParam1 = 0;
    int32_t OnPointerExitParam2 = 0;

    void OnEnable() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& data) override;
};
