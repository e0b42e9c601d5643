#include "ui/scroll/UIDiffSizeWarpContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ListFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "support/MathExpect.h"
#include "support/RecordingFunction.h"
#include "ui/scroll/ReScrollRect.h"

using namespace engine;

namespace {

struct Progress : UIDiffSizeWarpContent {
    void OnProgress(float p) override { got.push_back(p); }
    std::vector<float> got;
};

// A vertical list on a 200 x 300 viewport, its items from a template, with a running game
// manager whose pool registry the list takes its pool from.
class DiffSizeListTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        list = MakeList("List");
    }

    template <class L = UIDiffSizeWarpContent>
    L* MakeList(const std::string& name) {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& view = MakeRect(name, canvas.GetRectTransform());
        view.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 300}, {0, 1});
        auto* scroll = view.Owner().Add<ReScrollRect>();
        RectTransform& content = MakeRect("Content", &view.GetTransform());
        content.SetPlacement({0, 1}, {0, 1}, {0, 0}, {200, 0}, {0, 1});
        scroll->content.Reset(&content);
        RectTransform& bar = MakeRect("Bar", &view.GetTransform());
        bar.Owner().Add<Image>();
        scroll->SetVerticalScrollbar(bar.Owner().Add<Scrollbar>());
        RectTransform& item = MakeRect("Item", &view.GetTransform());
        item.SetPlacement({0, 1}, {0, 1}, {0, 0}, {200, 10}, {0, 1});
        item.Owner().SetActive(false);
        auto* l = view.Owner().Add<L>();
        l->itemPrefab.Reset(&item.Owner());
        l->spacing = {0, 10};
        l->onInitializeItem = [this](SceneObject* o, int32_t index) { inits.emplace_back(o, index); };
        return l;
    }
    void Fill(int count, float height) {
        for (int i = 0; i < count; ++i)
            list->AddItem(i, {200, height});
    }
    void ScrollTo(float y) {
        RectTransform* c = list->_Content();
        c->SetAnchoredPosition({c->AnchoredPosition().x, y});
        list->Refresh();
    }
    // The indices of the items that hold objects, in list order.
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const DiffSizeItemSlot& slot : list->lstData)
            if (slot.poolCtrl) out.push_back(slot.index);
        return out;
    }
    void DragEnd(float barValue, float startY, float endY) {
        list->_ScrollRect()->VerticalScrollbar()->SetValueWithoutNotify(barValue);
        PointerEventData down(nullptr), up(nullptr);
        down.position = {0, startY};
        up.position = {0, endY};
        list->OnDragStart(down);
        list->OnDragEnd(up);
    }

    UIDiffSizeWarpContent* list = nullptr;
    std::vector<std::pair<SceneObject*, int32_t>> inits;
};

}  // namespace

TEST_F(DiffSizeListTest, AnEmptyListShowsNothingAndProgressCountsTheWindow) {
    auto* p = MakeList<Progress>("Progress");
    p->needMoveTop = false;
    // Kind 3 initialises the list and drops the item.
    p->AddItem(0, {200, 100}, 3);
    EXPECT_TRUE(p->IsInited());
    EXPECT_TRUE(p->lstData.empty());
    p->Refresh();
    EXPECT_EQ(p->GetFitCount(), 1);
    ASSERT_FALSE(p->got.empty());
    EXPECT_FLOAT_EQ(p->got.back(), 1.0f);
    EXPECT_TRUE(inits.empty());
    // Ten items 70 high with gaps of 10, scrolled by 250: first 3, fit 5, so (3 + 1) / (10 + 2 - 5).
    for (int i = 0; i < 10; ++i)
        p->AddItem(i, {200, 70});
    p->_Content()->SetAnchoredPosition({0, 250});
    p->Refresh();
    EXPECT_EQ(p->GetFirstIndex(), 3);
    EXPECT_EQ(p->GetFitCount(), 5);
    EXPECT_FLOAT_EQ(p->got.back(), 4.0f / 7.0f);
}

