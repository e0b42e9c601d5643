/*
 * Shows a long list through a moving window of pooled cells placed by hand inside an ordinary
 * scroll view. Building waits for both OnCreate and Init; after that a scroll event gives a line
 * index, setUpdateRectItem turns it into a range of items, and ShowItem and HideItem take cells
 * from the pool or return them. There is one record per item, and its index equals its position in
 * items. Count changes therefore work at the end of items and mark shown cells, which OnUpdate
 * fills again. Fill callbacks may call back into the list, so loops check the size again as they
 * go.
 */
#include "ui/scroll/UIWarpContent.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// lo below lo, else hi above hi, else v (with lo > hi: lo below lo, else hi).
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Takes 64 bits so that a line times the cells per line cannot overflow before it is cut to the
// count. The count must not be negative, as std::clamp needs ordered bounds.
int32_t ClampToCount(int64_t v, int32_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, count));
}
}  // namespace

UIWarpContent::UIWarpContent() = default;

// --- building -----------------------------------------------------------------------------------

void UIWarpContent::OnCreate() {
    isCreated = true;
    Rebuild();
}

void UIWarpContent::Init(int32_t count) {
    isInited = true;
    initCount = count;
    Rebuild();
}

void UIWarpContent::Rebuild() {
    // OnCreate and Init may come in either order; the second of them does the build, and each
    // later Init builds again.
    if (!isCreated || !isInited) return;
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* c = content.Get();
    engine::SceneObject* prefab = goItemPrefab.Get();
    if (!scroll || !c || !prefab) {
        engine::Log::Error("异常:请检测<" + Owner().GetName() +
                           ">对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值...." +
                           lists::TextOf(scroll, "ScrollRect") + " _" + lists::TextOf(c, "RectTransform") +
                           "_" + lists::TextOf(prefab, "SceneObject"));
        return;
    }
    itemRect.Reset(prefab->Get<engine::RectTransform>());
    if (engine::RectTransform* r = itemRect.Get()) {
        // The anchors are set on the prefab itself, before a new pool copies it. Equal anchors at
        // the top left fit the positions from getLocalPositionByIndex, which run right and down.
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
    }
    // Cells go back while their records still exist, since the record holds the handle through
    // which HideItem finds the cell.
    for (int32_t p = shownBegin; p < std::min<int32_t>(shownEnd, static_cast<int32_t>(items.size())); ++p)
        HideItem(items[static_cast<size_t>(p)]);
    shownBegin = shownEnd = 0;
    items.clear();
    // A negative count would turn into a huge size_t, so it reserves nothing; the loop below then
    // adds no records either.
    items.reserve(static_cast<size_t>(std::max(initCount, 0)));
    for (int32_t i = 0; i < initCount; ++i)
        items.push_back({i, {}, true});
    PoolModule* pools = PoolModule::Find();
    if (pool) {
        pool->UnSpawnAll();
    } else if (pools) {
        // The instance id gives each list its own pool, even when lists share a prefab. OnDestroy
        // uses the same name to destroy it.
        poolName = prefab->GetName() + std::to_string(GetInstanceID());
        pool = pools->GetOrCreatePool(poolName, prefab, 4, false, &c->Owner(), nullptr);
    } else {
        engine::Log::Error("[UIWarpContent]no PoolModule for " + Owner().GetName());
    }
    if (initCount != itemCount) {
        itemCount = initCount;
        UpdateContentSize();
    }
    // Only this list's own listener is replaced: other listeners of the scroll view stay.
    scroll->onValueChanged.Remove(scrollKey);
    // The listener holds a handle and not this, so an event that comes after the list has gone
    // does nothing.
    engine::Handle<UIWarpContent> self(this);
    scrollKey = scroll->onValueChanged.Add([self](Vector2) {
        if (UIWarpContent* list = self.Get()) list->OnScrollValueChanged();
    });
    // Back to the start along the scrolling axis; the other coordinate is kept.
    const Vector2 at = c->AnchoredPosition();
    if (arrangement == Arrangement::Vertical) c->SetAnchoredPosition({at.x, 0});
    if (arrangement == Arrangement::Horizontal) c->SetAnchoredPosition({0, at.y});
    built = true;
    setUpdateRectItem(0);
    if (!gridLayout) {
        gridLayout.Reset(c->Owner().Get<engine::GridLayout>());
        if (engine::GridLayout* grid = gridLayout.Get()) {
            // Up to FixMaxCount items, the grid lays out the cells and scrolling is off. Above
            // that the grid must be off, or it would move the cells that this list places itself.
            const bool scrolls = initCount > FixMaxCount;
            grid->SetEnabled(!scrolls);
            scroll->SetEnabled(scrolls);
            if (!raycastImage) raycastImage.Reset(Owner().Get<engine::Image>());
            if (engine::Image* image = raycastImage.Get()) image->raycastTarget = scrolls;
        }
    }
}

