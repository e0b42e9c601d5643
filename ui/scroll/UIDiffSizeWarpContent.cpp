/*
 * Lays out items of differing size along one axis and gives pooled objects only to a window of
 * them around the viewport. Scrolling leads to OnScrollValueChanged, which works out the window
 * from the content's offset; Refresh then hides the slots that left it and shows those inside.
 * Positions are sums over lstData, so a change other than an append has to invalidate the cached
 * sums and keep the shown range in step with the slots. The first AddItem runs InitList, which
 * installs the listeners, measures the view and gets the pool. A drag that ends at either end of
 * the scrollbar starts routines that insert staged items after a delay.
 */
#include "ui/scroll/UIDiffSizeWarpContent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"
#include "ui/scroll/ListSupport.h"
#include "ui/scroll/ReScrollRect.h"

using engine::Vector2;

namespace {
// Signed on purpose: for an empty list, count minus one is -1 and not a huge unsigned number.
int32_t Count(const std::vector<DiffSizeItemSlot>& list) {
    return static_cast<int32_t>(list.size());
}
}  // namespace

// --- lookups ------------------------------------------------------------------------------------

ReScrollRect* UIDiffSizeWarpContent::_ScrollRect() {
    // A plain ScrollRect fails the cast and gives null, so callers check the result. The search is
    // repeated on later calls until it succeeds.
    if (!scrollRect) scrollRect.Reset(dynamic_cast<ReScrollRect*>(Owner().Get<engine::ScrollRect>()));
    return scrollRect.Get();
}

engine::RectTransform* UIDiffSizeWarpContent::_Content() {
    if (!content)
        if (ReScrollRect* view = _ScrollRect()) content = view->content;
    return content.Get();
}

// --- measures -----------------------------------------------------------------------------------

float UIDiffSizeWarpContent::Extent(const DiffSizeItemSlot& slot) const {
    return layout == DiffSizeLayout::Vertical ? slot.size.y : slot.size.x;
}

float UIDiffSizeWarpContent::Gap() const {
    return layout == DiffSizeLayout::Vertical ? spacing.y : spacing.x;
}

// Entry i is where item i starts, and the last entry is the total, so there is one entry more than
// items. Heights 100 and 50 with a gap of 10 give 0, 110, 170. The test below notices a shorter
// list, another axis or another gap; resized, replaced or inserted items need InvalidateSums.
const std::vector<double>& UIDiffSizeWarpContent::Sums() const {
    const float gap = Gap();
    if (!sumsValid_ || sumsLayout_ != layout || sumsGap_ != gap || sums_.size() > lstData.size() + 1) {
        sums_.assign(1, 0.0);
        sumsGrowing_ = true;
        sumsLayout_ = layout;
        sumsGap_ = gap;
        sumsValid_ = true;
    }
    // Items appended since the last look-up extend the sums.
    for (size_t i = sums_.size() - 1; i < lstData.size(); ++i) {
        const float step = Extent(lstData[i]) + gap;
        // The binary searches need sums that do not fall. A negative gap larger than an item's
        // extent breaks that, and the look-ups then walk the items instead.
        if (step < 0) sumsGrowing_ = false;
        // Adding up in double keeps rounding errors from building up over a long list as they
        // would in float.
        sums_.push_back(sums_.back() + step);
    }
    return sums_;
}

// A position past the end is treated as the last item, and an empty list gives zero. With heights
// 100 and 50 and a gap of 10, position 1 gives (0, -110): y is negative because the list grows
// downward.
Vector2 UIDiffSizeWarpContent::GetItemPos(int32_t position) const {
    position = std::min(position, Count(lstData) - 1);
    float sum = 0;
    if (cacheOffsets) {
        if (position > 0) sum = static_cast<float>(Sums()[static_cast<size_t>(position)]);
    } else {
        for (int32_t j = 0; j < position; ++j)
            sum += Extent(lstData[static_cast<size_t>(j)]) + Gap();
    }
    return layout == DiffSizeLayout::Vertical ? Vector2(0, -sum) : Vector2(sum, 0);
}

