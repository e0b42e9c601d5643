/*
 * Decides for each gesture whether it moves the card or the scroll view around it. OnBeginDrag
 * records the start point, OnDrag measures from there until IsDragAllowed passes once, and from
 * then on the icon follows the pointer. OnEndDrag ends the icon's drag or else the scroll view's,
 * and clears the state for the next gesture.
 */
#include "ui/widgets/input/DragHandCard.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/widgets/WidgetCalls.h"

void DragHandCard::SetParent(engine::Transform* parent) {
    dragParent_.Reset(parent);
}

engine::ScrollRect* DragHandCard::FindScrollView() {
    if (engine::ScrollRect* cached = cachedScrollView_.Get()) return cached;
    engine::Transform* t = &GetTransform();
    for (int i = 0; i < 3 && t; ++i)
        t = t->Parent();
    // A miss is not remembered: with fewer than three ancestors, or no scroll view on the third,
    // the walk runs again at the next call.
    cachedScrollView_.Reset(t ? t->Owner().Get<engine::ScrollRect>() : nullptr);
    return cachedScrollView_.Get();
}

bool DragHandCard::IsDragAllowed(const engine::PointerEventData& data) const {
    // With both axes free the drag passes at once, whatever minDragOffset says. With isDragX alone
    // and the default offsets, a move of (5, 1) passes, (5, 2) fails for straying sideways and
    // (0.5, 0) is still too short.
    if (isDragX && isDragY) return true;
    const float dx = std::fabs(data.position.x - dragStartPosition_.x);
    const float dy = std::fabs(data.position.y - dragStartPosition_.y);
    float distance = 0;
    if (isDragX) {
        if (dy >= maxConstraintOffset) return false;
        distance = dx;
    }
    if (isDragY) {
        if (dx >= maxConstraintOffset) return false;
        distance = dy;
    }
    return distance >= minDragOffset;
}

void DragHandCard::OnBeginDrag(engine::PointerEventData& data) {
    dragStartPosition_ = data.position;
    if (hasScroll)
        if (engine::ScrollRect* scroll = FindScrollView()) scroll->OnBeginDrag(data);
}

void DragHandCard::OnDrag(engine::PointerEventData& data) {
    // Acceptance holds until OnEndDrag, so a later sideways move does not give the gesture back to
    // the scroll view.
    if (!dragAccepted_) {
        dragAccepted_ = IsDragAllowed(data);
        if (!dragAccepted_) {
            if (hasScroll)
                if (engine::ScrollRect* scroll = FindScrollView()) scroll->OnDrag(data);
            return;
        }
    }
    if (!m_DraggingIcon) CreateDragIcon(data);
    FollowPointer(data);
    isIconDragging_ = true;
    widgets::Call(OnDragStay, DragParam, DropParam);
}

void DragHandCard::CreateDragIcon(engine::PointerEventData& data) {
    engine::SceneObject* icon = isSelf ? &Owner() : engine::Instantiate(Owner());
    if (!icon) return;
    m_DraggingIcon.Reset(icon);
    engine::Transform* parent = dragParent_.Get();
    if (!parent && !isSelf) parent = &GetTransform();
    // A card dragged itself without a parent of its own stays where it is: it cannot hang under
    // itself.
    if (parent && !parent->IsChildOf(icon->GetTransform())) icon->GetTransform().SetParent(parent, false);
    icon->GetTransform().SetAsLastSibling();
    // The icon sits under the pointer; if it blocked raycasts, a drop target beneath it would not
    // be hit.
    icon->GetOrAdd<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    FollowPointer(data);
    if (isSelf && hasScroll) hasScroll = false;
    widgets::Call(DragBeginFun, {static_cast<double>(DragParam), static_cast<double>(DropParam),
                                 engine::Handle<engine::Object>(icon)});
}

void DragHandCard::FollowPointer(const engine::PointerEventData& data) {
    engine::SceneObject* icon = m_DraggingIcon.Get();
    auto* rect = icon ? dynamic_cast<engine::RectTransform*>(&icon->GetTransform()) : nullptr;
    if (!rect) return;
    // Anchors and pivot go to the centre so that the position set below is the icon's middle.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    engine::Vector3 world;
    if (engine::RectUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, data.PressEventCamera(),
                                                                world))
        rect->SetPosition(world);
}

void DragHandCard::OnEndDrag(engine::PointerEventData& data) {
    if (isIconDragging_) {
        // The script is called before the icon is destroyed, so it can still use m_DraggingIcon.
        widgets::Call(DragEndFun, DragParam, DropParam);
        if (engine::SceneObject* icon = m_DraggingIcon.Get()) engine::Runtime::Current().Destroy(icon);
        isIconDragging_ = false;
    } else if (hasScroll) {
        if (engine::ScrollRect* scroll = FindScrollView()) scroll->OnEndDrag(data);
    }
    dragStartPosition_ = {0, 0};
    if (isSelf && !hasScroll) hasScroll = true;
    dragAccepted_ = false;
}
