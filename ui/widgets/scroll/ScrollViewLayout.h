#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"

namespace engine {
class SceneObject;
class ScrollRect;
class Transform;
}  // namespace engine

// Makes a scroll view settle on one of its items: when a drag has ended and the content has nearly
// stopped, the content glides until its child nearest to the anchor lies on the anchor, and then
// the refresh function hears of it. It also makes items from a template, jumps the content to put
// an item on the anchor and tells which item is nearest. It sits on the scroll view's object, so
// it sees the same drags.
class ScrollViewLayout : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
  public:
    enum class LerpType { Horizontal = 0, Vertical = 1, Both = 2 };
    using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

    engine::Handle<engine::SceneObject> itemPrefab;
    engine::Handle<engine::Transform> LayoutParent;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::SceneObject> anchorObject;
    bool CanLerp = false;
    LerpType lerpType = LerpType::Both;
    int32_t anchorIndex = 0;
    int32_t currentSelectIndex = 0;
    ScriptFunctionPtr startDragFunc;
    ScriptFunctionPtr onDraggingFunc;

    void SetRefreshFunc(ScriptFunctionPtr fn) { refreshFunc = std::move(fn); }
    // Throws engine::Error for an index that is no child of the content.
    void LerpToIndex(int32_t index);
    int32_t getClosestIndex() const;
    // Throws engine::Error when the function is missing (the item is made and placed first).
    void Create(const ScriptFunctionPtr& fn);
    void CreateWithGameobject(engine::SceneObject* prefab, const ScriptFunctionPtr& fn);
    // A reposition sequence, not started.
    engine::Routine Reposition();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnStart() override;
    void OnLateUpdate() override;

    bool NeedSnap() const { return needSnap; }
    bool IsDragging() const { return isDragging; }

  private:
    // The offset from the nearest content child to the anchor, and its index (-1 without children).
    engine::Vector3 Nearest(int32_t& index) const;
    void SnapTowards(engine::Vector3 offset);
    void Made(engine::SceneObject* item, bool first, const ScriptFunctionPtr& fn);

    int32_t lerpIndex = 0;
    engine::Vector3 contentPosition;
    engine::Vector3 lastContentPosition;
    engine::Vector3 frameDelta;
    bool isDragging = false;
    bool needSnap = false;
    ScriptFunctionPtr refreshFunc;
};
