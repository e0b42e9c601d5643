#include "ui/scroll/UIGroupWarpContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ListFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"

using namespace engine;

namespace {

using Rows = std::vector<std::pair<int32_t, int32_t>>;

// Forty groups of 20 items under 40-high headers, items 30 high, no gaps, in a window of 200.
class GroupListTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        scroll = MakeScrollView("Groups", {200, 200});
        content = scroll->content.Get();
        list = MakeGroupList(*scroll, 200);
        list->onInitializeItem = [this](SceneObject*, const std::string& kind, int32_t index, bool open) {
            inits += kind[0] + std::to_string(index) + (open ? "+ " : " ");
        };
        list->Init(std::vector<int32_t>(40, 20));
        rt.Frame();  // the scroll view's first frame only notes where the content is
    }
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        rt.Frame();
    }
    // The row object of a shown record and its place in the content (downward positive).
    float RowY(std::pair<int32_t, int32_t> key) const {
        const UIGroupWarpContent::GroupNode& h = list->HeaderNodes()[static_cast<size_t>(key.first)];
        const UIGroupWarpContent::GroupNode& r =
            key.second < 0 ? h : h.children[static_cast<size_t>(key.second)];
        const GameBase::PoolCtrl* ctrl = r.poolCtrl.Get();
        return ctrl ? -ctrl->Owner().GetTransform().LocalPosition().y : -1;
    }
    static Rows Items(int32_t g, int32_t from, int32_t to) {
        Rows out;
        for (int32_t j = from; j < to; ++j)
            out.emplace_back(g, j);
        return out;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    UIGroupWarpContent* list = nullptr;
    std::string inits;
};

}  // namespace

TEST_F(GroupListTest, ClosedGroupsShowHeadersAndAnOpenOneItsItemsUnderAStickyHeader) {
    EXPECT_EQ(list->ShownRecords(), (Rows{{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}}));
    EXPECT_EQ(inits, "H0 H1 H2 H3 H4 H5 ");
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 40 * 40);

    inits.clear();
    list->ClickHeader(1);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 40 * 40 + 20 * 30);
    // The header hears it is open; its items from 80 down to the window's end take rows, with
    // their flat indices (group 1's first item is item 20).
    Rows expected{{1, -1}};
    for (const auto& r : Items(1, 0, 5))
        expected.push_back(r);
    Rows shown = list->ShownRecords();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<int32_t, int32_t>{0, -1}));
    EXPECT_EQ(Rows(shown.begin() + 1, shown.end()), expected);
    EXPECT_EQ(inits, "H1+ I20 I21 I22 I23 I24 ");
    EXPECT_FLOAT_EQ(RowY({1, 2}), 80 + 2 * 30);

    // Scrolled into the open group: its header stays at the window's top over its items.
    ScrollTo(300);
    expected = Rows{{1, -1}};
    for (const auto& r : Items(1, 7, 15))
        expected.push_back(r);
    EXPECT_EQ(list->ShownRecords(), expected);
    EXPECT_FLOAT_EQ(RowY({1, -1}), 300);
    EXPECT_FLOAT_EQ(RowY({1, 7}), 80 + 7 * 30);
    // Near the group's end the header is pushed up by the next one.
    ScrollTo(650);
    EXPECT_FLOAT_EQ(RowY({1, -1}), 40 + 600);
    EXPECT_EQ(list->ShownRecords().back(), (std::pair<int32_t, int32_t>{6, -1}));
}

TEST_F(GroupListTest, JumpsBothWaysReuseTheRowsOfTheWindow) {
    // Each pool makes what it prepares (4 items, 2 headers) or the most rows of its kind shown at
    // once, never more: the rows leaving hand theirs back before the entering ones ask.
    size_t mostItems = 4, mostHeaders = 2;
    auto note = [&] {
        size_t items = 0, headers = 0;
        for (const auto& r : list->ShownRecords())
            ++(r.second < 0 ? headers : items);
        mostItems = std::max(mostItems, items);
        mostHeaders = std::max(mostHeaders, headers);
    };
    note();
    for (int g = 0; g < 40; g += 2) {
        list->ClickHeader(g);
        note();
    }
    for (float y : {5000.0f, 200.0f, 12000.0f, 0.0f, 9000.0f, 8990.0f, 3000.0f}) {
        ScrollTo(y);
        note();
    }
    EXPECT_EQ(list->PoolOf("Item")->GetAllCount(), static_cast<int32_t>(mostItems));
    EXPECT_EQ(list->PoolOf("Header")->GetAllCount(), static_cast<int32_t>(mostHeaders));
    const Rows shown = list->ShownRecords();
    ASSERT_FALSE(shown.empty());
    // The flat indices follow the groups' item counts, and a row asks its group back.
    const std::pair<int32_t, int32_t> last = shown.back();
    if (last.second >= 0) {
        const int32_t flat = list->FlatIndex(last.first, last.second);
        EXPECT_EQ(flat, last.first * 20 + last.second);
        EXPECT_EQ(list->GetItemGroupId(flat), last.first);
        EXPECT_EQ(list->GetItemIndexInGroup(flat), last.second);
    }
}