// --- geometry -----------------------------------------------------------------------------------

int32_t UIWarpContent::CalcLineIndex() const {
    const engine::RectTransform* c = content.Get();
    if (!c) return 0;
    const Vector2 at = c->AnchoredPosition();
    if (arrangement == Arrangement::Vertical) {
        const float step = cellHeight + cellHeightSpace;
        return step > 0 ? static_cast<int32_t>(std::floor(std::max(at.y, 0.0f) / step)) : 0;
    }
    if (arrangement == Arrangement::Horizontal) {
        const float step = cellWidth + cellWidthSpace;
        return step > 0 ? static_cast<int32_t>(std::floor(std::fabs(std::min(at.x, 0.0f)) / step)) : 0;
    }
    return 0;
}

Vector3 UIWarpContent::getLocalPositionByIndex(int32_t index) const {
    const int32_t m = PerLine();
    const int32_t line = index / m;
    const int32_t slot = index - line * m;
    const engine::RectTransform* r = itemRect.Get();
    const Vector2 pivot = r ? r->Pivot() : Vector2(0.5f, 0.5f);
    const float w = cellWidth, h = cellHeight;
    if (arrangement == Arrangement::Vertical)
        return {w * pivot.x + (w + cellWidthSpace) * static_cast<float>(slot),
                -(h + cellHeightSpace) * static_cast<float>(line) + h * (pivot.y - 1), 0};
    if (arrangement == Arrangement::Horizontal)
        return {w * pivot.x + (w + cellWidthSpace) * static_cast<float>(line),
                -(h + cellHeightSpace) * static_cast<float>(slot) + h * (pivot.y - 1), 0};
    return Vector3::zero;
}

void UIWarpContent::UpdateContentSize() {
    engine::RectTransform* c = content.Get();
    if (!c || arrangement == Arrangement::Other) return;
    // A partly filled line counts in full: 7 items at 3 per line make 3 lines, so a vertical list
    // with cells of 100 and spaces of 10 is 3 * 100 + 2 * 10 = 320 high.
    const float lines = std::ceil(static_cast<float>(itemCount) / static_cast<float>(PerLine()));
    const Vector2 size = c->SizeDelta();
    if (arrangement == Arrangement::Vertical) {
        c->SetSizeDelta({size.x, cellHeight * lines + cellHeightSpace * (lines - 1)});
    } else {
        // Without deleteLastSpace a horizontal list keeps a gap after its last line, 330 instead
        // of 320 for the same numbers.
        const float gaps = deleteLastSpace ? lines - 1 : lines;
        c->SetSizeDelta({cellWidth * lines + cellWidthSpace * gaps, size.y});
    }
}

// --- the window ---------------------------------------------------------------------------------

