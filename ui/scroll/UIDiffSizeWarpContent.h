#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"

namespace engine {
class PointerEventData;
class RectTransform;
class SceneObject;
class Scrollbar;
class Text;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace GameBase
class ReScrollRect;

enum class DiffSizeLayout { Vertical = 0, Horizontal = 1 };

// One item of the list: its index (its position once laid out), its size as the caller gave it,
// and the pooled object's controller while the item is shown.
struct DiffSizeItemSlot {
    int32_t index = 0;
    engine::Vector2 size;
    engine::Handle<GameBase::PoolCtrl> poolCtrl;
};

// A recycling list on a ReScrollRect whose items differ in size: only the items in and next to
// the viewport hold pooled copies of itemPrefab. Sizes are given by the caller; positions are
// sums of the sizes before them. Vertical lists grow downward, horizontal ones to the right; every
// item is followed by its gap. A drag that ends at the top asks for history, at the bottom for new
// items; staged batches are inserted a moment later and the content moved to keep the view.
//
// The sums are cached (one running sum per item, extended by an append and rebuilt when the items,
// the axis or the gap change), so a position, the first visible item and the fit count cost a
// look-up or a binary search instead of a walk over the items; a refresh visits only the items
// that held objects and those of the new window. The plain walks stay (cacheOffsets = false), the
// measure the cache is tested and benchmarked against.
class UIDiffSizeWarpContent : public engine::Component, public engine::PointerClickHandler {
  public:
    using OnInitializeItem = std::function<void(engine::SceneObject*, int32_t)>;
    using OnLoadHistoryItem = std::function<void()>;
    using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

    DiffSizeLayout layout = DiffSizeLayout::Vertical;
    engine::Vector2 spacing;
    bool needMoveTop = true;
    engine::Handle<engine::SceneObject> itemPrefab;
    // Stored for scripts; the list does not read it.
    int32_t alignment = 0;
    OnInitializeItem onInitializeItem;
    // Declared for owners; the list never calls it.
    OnLoadHistoryItem onLoadHistoryItem;
    ScriptFunctionPtr onInitializeItemLua;
    ScriptFunctionPtr onLoadHistoryItemLua;
    ScriptFunctionPtr onHistoryAddLua;
    ScriptFunctionPtr onLoadNewItemLua;
    ScriptFunctionPtr onNewItemAddLua;

    std::vector<DiffSizeItemSlot> lstData;
    std::vector<DiffSizeItemSlot> lstTopData;
    std::vector<DiffSizeItemSlot> lstNewData;
    // Off: every position, first index and fit count is summed over the items, as the plain walk.
    bool cacheOffsets = true;

    // Replaces the laid-out items (scripts' lstData): the objects shown go back to the pool, the
    // new items hold none until the refresh that follows shows them.
    void SetLaidOut(std::vector<DiffSizeItemSlot> slots);

    // kind 1 appends at once, 0 stages history, 2 stages new items; other kinds are dropped.
    void AddItem(int32_t index, engine::Vector2 size, int32_t kind = 1);
    void Refresh();
    void ClearItems();
    // The script table every script callback receives first.
    void SetSelf(shell::ScriptValue table) { luaSelf = std::move(table); }
    void OnPointerClick(engine::PointerEventData& data) override;
    // Hooks for derived lists.
    virtual void OnClick(int32_t /*index*/) {}
    virtual void OnProgress(float /*progress*/) {}

    ReScrollRect* _ScrollRect();
    engine::RectTransform* _Content();

    // The drag callbacks the list installs on its scroll view.
    void OnDragStart(engine::PointerEventData& data);
    void OnDragEnd(engine::PointerEventData& data);

    void OnDestroy() override;

    // The computed layout, for owners and tests.
    engine::Vector2 GetItemPos(int32_t position) const;
    engine::Vector2 GetContentSize() const;
    engine::Vector2 GetSlotSize(int32_t position) const;
    int32_t GetFirstIndex();
    int32_t GetFitCount();
    int32_t GetShowCount();
    // The positions [first, last) of the items that reach into the view; empty when none does.
    std::pair<int32_t, int32_t> ItemsInView();
    // The positions [from, to) that hold objects: from the first visible position to one past the
    // show count, widened to every item that reaches into the view.
    std::pair<int32_t, int32_t> Window();
    bool IsInited() const { return isInited; }
    const std::string& PoolName() const { return poolName; }
    engine::Vector2 ViewSize() const { return viewSize; }

  private:
    float Extent(const DiffSizeItemSlot& slot) const;
    float Gap() const;
    // The running sums, brought up to date with lstData, the axis and the gap.
    const std::vector<double>& Sums() const;
    void InvalidateSums() { sumsValid_ = false; }
    // The items that may hold objects lie in [shownBegin_, shownEnd_).
    void ShiftShown(int32_t by);
    void InitList();
    void ShowItem(DiffSizeItemSlot& slot);
    void HideItem(DiffSizeItemSlot& slot);
    void ApplyData(const std::vector<DiffSizeItemSlot>& list);
    void UpdateContentSize();
    void OnScrollValueChanged();
    void CallScript(const ScriptFunctionPtr& fn, shell::ScriptValues args);
    void CheckLoadAtEnds();
    engine::Scrollbar* FindScrollbar();
    engine::Routine LoadAtEndRoutine(bool top);
    void LoadAtEnd(bool top);
    void FlushStaged(bool isTop);
    engine::Routine ApplyBatchRoutine(std::vector<DiffSizeItemSlot> lstDatas, bool isTop);

    engine::Handle<ReScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> content;
    bool isInited = false;
    engine::Vector2 viewSize;
    int32_t lastFirstIndex = 0;
    std::shared_ptr<GameBase::GameObjectPool> itemPool;
    std::string poolName;
    engine::Vector2 viewCorner;
    shell::ScriptValue luaSelf;
    engine::Handle<engine::Scrollbar> scrollbar;
    bool canLoadHistory = true;
    bool canLoadNew = true;
    engine::Vector2 dragStartPos;
    engine::Vector2 dragEndPos;
    std::vector<DiffSizeItemSlot> emptyData;
    engine::ListenerKey scrollKey_;
    mutable std::vector<double> sums_{0.0};
    mutable bool sumsValid_ = false;
    mutable bool sumsGrowing_ = true;
    mutable DiffSizeLayout sumsLayout_ = DiffSizeLayout::Vertical;
    mutable float sumsGap_ = 0;
    int32_t shownBegin_ = 0;
    int32_t shownEnd_ = 0;
};

// An item template's helper: shows the slot's index and takes the slot's height.
class DiffSizeContentItem : public engine::Component {
  public:
    engine::Handle<engine::Text> text;
    void SetData(const DiffSizeItemSlot& slot);
    static engine::Vector2 GetItemSize(int32_t index, const std::vector<DiffSizeItemSlot>& slots);

  private:
    engine::Handle<engine::RectTransform> rect_;
};
