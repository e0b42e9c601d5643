#pragma once
#include <array>
#include <functional>

#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "shell/ScriptValue.h"

// The engine's scroll view that tells others when a drag begins, moves and ends and when the
// pointer leaves it. Every event is handled by the scroll view first; then the argument-less
// callback runs, then the one with the event. Assigning a callback replaces the one before.
class ReScrollRect : public engine::ScrollRect, public engine::PointerExitHandler {
  public:
    using OnScrollBeginDrag = std::function<void()>;
    using OnScrollBeginDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollEndDrag = std::function<void()>;
    using OnScrollEndDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollDrag = std::function<void()>;
    using OnScrollDragWithParam = std::function<void(engine::PointerEventData&)>;
    using OnScrollExit = std::function<void()>;
    using OnScrollExitWithParam = std::function<void(engine::PointerEventData&)>;

    OnScrollBeginDrag OnPointerDown;
    OnScrollBeginDragWithParam OnPointerDownWithParam;
    OnScrollEndDrag OnPointerUp;
    OnScrollEndDragWithParam OnPointerUpWithParam;
    OnScrollDrag OnPointerDrag;
    OnScrollDragWithParam OnPointerDragWithParam;
    OnScrollExit OnExit;
    OnScrollExitWithParam OnExitWithParam;

    // What scripts assigned to the eight callbacks, in the order above, read back by scripts.
    std::array<shell::ScriptValue, 8> scriptValues;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};