// The total includes the gap after the last item: heights 100 and 50 with a gap of 10 make 170.
// The other axis takes the view's size.
Vector2 UIDiffSizeWarpContent::GetContentSize() const {
    float sum = 0;
    if (cacheOffsets) {
        sum = static_cast<float>(Sums().back());
    } else {
        for (const DiffSizeItemSlot& slot : lstData)
            sum += Extent(slot) + Gap();
    }
    return layout == DiffSizeLayout::Vertical ? Vector2(viewSize.x, sum) : Vector2(sum, viewSize.y);
}

Vector2 UIDiffSizeWarpContent::GetSlotSize(int32_t position) const {
    if (position > Count(lstData) - 1) {
        engine::Log::Error("Current index is out of range:" + std::to_string(position));
        return Vector2::zero;
    }
    return lstData[static_cast<size_t>(position)].size;
}

// Counts the items that end at or before the scroll offset; that count is the position of the
// first one not passed. Vertical heights 100 and 50 with a gap of 10 end at 120 and 180 by this
// measure, so offset 115 gives 0 and offset 120 gives 1. Horizontally the same sizes end at 100
// and 160.
int32_t UIDiffSizeWarpContent::GetFirstIndex() {
    engine::RectTransform* c = _Content();
    const Vector2 anchored = c ? c->AnchoredPosition() : Vector2::zero;
    // The two axes start their sums differently: a vertical item counts as passed two gaps later.
    float d = 0, start = 0;
    if (layout == DiffSizeLayout::Vertical) {
        d = anchored.y;
        start = spacing.y;
    } else {
        d = -anchored.x;
        start = -spacing.x;
    }
    const int32_t n = Count(lstData);
    int32_t passed = 0;
    // The comma matters: Sums() has to run first, because it may change sumsGrowing_, and it
    // brings sums_ up to date for the direct reads below.
    if (cacheOffsets && (Sums(), sumsGrowing_)) {
        // The first item whose end (start + its running sum) lies past d.
        const std::vector<double>& sums = sums_;
        int32_t lo = 0, hi = n;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (static_cast<float>(start + sums[static_cast<size_t>(mid) + 1]) > d)
                hi = mid;
            else
                lo = mid + 1;
        }
        passed = lo;
    } else {
        float sum = start;
        for (int32_t j = 0; j < n; ++j) {
            sum += Extent(lstData[static_cast<size_t>(j)]) + Gap();
            if (sum > d) break;
            ++passed;
        }
    }
    // An offset beyond every item falls back to 0, and so does an empty list. The result is
    // therefore a valid position whenever there are items.
    return passed >= n ? 0 : passed;
}

// Finds how many items from the first position on are needed to fill the view, then adds one.
// Heights 100, 50 and 100 with a gap of 10 in a view of 150: one item reaches 110, two reach 170,
// so the result is 3. Near the end of the list it can exceed the items left.
int32_t UIDiffSizeWarpContent::GetFitCount() {
    const int32_t f = GetFirstIndex();
    const float view = layout == DiffSizeLayout::Vertical ? viewSize.y : viewSize.x;
    const int32_t n = Count(lstData);
    int32_t k = 0;
    if (cacheOffsets && (Sums(), sumsGrowing_)) {
        // The first k whose items from f fill the view, or all that are left.
        const std::vector<double>& sums = sums_;
        const double from = sums[static_cast<size_t>(f)];
        int32_t lo = 0, hi = n - f;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (static_cast<float>(sums[static_cast<size_t>(f + mid)] - from) >= view)
                hi = mid;
            else
                lo = mid + 1;
        }
        k = lo;
    } else {
        float sum = 0;
        while (f + k < n && sum < view) {
            sum += Extent(lstData[static_cast<size_t>(f + k)]) + Gap();
            ++k;
        }
    }
    return k + 1;
}

int32_t UIDiffSizeWarpContent::GetShowCount() {
    // The cap takes away that excess; an empty list gives 0 although the fit count is 1.
    return std::min(GetFitCount(), Count(lstData) - GetFirstIndex());
}

