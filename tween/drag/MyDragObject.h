#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"
#include "shell/ScriptValue.h"

namespace Brenlow {

// A dragged UI element that decides nothing itself: it follows the drag (as its script callbacks
// ask), reports the drag's start, release and end to the scripts' functions with their stored
// parameters, and jumps back to where the drag began once a drop has been reported.
class MyDragObject : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::PointerUpHandler {
  public:
    using Function = std::shared_ptr<shell::ScriptFunction>;

    engine::Vector3 currPos;
    engine::Vector3 startPos;
    float DropGoBackTime = 0.5f;  // kept for scripts; the element returns at once
    Function StartDragFunc;
    shell::ScriptValue StartFuncParam1;
    Function DestroyFunc;
    shell::ScriptValue DestroyFuncParam1;
    shell::ScriptValue DestroyFuncParam2;
    Function DistanceFunc;
    shell::ScriptValue DistanceFuncParam1;
    shell::ScriptValue DistanceFuncParam2;
    Function MouseUpFunc;
    shell::ScriptValue MouseUpParam;
    bool isTrigger = false;
    Function DragUpFunc;

    void OnEnable() override { isTrigger = false; }
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  private:
    engine::Transform& Placed() { return Owner().GetTransform(); }
    engine::RectTransform& Rect();
    engine::Handle<engine::RectTransform> rect_;
};

}  // namespace Brenlow