TEST_F(DiffSizeListTest, TheWindowFollowsTheScrollWithTheTwoGapRuleAndItemsGetTheirPositions) {
    list->needMoveTop = false;
    Fill(10, 100);
    EXPECT_EQ(list->PoolName(), "Item" + std::to_string(list->GetInstanceID()));
    ExpectNear(list->ViewSize(), {200, 300}, 1e-4f);
    // 300 high: items 0 to 2 fit, so the fit count is 4 and 0 to 4 hold objects.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    ASSERT_EQ(inits.size(), 5u);
    EXPECT_EQ(inits[0].second, 0);
    EXPECT_EQ(inits[0].first->GetName(), "Item0");
    ExpectNear(list->GetItemPos(3), {0, -330}, 1e-4f);
    ExpectNear(list->_Content()->SizeDelta(), {200, 1100}, 1e-4f);

    struct Case {
        float scroll;
        int32_t first;
    } cases[] = {{115, 0}, {119.9f, 0}, {120, 1}, {230, 2}, {2000, 0}};
    for (const Case& c : cases) {
        ScrollTo(c.scroll);
        EXPECT_EQ(list->GetFirstIndex(), c.first) << c.scroll;
    }
    ScrollTo(120);
    EXPECT_EQ(Shown().front(), 1);
    // Items that stayed in the window are not initialised again.
    const size_t before = inits.size();
    ScrollTo(125);
    EXPECT_EQ(inits.size(), before);
    // A horizontal list passes an item without the two extra gaps.
    UIDiffSizeWarpContent* h = MakeList<>("Row");
    h->layout = DiffSizeLayout::Horizontal;
    h->spacing = {10, 0};
    for (int i = 0; i < 5; ++i)
        h->AddItem(i, {100, 50});
    h->_Content()->SetAnchoredPosition({-99, 0});
    EXPECT_EQ(h->GetFirstIndex(), 0);
    h->_Content()->SetAnchoredPosition({-100, 0});
    EXPECT_EQ(h->GetFirstIndex(), 1);
    EXPECT_NE(h->PoolName(), list->PoolName());
}

TEST_F(DiffSizeListTest, AppendingFollowsTheBottomOnlyWhenTheContentOutgrowsTheView) {
    list->AddItem(0, {200, 100});
    list->AddItem(1, {200, 100});
    EXPECT_FLOAT_EQ(list->_Content()->AnchoredPosition().y, 0) << "220 fits in 300";
    list->AddItem(2, {200, 100});
    // 330 high: the view moves to show the end.
    EXPECT_FLOAT_EQ(list->_Content()->AnchoredPosition().y, 30);
}

TEST_F(DiffSizeListTest, OutOfRangeSizesAndClearThenAdd) {
    LogCapture log;
    EXPECT_EQ(list->GetSlotSize(4).x, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Current index is out of range:4"));

    list->needMoveTop = false;
    Fill(3, 100);
    list->ClearItems();
    EXPECT_TRUE(list->lstData.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FLOAT_EQ(list->_Content()->SizeDelta().y, 0);
    inits.clear();
    list->AddItem(0, {200, 40});
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].second, 0);
    auto* rect = inits[0].first->Get<RectTransform>();
    ExpectNear(rect->AnchoredPosition(), {0, 0}, 1e-4f);
}

TEST_F(DiffSizeListTest, ScriptCallbacksGetTheSelfTableFirstAndReleasedOnesAreSkipped) {
    auto init = std::make_shared<testing_support::RecordingFunction>();
    list->onInitializeItemLua = init;
    list->SetSelf(std::string("self"));
    list->AddItem(0, {200, 50});
    ASSERT_EQ(init->calls.size(), 1u);
    ASSERT_EQ(init->calls[0].size(), 3u);
    EXPECT_EQ(std::get<std::string>(init->calls[0][0]), "self");
    EXPECT_EQ(std::get<double>(init->calls[0][2]), 0);
    init->alive = false;
    list->AddItem(1, {200, 50});
    EXPECT_EQ(init->calls.size(), 1u);
    EXPECT_EQ(inits.size(), 2u) << "the native initialiser still runs";
    // Destroying the list releases its script functions.
    auto history = std::make_shared<testing_support::RecordingFunction>();
    list->onLoadHistoryItemLua = history;
    rt.DestroyNow(&list->Owner());
    EXPECT_FALSE(history->alive);
}