void UIWarpContent::setUpdateRectItem(int32_t line) {
    if (line < 0) return;
    curLineIndex = line;
    if (itemCount < 1) return;
    const int32_t m = PerLine();
    const int32_t count = std::min<int32_t>(itemCount, static_cast<int32_t>(items.size()));
    const int32_t from = ClampToCount(static_cast<int64_t>(line) * m, count);
    const int32_t to = std::max(from, ClampToCount((static_cast<int64_t>(line) + viewCount) * m, count));
    // In increasing position, the ones leaving ahead of the window give their cells back before
    // the ones entering behind it ask.
    auto visit = [&](int32_t p) {
        // A fill callback can shorten the list during the walk, so each position is checked
        // against the current size.
        if (p >= static_cast<int32_t>(items.size())) return;
        WarpContentItem& item = items[static_cast<size_t>(p)];
        if (p >= from && p < to)
            ShowItem(item);
        else
            HideItem(item);
    };
    // Items may have been removed since the last window was stored, so the old range is cut to the
    // count as well. The new range is stored before the walk, so a callback that re-enters the
    // list sees it.
    const int32_t oldFrom = std::min(shownBegin, count), oldTo = std::min(shownEnd, count);
    shownBegin = from;
    shownEnd = to;
    lists::VisitWindow(oldFrom, oldTo, from, to, visit);
}

// Runs the native callback first and then the script one, both with the zero-based index. The
// index is copied beforehand because a callback may change items and leave the record invalid.
void UIWarpContent::FillCell(WarpContentItem& item) {
    GameBase::PoolCtrl* ctrl = item.poolCtrl.Get();
    if (!ctrl) return;
    engine::SceneObject* object = &ctrl->Owner();
    const int32_t index = item.index;
    if (onInitializeItem) onInitializeItem(object, index);
    if (lists::IsSet(onInitializeItemLua))
        lists::CallScript(onInitializeItemLua, initTable, {lists::Arg(object), static_cast<double>(index)});
}

// A cell is taken and filled when the item has none; an item that already has one is just put in
// place again. If no cell can be had, the record stays empty and the next window update that
// covers it tries again.
void UIWarpContent::ShowItem(WarpContentItem& item) {
    if (!item.poolCtrl) {
        engine::SceneObject* prefab = goItemPrefab.Get();
        // The cell is named after its item, so a prefab called Cell gives Cell7 for index 7.
        const std::string name = (prefab ? prefab->GetName() : std::string()) + std::to_string(item.index);
        GameBase::PoolCtrl* ctrl = lists::SpawnCell(pool, &name);
        if (!ctrl) return;
        if (ChangeItemSize)
            if (auto* r = ctrl->Owner().Get<engine::RectTransform>())
                r->SetSizeDelta({cellWidth, cellHeight});
        // The handle must be stored before filling, because FillCell finds the cell through the
        // record.
        item.poolCtrl.Reset(ctrl);
        FillCell(item);
    }
    // Looked up again, since the cell may be gone after the fill callbacks.
    GameBase::PoolCtrl* ctrl = item.poolCtrl.Get();
    if (!ctrl) return;
    engine::Transform& t = ctrl->Owner().GetTransform();
    t.SetLocalPosition(getLocalPositionByIndex(item.index));
    // Sibling order follows item order unless notIndexingAuto is set.
    if (!notIndexingAuto && t.SiblingIndex() != item.index) t.SetSiblingIndex(item.index);
}

// The handle is cleared even if the cell object no longer exists, so the item can ask for a new
// one. The name goes back to the prefab's, as the item's number no longer applies.
void UIWarpContent::HideItem(WarpContentItem& item) {
    GameBase::PoolCtrl* ctrl = item.poolCtrl.Get();
    item.poolCtrl.Reset();
    if (!ctrl) return;
    engine::SceneObject& object = ctrl->Owner();
    ctrl->Release();
    if (engine::SceneObject* prefab = goItemPrefab.Get()) object.SetName(prefab->GetName());
}

void UIWarpContent::OnScrollValueChanged() {
    const int32_t line = CalcLineIndex();
    // Movement within one line leaves the same items in the window, so there is nothing to do.
    if (line != curLineIndex) setUpdateRectItem(line);
}

// --- count changes and refreshes ----------------------------------------------------------------