// Heights 100, 50 and 100 with a gap of 10, a view of 150 and offset 105: the view spans 105 to
// 255 and the items 0 to 100, 110 to 160 and 170 to 270, so the result is {1, 3}. An item that
// merely touches an edge does not count, nor does its gap.
std::pair<int32_t, int32_t> UIDiffSizeWarpContent::ItemsInView() {
    engine::RectTransform* c = _Content();
    const Vector2 anchored = c ? c->AnchoredPosition() : Vector2::zero;
    const float top = layout == DiffSizeLayout::Vertical ? anchored.y : -anchored.x;
    const float bottom = top + (layout == DiffSizeLayout::Vertical ? viewSize.y : viewSize.x);
    const float gap = Gap();
    const int32_t n = Count(lstData);
    if (cacheOffsets && (Sums(), sumsGrowing_)) {
        // Item p runs from sums[p] to sums[p + 1] - gap; both ends grow with p.
        const std::vector<double>& sums = sums_;
        // Finds the first position where the condition holds, or n if there is none. The condition
        // may switch from false to true just once along the list, which the growing sums ensure.
        auto firstWhere = [n](auto past) {
            int32_t lo = 0, hi = n;
            while (lo < hi) {
                const int32_t mid = lo + (hi - lo) / 2;
                if (past(static_cast<size_t>(mid)))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const int32_t from =
            firstWhere([&](size_t p) { return static_cast<float>(sums[p + 1] - gap) > top; });
        const int32_t to = firstWhere([&](size_t p) { return static_cast<float>(sums[p]) >= bottom; });
        return {from, std::max(from, to)};
    }
    // Starting from n and 0 makes a walk without a hit return the empty range {n, n}.
    int32_t from = n, to = 0;
    float start = 0;
    for (int32_t j = 0; j < n; ++j) {
        const float extent = Extent(lstData[static_cast<size_t>(j)]);
        if (start < bottom && start + extent > top) {
            from = std::min(from, j);
            to = j + 1;
        }
        start += extent + gap;
    }
    return {from, std::max(from, to)};
}

std::pair<int32_t, int32_t> UIDiffSizeWarpContent::Window() {
    const int32_t f = GetFirstIndex();
    const int32_t n = Count(lstData);
    // The first visible position may lag the view's top (the two-gap rule), and the show count is
    // measured from that position's start: a tall item half gone at the top would leave the last
    // items reaching into the bottom without objects. So the window also takes in every item that
    // reaches into the view.
    int32_t from = std::min(f, n), to = std::min(f + GetShowCount() + 1, n);
    // Heights 200, 20, 20, 20, 20, 20 with a gap of 10, a view of 100 and offset 190: the first
    // index is 0 and the show count 2, which gives {0, 3}. The fourth item starts at 270, above
    // the view's bottom at 290, so the window grows to {0, 4}.
    const auto [first, last] = ItemsInView();
    // An empty result must not widen anything: {n, n} would stretch the window to the end of the
    // list.
    if (first < last) {
        from = std::min(from, first);
        to = std::max(to, last);
    }
    return {from, to};
}

// --- the window ---------------------------------------------------------------------------------

void UIDiffSizeWarpContent::ShiftShown(int32_t by) {
    shownBegin_ += by;
    shownEnd_ += by;
}

// Brings the objects in line with the scroll offset and then reports progress. Slots that stay in
// the window are visited as well, which moves their objects to positions that may have changed.
void UIDiffSizeWarpContent::Refresh() {
    const int32_t f = GetFirstIndex();
    if (f < 0) return;
    const int32_t n = Count(lstData);
    // The window runs from f to f + s inclusive (one item past the show count), within the list,
    // and over every item that reaches into the view.
    const auto [from, to] = Window();
    auto visit = [&](int32_t i) {
        // Showing an item runs callbacks that may shorten the list, so the count is read afresh on
        // each visit.
        if (i >= Count(lstData)) return;
        if (i < from || i >= to)
            HideItem(lstData[static_cast<size_t>(i)]);
        else
            ShowItem(lstData[static_cast<size_t>(i)]);
    };
    // Treating the whole list as the old range makes the plain mode visit every slot.
    if (!cacheOffsets) {
        shownBegin_ = 0;
        shownEnd_ = n;
    }
    // The list may have become shorter since the range was stored.
    const int32_t oldFrom = std::clamp(shownBegin_, 0, n), oldTo = std::clamp(shownEnd_, 0, n);
    // Stored before the visits, so a callback that refreshes the list again starts from the new
    // range.
    shownBegin_ = from;
    shownEnd_ = std::max(from, to);
    lists::VisitWindow(oldFrom, oldTo, from, to, visit);
    const int32_t fit = GetFitCount();
    // With 10 items and a fit count of 4 the divisor is 8: the first position reports 0.125 and
    // position 7 reports 1. The lower limit of 1 prevents division by zero or a negative number
    // when the items nearly or wholly fit.
    int32_t divisor = n + 2 - fit;
    if (divisor <= 1) divisor = 1;
    OnProgress(std::clamp(static_cast<float>(f + 1) / static_cast<float>(divisor), 0.0f, 1.0f));
}

void UIDiffSizeWarpContent::CallScript(const ScriptFunctionPtr& fn, shell::ScriptValues args) {
    lists::CallScript(fn, luaSelf, std::move(args));
}

void UIDiffSizeWarpContent::ShowItem(DiffSizeItemSlot& slot) {
    // The callbacks run just when a slot receives an object. A slot that already has one is only
    // moved.
    if (!slot.poolCtrl) {
        const std::string name =
            (itemPrefab ? itemPrefab->GetName() : std::string()) + std::to_string(slot.index);
        GameBase::PoolCtrl* ctrl = lists::SpawnCell(itemPool, &name);
        if (!ctrl) return;
        slot.poolCtrl.Reset(ctrl);
        engine::SceneObject* object = &ctrl->Owner();
        engine::Handle<engine::SceneObject> shown(object);
        const int32_t index = slot.index;
        if (onInitializeItem) onInitializeItem(object, index);
        if (lists::IsSet(onInitializeItemLua))
            CallScript(onInitializeItemLua, {lists::Arg(shown.Get()), static_cast<double>(index)});
        // A callback may have destroyed the new object; the handle is then empty and there is
        // nothing left to place.
        if (!shown) return;
    }
    // The place comes from the slot's index, not from where the slot sits in lstData, so the two
    // must agree once items are laid out.
    if (GameBase::PoolCtrl* ctrl = slot.poolCtrl.Get())
        if (auto* rect = ctrl->Owner().Get<engine::RectTransform>())
            rect->SetAnchoredPosition(GetItemPos(slot.index));
}

void UIDiffSizeWarpContent::HideItem(DiffSizeItemSlot& slot) {
    GameBase::PoolCtrl* ctrl = slot.poolCtrl.Get();
    // The slot lets go before the release, so it no longer refers to the object while that goes
    // back to the pool. A slot without an object passes through unchanged, which lets callers hide
    // whole lists.
    slot.poolCtrl.Reset(nullptr);
    if (!ctrl) return;
    engine::SceneObject& object = ctrl->Owner();
    ctrl->Release();
    // Takes off the index that ShowItem added to the name.
    object.SetName(itemPrefab ? itemPrefab->GetName() : std::string());
}

void UIDiffSizeWarpContent::UpdateContentSize() {
    if (engine::RectTransform* c = _Content()) c->SetSizeDelta(GetContentSize());
}

// Runs for the first item and again on every clear, so it also undoes the previous set-up: it
// swaps the listener, returns the objects and keeps an existing pool.
void UIDiffSizeWarpContent::InitList() {
    ReScrollRect* view = _ScrollRect();
    engine::RectTransform* c = _Content();
    if (!view || !c) {
        engine::Log::Error("[UIDiffSizeWarpContent]no ReScrollRect with a content on " + Owner().GetName());
        return;
    }
    // The scroll view keeps these callbacks and may outlive the list. Through the handle they do
    // nothing once the list is gone.
    engine::Handle<UIDiffSizeWarpContent> self(this);
    // Only this list's own listener is replaced: other listeners of the scroll view stay.
    view->onValueChanged.Remove(scrollKey_);
    scrollKey_ = view->onValueChanged.Add([self](Vector2) {
        if (UIDiffSizeWarpContent* list = self.Get()) list->OnScrollValueChanged();
    });
    // The two drag callbacks are single fields, so unlike the listener they replace whatever was
    // assigned there.
    view->OnPointerDownWithParam = [self](engine::PointerEventData& data) {
        if (UIDiffSizeWarpContent* list = self.Get()) list->OnDragStart(data);
    };
    view->OnPointerUpWithParam = [self](engine::PointerEventData& data) {
        if (UIDiffSizeWarpContent* list = self.Get()) list->OnDragEnd(data);
    };
    const Vector2 anchored = c->AnchoredPosition();
    if (layout == DiffSizeLayout::Vertical) {
        view->horizontal = false;
        view->vertical = true;
        c->SetAnchoredPosition({anchored.x, 0});
    } else {
        view->horizontal = true;
        view->vertical = false;
        c->SetAnchoredPosition({0, anchored.y});
    }
    engine::RectTransform* viewRect = view->viewport ? view->viewport.Get() : view->GetRectTransform();
    viewSize = viewRect ? viewRect->LocalRect().size() : Vector2::zero;
    // The slots are the link to the shown objects, so they give them back before the list is
    // cleared.
    for (DiffSizeItemSlot& slot : lstData)
        HideItem(slot);
    lstData.clear();
    InvalidateSums();
    shownBegin_ = shownEnd_ = 0;
    PoolModule* pools = PoolModule::Find();
    if (!pools) {
        engine::Log::Error("[UIDiffSizeWarpContent]no PoolModule");
        return;
    }
    if (itemPool) {
        itemPool->UnSpawnAll();
        return;
    }
    // The instance ID keeps lists that share a prefab from sharing a pool. OnDestroy uses the
    // stored name to remove it.
    poolName = (itemPrefab ? itemPrefab->GetName() : std::string()) + std::to_string(GetInstanceID());
    itemPool = pools->GetOrCreatePool(poolName, itemPrefab.Get(), 4, false, &c->Owner(), nullptr);
}

void UIDiffSizeWarpContent::AddItem(int32_t index, Vector2 size, int32_t kind) {
    if (!isInited) {
        InitList();
        isInited = true;
    }
    // For kind 1 the index should be the item's position in lstData, since that is where ShowItem
    // places it. Staged items at the bottom are renumbered when inserted.
    DiffSizeItemSlot slot{index, size, {}};
    switch (kind) {
        case 0:
            lstTopData.push_back(slot);
            break;
        case 2:
            lstNewData.push_back(slot);
            break;
        case 1:
            lstData.push_back(slot);
            ApplyData(lstData);
            UpdateContentSize();
            break;
        default:
            break;
    }
}

void UIDiffSizeWarpContent::ApplyData(const std::vector<DiffSizeItemSlot>& list) {
    // AddItem passes lstData itself: there is nothing to copy, and the cached sums stay valid and
    // are merely extended.
    if (&list != &lstData) {
        lstData = list;
        InvalidateSums();
    }
    const Vector2 size = GetContentSize();
    // Scrolls to the end of the list: content 400 high in a view of 150 gets offset 250.
    if (needMoveTop && size.y > viewSize.y)
        if (engine::RectTransform* c = _Content()) c->SetAnchoredPosition({0, size.y - viewSize.y});
    Refresh();
}

void UIDiffSizeWarpContent::SetLaidOut(std::vector<DiffSizeItemSlot> slots) {
    for (DiffSizeItemSlot& slot : lstData)
        HideItem(slot);
    // The new slots may be copies of the old ones and still name objects that were just released,
    // so their handles are cleared.
    for (DiffSizeItemSlot& slot : slots)
        slot.poolCtrl.Reset();
    lstData = std::move(slots);
    InvalidateSums();
    shownBegin_ = shownEnd_ = 0;
    UpdateContentSize();
    Refresh();
}

void UIDiffSizeWarpContent::ClearItems() {
    emptyData.clear();
    // Must come before ApplyData, which overwrites the slots: InitList returns their objects
    // first.
    InitList();
    if (engine::RectTransform* c = _Content()) c->SetSizeDelta({c->SizeDelta().x, 0});
    ApplyData(emptyData);
}

void UIDiffSizeWarpContent::OnScrollValueChanged() {
    const int32_t f = GetFirstIndex();
    // The stored range is the window of the last refresh, so if it and the first index are
    // unchanged, no item has entered or left.
    if (f < 0) return;
    // A scroll that keeps the first position may still bring an item in at the far end.
    if (f == lastFirstIndex && Window() == std::pair{shownBegin_, shownEnd_}) return;
    Refresh();
    lastFirstIndex = f;
}

void UIDiffSizeWarpContent::OnPointerClick(engine::PointerEventData& data) {
    if (!isInited) return;
    engine::RectTransform* c = _Content();
    const engine::RectTransform* own = Owner().Get<engine::RectTransform>();
    if (!c || !own) return;
    const engine::Vector3 corner = own->WorldCorners()[1];
    viewCorner = Vector2(corner.x, corner.y);
    const engine::Canvas* canvas = Owner().FindInParents<engine::Canvas>();
    // The corner is projected to screen points here because it is subtracted from the pointer's
    // position.
    if (canvas && canvas->worldCamera && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay)
        viewCorner = engine::RectUtility::WorldToScreenPoint(canvas->worldCamera.Get(), corner);
    const Vector2 local = (data.position - viewCorner) - c->AnchoredPosition();
    const Vector2 size = c->LocalRect().size();
    const Vector2 q(local.x - 0.5f * size.x, local.y + 0.5f * size.y);
    // Every item of the window can be hit, the last ones reaching into the view among them.
    const auto [from, to] = Window();
    for (int32_t p = from; p < to; ++p) {
        const Vector2 at = GetItemPos(p);
        const Vector2 slot = GetSlotSize(p);
        // Tests half the item's size to either side of its position, edges included. The first
        // match wins, and a click that hits no item calls nothing.
        if (std::fabs(q.x - at.x) <= 0.5f * slot.x && std::fabs(q.y - at.y) <= 0.5f * slot.y) {
            OnClick(p);
            return;
        }
    }
}

void UIDiffSizeWarpContent::OnDestroy() {
    for (ScriptFunctionPtr* fn : {&onInitializeItemLua, &onLoadHistoryItemLua, &onHistoryAddLua,
                                  &onLoadNewItemLua, &onNewItemAddLua}) {
        if (*fn && (*fn)->IsAlive()) (*fn)->Dispose();
        fn->reset();
    }
    luaSelf = {};
    // Uses the stored handle so that destruction does not search for a view again. The drag
    // callbacks stay on the view, where their handles no longer find a list.
    if (ReScrollRect* view = scrollRect.Get()) view->onValueChanged.Remove(scrollKey_);
    // The pool is this list's own: it goes with the list, or every panel opened would leave one.
    if (itemPool) {
        itemPool->UnSpawnAll();
        if (PoolModule* pools = PoolModule::Find()) pools->DestroyPool(false, poolName);
        itemPool.reset();
    }
}

// --- loading at the ends ------------------------------------------------------------------------

void UIDiffSizeWarpContent::OnDragStart(engine::PointerEventData& data) {
    dragStartPos = data.position;
}

void UIDiffSizeWarpContent::OnDragEnd(engine::PointerEventData& data) {
    dragEndPos = data.position;
    CheckLoadAtEnds();
}

engine::Scrollbar* UIDiffSizeWarpContent::FindScrollbar() {
    if (!scrollbar)
        if (ReScrollRect* view = _ScrollRect())
            scrollbar.Reset(layout == DiffSizeLayout::Vertical ? view->VerticalScrollbar()
                                                               : view->HorizontalScrollbar());
    return scrollbar.Get();
}

void UIDiffSizeWarpContent::CheckLoadAtEnds() {
    engine::Scrollbar* bar = FindScrollbar();
    if (!bar) return;
    const float v = bar->Value();
    // Loading starts at exactly 1 for the top or 0 for the bottom.
    if (v > 0 && v < 1) return;
    if (v == 1) StartRoutine(LoadAtEndRoutine(true));
    if (v == 0) StartRoutine(LoadAtEndRoutine(false));
}

engine::Routine UIDiffSizeWarpContent::LoadAtEndRoutine(bool top) {
    bool& gate = top ? canLoadHistory : canLoadNew;
    if (!gate) co_return;
    // Closed before the load, so further drags to the same end are ignored until a second has
    // passed. Each end has its own gate.
    gate = false;
    LoadAtEnd(top);
    auto wait = engine::WaitSeconds(1.0f);
    co_await wait;
    gate = true;
}

void UIDiffSizeWarpContent::LoadAtEnd(bool top) {
    const std::vector<DiffSizeItemSlot>& staging = top ? lstTopData : lstNewData;
    // The script may stage items during this call. The flush below looks at the staging list
    // again, so those items are inserted in the same pass.
    if (staging.empty()) CallScript(top ? onLoadHistoryItemLua : onLoadNewItemLua, {});
    if (!lstData.empty()) FlushStaged(top);
}

void UIDiffSizeWarpContent::FlushStaged(bool isTop) {
    std::vector<DiffSizeItemSlot>& staging = isTop ? lstTopData : lstNewData;
    if (staging.empty() || !isInited) return;
    std::vector<DiffSizeItemSlot> copy = staging;
    // Emptied at once, so items staged during the delay form a batch of their own.
    staging.clear();
    StartRoutine(ApplyBatchRoutine(std::move(copy), isTop));
}

// The batch is taken by value because the routine resumes after its caller has returned; a
// reference would dangle by then.
engine::Routine UIDiffSizeWarpContent::ApplyBatchRoutine(std::vector<DiffSizeItemSlot> lstDatas, bool isTop) {
    auto wait = engine::WaitSeconds(0.2f);
    co_await wait;
    float height = 0;
    for (const DiffSizeItemSlot& slot : lstDatas)
        height += slot.size.y + spacing.y;
    const float firstHeight = lstDatas.empty() ? 0.0f : lstDatas.front().size.y;
    const int32_t k = Count(lstDatas);
    if (isTop) {
        // Items put in front move the old ones back by k: indices grow, every cached start is
        // wrong, and the shown range moves along, from [0, 5) to [3, 8) for a batch of 3. Without
        // the shift Refresh could miss slots that still hold objects. The new items keep the
        // indices they came with.
        for (DiffSizeItemSlot& slot : lstData)
            slot.index += k;
        lstData.insert(lstData.begin(), lstDatas.begin(), lstDatas.end());
        InvalidateSums();
        ShiftShown(k);
    } else {
        // Read before the insertion: a batch numbered 0 and 1 becomes 10 and 11 behind ten items.
        // An append leaves the cached sums valid.
        const int32_t n = Count(lstData);
        for (DiffSizeItemSlot& slot : lstDatas)
            slot.index += n;
        lstData.insert(lstData.end(), lstDatas.begin(), lstDatas.end());
    }
    CallScript(isTop ? onHistoryAddLua : onNewItemAddLua, {});
    UpdateContentSize();
    Refresh();
    const float d = std::fabs(dragEndPos.y - dragStartPos.y);
    // A batch of heights 100 and 50 with a gap of 10 is 170 high. After a drag of 40 the content
    // moves by 130 for the top and by 40 + 110 = 150 for the bottom.
    const float offset = isTop ? height - d : d + (firstHeight + spacing.y);
    if (engine::RectTransform* c = _Content())
        c->SetAnchoredPosition(c->AnchoredPosition() + Vector2(0, offset));
}

// --- the item helper ----------------------------------------------------------------------------

void DiffSizeContentItem::SetData(const DiffSizeItemSlot& slot) {
    const std::string index = std::to_string(slot.index);
    if (engine::Text* t = text.Get()) t->SetText(index);
    Owner().SetName(index);
    if (!rect_) rect_.Reset(Owner().Get<engine::RectTransform>());
    // The width stays as the template has it.
    if (engine::RectTransform* r = rect_.Get()) r->SetSizeDelta({r->SizeDelta().x, slot.size.y});
}

Vector2 DiffSizeContentItem::GetItemSize(int32_t index, const std::vector<DiffSizeItemSlot>& slots) {
    // An index outside the list throws std::out_of_range; a negative one becomes a huge unsigned
    // number and throws too.
    return slots.at(static_cast<size_t>(index)).size;
}
