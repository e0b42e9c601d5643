#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "shell/ScriptValue.h"

enum class UIListenType : int32_t { None = 0, Click = 1, Drag = 2 };

// Calls one parameterless script function at each click or each drag movement of its element, as
// its listen type says. It takes drag movements in every mode, so a drag that starts on it never
// reaches a scroll view above it.
class UIEvent : public engine::UiBehaviour, public engine::PointerClickHandler, public engine::DragHandler {
  public:
    UIListenType ListenType = UIListenType::None;
    std::shared_ptr<shell::ScriptFunction> OnEvent;

    void SetListenType(int32_t type) { ListenType = static_cast<UIListenType>(type); }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
};