void UIWarpContent::MarkShownFrom(int32_t index) {
    const int32_t end = std::min<int32_t>(shownEnd, static_cast<int32_t>(items.size()));
    for (int32_t p = std::max(shownBegin, 0); p < end; ++p) {
        WarpContentItem& item = items[static_cast<size_t>(p)];
        if (item.index >= index && item.poolCtrl) {
            item.needRefresh = true;
            needRefresh = true;
        }
    }
}

// An index equal to itemCount appends. The new record goes at the end wherever the item is
// inserted: with 10 items, AddItem(3) adds record 10, and shown cells from 3 on are marked because
// their data has shifted. A cell entering the window is filled during this call, so the caller's
// data must already hold the new item.
void UIWarpContent::AddItem(int32_t index) {
    if (index < 0 || index > itemCount) return;
    items.push_back({itemCount, {}, true});
    ++itemCount;
    UpdateContentSize();
    MarkShownFrom(index);
    setUpdateRectItem(CalcLineIndex());
}

// Drops the last record and not the one at index: with 10 items, DelItem(3) removes record 9 and
// marks shown cells from 3 to 8. The caller's data should already be without the item.
void UIWarpContent::DelItem(int32_t index) {
    if (index < 0 || index >= itemCount || items.empty()) return;
    if (GameBase::PoolCtrl* ctrl = items.back().poolCtrl.Get()) ctrl->Release();
    items.pop_back();
    --itemCount;
    shownEnd = std::min<int32_t>(shownEnd, static_cast<int32_t>(items.size()));
    UpdateContentSize();
    MarkShownFrom(index);
    setUpdateRectItem(CalcLineIndex());
}

// The fill is put off to OnUpdate, so several calls for one item before then lead to one refill.
void UIWarpContent::UpdateItem(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return;
    WarpContentItem& item = items[static_cast<size_t>(index)];
    if (!item.poolCtrl) return;
    item.needRefresh = true;
    needRefresh = true;
}

// Fills the shown cells at once, without waiting for OnUpdate.
void UIWarpContent::Refresh() {
    const int32_t end = std::min<int32_t>(shownEnd, static_cast<int32_t>(items.size()));
    for (int32_t p = std::max(shownBegin, 0); p < end && p < static_cast<int32_t>(items.size()); ++p) {
        WarpContentItem& item = items[static_cast<size_t>(p)];
        if (!item.poolCtrl) continue;
        FillCell(item);
        // Reached by position and not through the reference above, which a callback that adds or
        // removes items may have invalidated.
        if (p < static_cast<int32_t>(items.size())) items[static_cast<size_t>(p)].needRefresh = false;
    }
}

void UIWarpContent::ClearItems() {
    itemCount = 0;
    if (pool) pool->UnSpawnAll();
    // The records go with their items: a record left behind would be shown again for an item
    // added later and keep its cell after that item is deleted.
    items.clear();
    shownBegin = shownEnd = 0;
}

// --- scrolling operations -----------------------------------------------------------------------

bool UIWarpContent::CheckCanAim(int32_t n) {
    if (itemCount < n) return false;
    if (itemCount >= visibleCount) return true;
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        if (arrangement == Arrangement::Vertical) scroll->SetVerticalNormalizedPosition(0);
        if (arrangement == Arrangement::Horizontal) scroll->SetHorizontalNormalizedPosition(0);
    }
    return false;
}

void UIWarpContent::ScrollToPos(float pos) {
    const int32_t m = PerLine();
    if (arrangement == Arrangement::Vertical) {
        // 20 items at 2 per line with a visibleCount of 4 leave (20 - 8) / 2 = 6 lines to scroll;
        // a step of 110 and an offset of 30 put the limit at 690.
        const float lines =
            std::ceil(static_cast<float>(itemCount - visibleCount * m) / static_cast<float>(m));
        const float max = offsetForVisible + lines * (cellHeight + cellHeightSpace);
        ContentPosY(Clamp(pos, 0, max));
        // The content was moved directly, so the window is brought up to date here.
        setUpdateRectItem(CalcLineIndex());
    } else if (arrangement == Arrangement::Horizontal) {
        // The span is the furthest x and is negative. With cells of 100, spaces of 10, 10 items, 4
        // visible and an offset of 30 it is 110 * -6 - 40 = -700, so a pos of -350 becomes 0.5.
        const float span = (cellWidth + cellWidthSpace) * static_cast<float>(visibleCount - itemCount) -
                           (cellWidthSpace + offsetForVisible);
        const float x = Clamp(pos, span, 0);
        // A span of 0 leaves nothing to scroll: the view stays at its start.
        if (engine::ScrollRect* scroll = scrollRect.Get())
            scroll->SetHorizontalNormalizedPosition(span != 0 ? x / span : 0);
    } else {
        engine::Log::Info("not support type");
    }
}