TEST_F(DiffSizeListTest, AClickHitsTheItemUnderThePointerAndNotTheGap) {
    struct Clicks : UIDiffSizeWarpContent {
        void OnClick(int32_t index) override { got.push_back(index); }
        std::vector<int32_t> got;
    };
    auto* l = MakeList<Clicks>("ClickView");
    l->needMoveTop = false;
    for (int i = 0; i < 3; ++i)
        l->AddItem(i, {200, 100});
    const Vector3 corner = l->Owner().Get<RectTransform>()->WorldCorners()[1];
    // The content is 200 x 330; q = (local.x - 100, local.y + 165); item p is centred on its
    // position, within half its size.
    struct Case {
        float dy;  // below the top-left corner
        int32_t hit;
    } cases[] = {{-165, 0}, {-165 - 50, 0}, {-165 - 55, -1}, {-165 - 110, 1}, {-165 - 220, 2}};
    for (const Case& c : cases) {
        l->got.clear();
        PointerEventData data(nullptr);
        data.position = {corner.x + 100, corner.y + c.dy};
        l->OnPointerClick(data);
        if (c.hit < 0)
            EXPECT_TRUE(l->got.empty()) << c.dy;
        else
            EXPECT_EQ(l->got, std::vector<int32_t>{c.hit}) << c.dy;
    }

    // A tall first item, then short ones, scrolled by 100: the first visible position is still 0
    // and the show count, measured from its start, ends at item 8; items 9 and 10 reach into the
    // bottom of the view too. Each holds a cell and takes its clicks.
    auto* tall = MakeList<Clicks>("TallFirst");
    tall->needMoveTop = false;
    tall->AddItem(0, {200, 90});
    for (int i = 1; i < 20; ++i)
        tall->AddItem(i, {200, 20});
    tall->_Content()->SetAnchoredPosition({0, 100});
    tall->Refresh();
    ASSERT_EQ(tall->GetFirstIndex(), 0);
    const Vector3 at = tall->Owner().Get<RectTransform>()->WorldCorners()[1];
    const float height = tall->_Content()->LocalRect().size().y;
    for (int32_t p : {1, 8, 9, 10}) {
        EXPECT_TRUE(tall->lstData[static_cast<size_t>(p)].poolCtrl) << p;
        tall->got.clear();
        PointerEventData data(nullptr);
        // On the item's position, as the hit test centres an item there.
        data.position = {at.x + 100, at.y + 100 - 0.5f * height - (100 + 30.0f * static_cast<float>(p - 1))};
        tall->OnPointerClick(data);
        EXPECT_EQ(tall->got, std::vector<int32_t>{p}) << p;
    }
}

TEST_F(DiffSizeListTest, DragsToTheEndsAskForBatchesAndInsertThemAfterAMoment) {
    list->needMoveTop = false;
    Fill(5, 50);
    auto history = std::make_shared<testing_support::RecordingFunction>();
    history->onCall = [&] {
        for (int i = 0; i < 3; ++i)
            list->AddItem(i, {200, 50}, 0);
    };
    auto added = std::make_shared<testing_support::RecordingFunction>();
    list->onLoadHistoryItemLua = history;
    list->onHistoryAddLua = added;

    DragEnd(0.5f, 0, 40);
    EXPECT_TRUE(history->calls.empty()) << "not at an end";
    DragEnd(1, 100, 140);
    EXPECT_EQ(history->calls.size(), 1u);
    EXPECT_TRUE(list->lstTopData.empty()) << "flushed into a batch";
    DragEnd(1, 100, 140);
    EXPECT_EQ(history->calls.size(), 1u) << "the gate stays shut for a second";
    const float y = list->_Content()->AnchoredPosition().y;
    rt.Frames(11, 0.02f);  // 0.22 s
    ASSERT_EQ(list->lstData.size(), 8u);
    std::vector<int32_t> indices;
    for (const auto& slot : list->lstData)
        indices.push_back(slot.index);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(added->calls.size(), 1u);
    // 3 x (50 + 10) = 180, less the 40-pixel drag.
    EXPECT_NEAR(list->_Content()->AnchoredPosition().y - y, 140, 1e-3f);

    // New items staged outside a request wait for the next drag at the bottom.
    list->AddItem(0, {200, 30}, 2);
    list->AddItem(1, {200, 30}, 2);
    rt.Frames(50, 0.02f);  // the gates open again
    const float y2 = list->_Content()->AnchoredPosition().y;
    auto askNew = std::make_shared<testing_support::RecordingFunction>();
    list->onLoadNewItemLua = askNew;
    DragEnd(0, 200, 175);
    EXPECT_TRUE(askNew->calls.empty()) << "items were staged already";
    rt.Frames(11, 0.02f);
    ASSERT_EQ(list->lstData.size(), 10u);
    EXPECT_EQ(list->lstData[8].index, 8);
    EXPECT_EQ(list->lstData[9].index, 9);
    // 25 + (30 + 10).
    EXPECT_NEAR(list->_Content()->AnchoredPosition().y - y2, 65, 1e-3f);
}

