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

// A target that hand cards are dropped on: reacts only to a pointer dragging a hand card whose
// dragging icon exists, shows a highlight while one is over it, and tells the scripts of enter,
// leave and drop with the dragged card's two integers.
class DropHandCard : public engine::Component,
                     public engine::DropHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
  public:
    engine::Handle<engine::SceneObject> receivingObject;
    std::shared_ptr<shell::ScriptFunction> GetDropFun;
    int32_t DropParam = 0;  // the integers here are kept for the scripts only
    std::shared_ptr<shell::ScriptFunction> OnPointerEnterFun;
    int32_t OnPointerEnterParam1 = 0;
    int32_t OnPointerEnterParam2 = 0;
    std::shared_ptr<shell::ScriptFunction> OnPointerExitFun;
    int32_t OnPointerExitParam1 = 0;
    int32_t OnPointerExitParam2 = 0;

    void OnEnable() override;
    void OnDrop(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};