void UIWarpContent::AimAtFirstPos(int32_t n) {
    if (!CheckCanAim(n)) return;
    float pos = 0;
    // n counts from 1. Item 7 at 3 per line is on the third line, so the content moves by 2 steps.
    if (arrangement == Arrangement::Vertical)
        pos = (cellHeight + cellHeightSpace) *
              (std::ceil(static_cast<float>(n) / static_cast<float>(PerLine())) - 1);
    if (arrangement == Arrangement::Horizontal)
        pos = (cellWidth + cellWidthSpace) * static_cast<float>(1 - n);
    ScrollToPos(pos);
}

void UIWarpContent::AimAtEndPos(int32_t n) {
    if (!CheckCanAim(n)) return;
    float pos = 0;
    // With n = 10, 4 visible, a step of 110 and an offset of 30 this gives 30 + 660 = 690. A small
    // n gives a negative value, which ScrollToPos raises to 0.
    if (arrangement == Arrangement::Vertical)
        pos = offsetForVisible + (cellHeight + cellHeightSpace) * static_cast<float>(n - visibleCount);
    if (arrangement == Arrangement::Horizontal)
        pos = (cellWidth + cellWidthSpace) * static_cast<float>(visibleCount - n) - offsetForVisible;
    ScrollToPos(pos);
}

void UIWarpContent::AimAtCenterPos(int32_t n) {
    if (!CheckCanAim(n)) return;
    // Half is rounded up: with 5 visible it is 3, so n = 10 moves the content by 7 steps.
    const float half = std::ceil(static_cast<float>(visibleCount) * 0.5f);
    float pos = 0;
    if (arrangement == Arrangement::Vertical)
        pos = (cellHeight + cellHeightSpace) * (static_cast<float>(n) - half);
    if (arrangement == Arrangement::Horizontal)
        pos = (cellWidth + cellWidthSpace) * (half - static_cast<float>(n));
    ScrollToPos(pos);
}

void UIWarpContent::AimAtLastPos(int32_t lastCount, int32_t count, Vector2 lastPos) {
    if (!CheckCanAim(count)) return;
    // Shifts the old x by the change in count, which keeps the distance to the list's end. Going
    // from 20 to 25 items with a step of 110 turns -330 into -880.
    ScrollToPos(lastPos.x + (cellWidth + cellWidthSpace) * static_cast<float>(lastCount - count));
}

void UIWarpContent::SetItemInView(int32_t index) {
    const int32_t k = index - viewCount / 2;
    // Items in the first half window leave the view alone: with a viewCount of 6, indexes 0 to 2
    // do nothing.
    if (k < 0) return;
    engine::RectTransform* c = content.Get();
    const engine::RectTransform* own = Owner().Get<engine::RectTransform>();
    const Vector2 view = own ? own->LocalRect().size() : Vector2::zero;
    const float vc = static_cast<float>(viewCount);
    if (c && arrangement == Arrangement::Vertical) {
        const float d = (cellHeight + cellHeightSpace) * static_cast<float>(k);
        if (c->AnchoredPosition().y <= d)
            c->SetAnchoredPosition(c->AnchoredPosition() +
                                   Vector2(0, d + (cellHeight * vc + cellHeightSpace * (vc - 1) - view.y)));
    } else if (c && arrangement == Arrangement::Horizontal) {
        const float d = (cellWidth + cellWidthSpace) * static_cast<float>(k);
        if (c->AnchoredPosition().x >= -d)
            c->SetAnchoredPosition(c->AnchoredPosition() +
                                   Vector2(-(d + (cellWidth * vc + cellWidthSpace * (vc - 1) - view.x)), 0));
    }
    setUpdateRectItem(CalcLineIndex());
}

