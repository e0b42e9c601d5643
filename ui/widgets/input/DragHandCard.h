#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class ScrollRect;
class SceneObject;
class Transform;
}  // namespace engine

// The drag of a hand card: a drag that passes the direction test lifts a dragging icon (a copy of
// the card, or the card itself) to the top of a parent, moves it with the pointer and destroys it
// at the end; a drag that does not is handed to the scroll view three levels up, so one gesture
// either scrolls the list or pulls a card out. Scripts hear of the card drag with the card's two
// integers.
class DragHandCard : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
  public:
    engine::Handle<engine::SceneObject> m_DraggingIcon;
    bool hasScroll = false;
    bool isDragX = true;
    bool isDragY = true;
    float minDragOffset = 1;        // screen pixels along the allowed axis
    float maxConstraintOffset = 2;  // screen pixels across it
    bool isSelf = false;
    float timeDelay = 0.5f;  // kept for the scripts
    int32_t DragParam = 0;
    int32_t DropParam = 0;
    std::shared_ptr<shell::ScriptFunction> DragBeginFun;  // (DragParam, DropParam, icon)
    std::shared_ptr<shell::ScriptFunction> DragEndFun;    // (DragParam, DropParam)
    std::shared_ptr<shell::ScriptFunction> OnDragStay;    // (DragParam, DropParam)

    // The parent of later dragging icons.
    void SetParent(engine::Transform* parent);

    void OnEnable() override {}
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    bool IsDragAllowed(const engine::PointerEventData& data) const;
    bool DragAccepted() const { return dragAccepted_; }
    engine::ScrollRect* FindScrollView();

  private:
    void CreateDragIcon(engine::PointerEventData& data);
    void FollowPointer(const engine::PointerEventData& data);

    engine::Vector2 dragStartPosition_;
    bool dragAccepted_ = false;
    engine::Handle<engine::Transform> dragParent_;
    bool isIconDragging_ = false;
    engine::Handle<engine::ScrollRect> cachedScrollView_;
};
