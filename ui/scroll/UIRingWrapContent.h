#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "ui/scroll/AngleBounds.h"
#include "ui/scroll/ListSupport.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

// Item views on an arc around the content's pivot, turned by a drag. Only the items whose slots lie
// in a window of ViewItemNum + 1 slots have views; each frame the turn eases toward its target and,
// at rest, springs back so the first item does not pass the start of the arc and the last does
// not stop short of its end. Angles are degrees, counter-clockwise from the content's +x.
//
// A view that leaves the window is destroyed; when its item comes back it gets a fresh copy of the
// item template, filled again by the callbacks, so at most ViewItemNum + 1 views exist. A refresh
// visits the items that had views and those of the new window, not every item.
class UIRingWrapContent : public engine::Component,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
  public:
    using OnInitializeItem = std::function<void(engine::SceneObject*, int32_t)>;
    using ScriptFunctionPtr = lists::ScriptFunctionPtr;

    // One item: its view while in the window, and whether the callbacks must fill it again. Its
    // index is its position in the list.
    struct RingItem {
        engine::Handle<engine::SceneObject> view;
        bool dirty = true;
    };

    engine::Handle<engine::RectTransform> m_Content;
    engine::Handle<engine::SceneObject> m_ItemPrefab;
    float m_Radius = 10;
    float m_ItemRadius = 10;
    float m_StartAngle = 0;
    float m_StartOffsetAngle = 0;
    float m_EndOffsetAngle = 0;
    float m_OneItemAngle = 0;
    float m_ItemOffsetAngle = 0;
    int32_t m_ViewItemNum = 4;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    engine::Handle<engine::RectTransform> m_Viewport;

    OnInitializeItem onInitializeItem;
    ScriptFunctionPtr onInitializeItemLua;
    shell::ScriptValue onInitializeItemLuaSelf;

    void InitItem(int32_t count);
    void ReCreateAll();
    void AddItem();
    void DelItem(int32_t index);
    void RemoveItem(int32_t index);
    void ClearItems();
    // index counts from 1; the callback, when given, takes the place of the script function.
    void UpdateItemData(int32_t index, const ScriptFunctionPtr& callback = nullptr);
    void UpdateItemPostion();
    void SetDirection(int32_t direction) { m_Direction = direction; }
    void SetShowType(int32_t type) { m_ShowType = type; }
    bool IsActive() const { return static_cast<bool>(m_Content); }
    void SetDirtyCaching();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // What owners and tests read.
    float Angle() const { return m_Angle; }
    float TargetAngle() const { return m_TargetAngle; }
    int32_t ItemCount() const { return m_ItemCount; }
    const std::vector<RingItem>& Items() const { return m_Items; }
    const std::optional<AngleBounds>& ViewBounds() const { return m_ViewBounds; }
    const std::optional<AngleBounds>& ContentBounds() const { return m_ContentBounds; }
    bool Dragging() const { return m_Dragging; }
    engine::SceneObject* ViewOf(int32_t index) const;

  private:
    bool SlotPosition(int32_t i, engine::Vector3& out) const;
    void RebuildArcs();
    void RefreshWindow(int32_t first);
    void Place(int32_t i);
    void Hide(int32_t i);
    void Fill(int32_t i);
    int32_t FirstIndexOfTurn() const;
    engine::RectTransform* ViewRect();

    engine::Handle<engine::RectTransform> m_ViewRect;
    int32_t m_Direction = 0;
    int32_t m_ShowType = 0;
    int32_t m_ItemCount = 0;
    std::vector<RingItem> m_Items;
    engine::Vector2 m_PointerStartLocalCursor;
    bool m_Dragging = false;
    float m_Angle = 0;
    float m_PrevAngle = 0;
    float m_TargetAngle = 0;
    float m_Velocity = 0;
    std::optional<AngleBounds> m_ViewBounds;
    std::optional<AngleBounds> m_ContentBounds;
    float m_AngleOnDragStart = 0;
    engine::Vector2 m_ReferenceAxis{0, 1};
    // The items that may have views lie in [shownBegin, shownEnd).
    int32_t shownBegin = 0;
    int32_t shownEnd = 0;
};