void UIWarpContent::ResetPos() {
    // Stopped first, or leftover inertia would carry the content away from the start again.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
    if (engine::RectTransform* c = content.Get()) {
        const Vector3 at = c->LocalPosition();
        c->SetLocalPosition(arrangement == Arrangement::Horizontal ? Vector3(0, at.y, 0)
                                                                   : Vector3(at.x, 0, 0));
    }
    if (itemCount != 0) setUpdateRectItem(0);
}

void UIWarpContent::ContentPosY(float y) {
    if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition({c->AnchoredPosition().x, y});
}

float UIWarpContent::GetScrollbarValue() const {
    const engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return 0;
    const engine::Scrollbar* bar = arrangement == Arrangement::Vertical     ? scroll->VerticalScrollbar()
                                   : arrangement == Arrangement::Horizontal ? scroll->HorizontalScrollbar()
                                                                            : nullptr;
    // A scroll view without a bar for this direction reports 0.
    return bar ? bar->Value() : 0;
}

// --- the frame ----------------------------------------------------------------------------------

void UIWarpContent::OnStart() {
    settle.Start(content.Get());
}

void UIWarpContent::OnUpdate() {
    if (settle.Poll()) {
        // Drag callbacks run before the marked cells are filled, so marks they set are handled in
        // the same frame.
        if (onBeginDrag) onBeginDrag();
        if (lists::IsSet(onBeginDragLua)) lists::CallScript(onBeginDragLua, initTable, {});
    }
    // One flag for the whole list spares the walk in frames where nothing was marked.
    if (!needRefresh) return;
    const int32_t end = std::min<int32_t>(shownEnd, static_cast<int32_t>(items.size()));
    for (int32_t p = std::max(shownBegin, 0); p < end && p < static_cast<int32_t>(items.size()); ++p) {
        WarpContentItem& item = items[static_cast<size_t>(p)];
        if (!item.poolCtrl || !item.needRefresh) continue;
        FillCell(item);
        if (p < static_cast<int32_t>(items.size())) items[static_cast<size_t>(p)].needRefresh = false;
    }
    needRefresh = false;
}

void UIWarpContent::OnLateUpdate() {
    engine::RectTransform* c = content.Get();
    if (!settle.Measure(c)) return;
    UpdateContentSize();
    // The cast needs lerpType and SnapAxes to keep matching values.
    const lists::SnapAxes axes = static_cast<lists::SnapAxes>(lerpType);
    // The stop callbacks are handed over for settle to run; the script one also gets the scrollbar
    // value.
    settle.Finish(*c, scrollRect.Get(), CanLerp, axes, [this] {
        if (onStop) onStop();
        if (lists::IsSet(onStopLua))
            lists::CallScript(onStopLua, initTable, {static_cast<double>(GetScrollbarValue())});
    });
}

void UIWarpContent::OnDestroy() {
    onInitializeItem = nullptr;
    // The listener has to go while the scroll handle is still set.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged.Remove(scrollKey);
    scrollRect.Reset();
    content.Reset();
    // Every script reference goes with the list, so the script state can collect what it held.
    lists::Release(onInitializeItemLua);
    lists::Release(onBeginDragLua);
    lists::Release(onStopLua);
    initTable = {};
    // Needs the pool, so it comes before the pool is destroyed and released below.
    ClearItems();
    // The name is empty if no pool was ever created, and then there is nothing to destroy.
    if (!poolName.empty())
        if (PoolModule* pools = PoolModule::Find()) pools->DestroyPool(false, poolName);
    pool.reset();
    goItemPrefab.Reset();
}