TEST_F(DiffSizeListTest, TheItemHelperShowsItsIndexAndTakesTheSlotHeight) {
    RectTransform& r = MakeRect("Cell");
    r.SetSizeDelta({120, 10});
    auto* item = r.Owner().Add<DiffSizeContentItem>();
    RectTransform& label = MakeRect("Label", &r.GetTransform());
    item->text.Reset(label.Owner().Add<Text>());
    const std::vector<DiffSizeItemSlot> slots{{0, {10, 20}, {}}, {7, {30, 45}, {}}};
    item->SetData(slots[1]);
    EXPECT_EQ(item->text->GetText(), "7");
    EXPECT_EQ(r.Owner().GetName(), "7");
    ExpectNear(r.SizeDelta(), {120, 45}, 1e-4f);
    ExpectNear(DiffSizeContentItem::GetItemSize(0, slots), {10, 20}, 1e-4f);
}

// Items 20 to 90 high in a 300-high view, scrolled a few pixels a frame the whole way down and up
// again, the scroll view telling the list: in every frame each item that reaches into the view
// holds a cell, whichever way the list sums its positions. The items before the first visible one
// may keep the two-gap slack, but a tall item leaving at the top must not leave the bottom bare.
TEST_F(DiffSizeListTest, EveryItemReachingIntoTheViewHoldsACellInEveryFrameOfAScroll) {
    struct Case {
        bool cacheOffsets;
        float gap;
        float step;
    } cases[] = {{true, 10, 7.3f}, {false, 10, 7.3f}, {true, 0, 3.1f}, {true, 4, 11.9f}};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const Case& c : cases) {
        UIDiffSizeWarpContent* l = MakeList<>("Tall" + std::to_string(c.gap));
        l->needMoveTop = false;
        l->cacheOffsets = c.cacheOffsets;
        l->spacing = {0, c.gap};
        const int n = 150;
        std::vector<float> top, height;
        float at = 0;
        for (int i = 0; i < n; ++i) {
            height.push_back(20.0f + static_cast<float>(next() % 71));
            top.push_back(at);
            at += height.back() + c.gap;
            l->AddItem(i, {200, height.back()});
        }
        const float view = l->ViewSize().y, end = at - view;
        RectTransform* content = l->_Content();
        rt.Frame();
        int bare = 0;
        auto check = [&](float d) {
            content->SetAnchoredPosition({0, d});
            rt.Frame();
            for (int i = 0; i < n; ++i) {
                const bool reaches = top[static_cast<size_t>(i)] < d + view &&
                                     top[static_cast<size_t>(i)] + height[static_cast<size_t>(i)] > d;
                if (reaches && !l->lstData[static_cast<size_t>(i)].poolCtrl) {
                    if (++bare <= 3)
                        ADD_FAILURE()
                            << "item " << i << " at " << top[static_cast<size_t>(i)] << " is bare at " << d
                            << " (gap " << c.gap << ", cached " << c.cacheOffsets << ")";
                }
            }
        };
        for (float d = 0; d <= end; d += c.step)
            check(d);
        for (float d = end; d >= 0; d -= c.step)
            check(d);
        EXPECT_EQ(bare, 0) << "gap " << c.gap;
        // No more cells than the view needs: the items in it, the one slack item above and the
        // two the window keeps below.
        EXPECT_LE(static_cast<int>(std::count_if(l->lstData.begin(), l->lstData.end(),
                                                 [](const DiffSizeItemSlot& s) { return bool(s.poolCtrl); })),
                  300 / 20 + 4);
        rt.DestroyNow(&l->Owner());
    }
}
