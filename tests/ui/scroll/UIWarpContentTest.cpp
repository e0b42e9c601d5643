#include "ui/scroll/UIWarpContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ListFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"
#include "ui/widgets/display/TabItem.h"

using namespace engine;

namespace {

// A vertical list of 50-high cells with gaps of 10 (a line every 60) on a 200 x 300 viewport,
// its window 7 lines, over a running game manager whose pool registry gives the list its pool.
class WarpContentTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        scroll = MakeScrollView("List", {200, 300});
        list = MakeWarpList(*scroll);
        list->onInitializeItem = [this](SceneObject* o, int32_t index) {
            inits.emplace_back(o->GetName(), index);
        };
        content = scroll->content.Get();
    }

    // Scrolls as the player's drag would leave the content, then lets the scroll view tell the list.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
        rt.Frame();
    }
    // The records that hold cells, in order, checked against the cells' names and places.
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const WarpContentItem& item : list->Items())
            if (GameBase::PoolCtrl* ctrl = item.poolCtrl.Get()) {
                out.push_back(item.index);
                EXPECT_EQ(ctrl->Owner().GetName(), "Cell" + std::to_string(item.index));
                const int32_t m = list->maxPerLine, line = item.index / m;
                const Vector3 at = ctrl->Owner().GetTransform().LocalPosition();
                EXPECT_FLOAT_EQ(at.x, 200.0f * static_cast<float>(item.index - line * m)) << item.index;
                EXPECT_FLOAT_EQ(at.y, -60.0f * static_cast<float>(line)) << item.index;
            }
        return out;
    }
    static std::vector<int32_t> Range(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i < to; ++i)
            out.push_back(i);
        return out;
    }
    std::vector<int32_t> InitIndices() const {
        std::vector<int32_t> out;
        for (const auto& i : inits)
            out.push_back(i.second);
        return out;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    UIWarpContent* list = nullptr;
    std::vector<std::pair<std::string, int32_t>> inits;
};

}  // namespace

TEST_F(WarpContentTest, RecordsMeetCellsAsTheContentScrollsBothWaysAndPastBothEnds) {
    list->Init(100);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 50 * 100 + 10 * 99);
    EXPECT_EQ(Shown(), Range(0, 7));
    EXPECT_EQ(InitIndices(), Range(0, 7));
    rt.Frame();  // the scroll view's first frame only notes where the content is

    struct Case {
        float y;
        std::vector<int32_t> shown;
    } cases[] = {
        {59, Range(0, 7)},       // still line 0
        {60, Range(1, 8)},       // one line on
        {1250, Range(20, 27)},   // a jump far ahead
        {1190, Range(19, 26)},   // one line back
        {-400, Range(0, 7)},     // pulled down past the start
        {5700, Range(95, 100)},  // the last lines: the window is cut at the end
        {9000, {}},              // far past the end: no record is in the window
    };
    for (const Case& c : cases) {
        ScrollTo(c.y);
        EXPECT_EQ(Shown(), c.shown) << c.y;
        EXPECT_EQ(list->GetCurrentScrollPerLineIndex(), std::max(0, static_cast<int32_t>(c.y) / 60)) << c.y;
    }
    // Leaving records give their cells back before entering ones ask, backwards and in jumps too:
    // the pool never makes more than the window holds (it prepares 4), and a record that stays in
    // the window is not filled again.
    EXPECT_EQ(list->Pool()->GetAllCount(), 7);
    ScrollTo(0);
    inits.clear();
    ScrollTo(30);
    EXPECT_TRUE(inits.empty());
}

TEST_F(WarpContentTest, ADataChangeMidScrollRefillsOnlyTheShownRecordsFromTheChange) {
    list->Init(30);
    rt.Frame();  // the scroll view's first frame only notes where the content is
    ScrollTo(600);
    ASSERT_EQ(Shown(), Range(10, 17));
    inits.clear();
    // An insertion at 12 marks the shown records from 12 and they are filled at the next frame;
    // so are 10 and 11, which came into the window by the scroll with the mark every record is
    // made with (a fill does not clear it, only a refresh pass does).
    list->AddItem(12);
    EXPECT_EQ(list->ItemCount(), 31);
    EXPECT_TRUE(inits.empty());
    rt.Frame();
    EXPECT_EQ(InitIndices(), Range(10, 17));
    // A deletion takes the last record, keeps the window and refills from the deleted index.
    inits.clear();
    list->DelItem(15);
    rt.Frame();
    EXPECT_EQ(list->ItemCount(), 30);
    EXPECT_EQ(InitIndices(), Range(15, 17));
    EXPECT_EQ(Shown(), Range(10, 17));
    // Deleting down to the window's end shortens it.
    for (int i = 0; i < 14; ++i)
        list->DelItem(0);
    EXPECT_EQ(Shown(), Range(10, 16));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 50 * 16 + 10 * 15);
    // Out of range indices change nothing.
    list->AddItem(-1);
    list->AddItem(17);
    list->DelItem(16);
    EXPECT_EQ(list->ItemCount(), 16);
}

TEST_F(WarpContentTest, ClearedRecordsDoNotComeBackWithTheNextItems) {
    list->Init(10);
    ASSERT_EQ(Shown(), Range(0, 7));
    list->ClearItems();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->Pool()->GetActiveCount(), 0);
    // An item added after the clear is the only record: shown once and in its own cell.
    inits.clear();
    list->AddItem(0);
    EXPECT_EQ(Shown(), Range(0, 1));
    EXPECT_EQ(InitIndices(), Range(0, 1));
    list->DelItem(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->Pool()->GetActiveCount(), 0);
}

TEST_F(WarpContentTest, GridLinesHoldMaxPerLineCellsAndRefreshRefillsEveryShownCell) {
    list->maxPerLine = 3;
    list->Init(20);
    // 7 lines of 3 cover all 20 records, placed by line and slot.
    EXPECT_EQ(Shown(), Range(0, 20));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 50 * 7 + 10 * 6);
    inits.clear();
    list->Refresh();
    EXPECT_EQ(InitIndices(), Range(0, 20));
}

// The demo's notice board (its panel template in the content): the list and the tab group take
// their settings and references from the template, the list shows its last notes from a few
// cells, a selected tab shows its page alone, and the list's pool goes with the panel.
class DemoBoardPanelTest : public ListFixture {};

TEST_F(DemoBoardPanelTest, ItsListShowsTheLastNotesFromAFewCellsAndATabShowsItsPage) {
    auto bytes = files::ReadBytes(std::string(CLIENT_SOURCE_DIR) +
                                  "/content/ui/panels.vbdl/ui_board_panel.template.json");
    ASSERT_TRUE(bytes);
    auto tmpl = Template::FromJson("UI_Board_Panel", nlohmann::json::parse(*bytes));
    ASSERT_TRUE(tmpl);
    LogCapture log;
    SceneObject* panel = Instantiate(*tmpl, &MakeCanvas("Canvas").GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    auto at = [&](const char* path) { return &panel->GetTransform().FindChildPath(path)->Owner(); };

    auto* list = at("Window/Page_1/List")->Get<UIWarpContent>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->scrollRect.Get(), at("Window/Page_1/List")->Get<ScrollRect>());
    EXPECT_EQ(list->content.Get(), at("Window/Page_1/List/Content")->Get<RectTransform>());
    EXPECT_EQ(list->goItemPrefab.Get(), at("Window/Page_1/List/Item"));
    EXPECT_EQ(list->arrangement, UIWarpContent::Arrangement::Vertical);
    int last = -1;
    list->onInitializeItem = [&](SceneObject*, int32_t index) { last = std::max(last, index); };
    list->Init(20);
    EXPECT_EQ(last, 8);  // the first window: viewCount lines
    list->AimAtEndPos(20);
    EXPECT_EQ(last, 19);
    const std::string pool = list->PoolName();
    EXPECT_LE(list->Pool()->GetActiveCount(), 9);

    // The first tab is selected when the panel is made; a selection moves to the second.
    auto* tab2 = at("Window/Tabs/Tab_2")->Get<TabItem>();
    ASSERT_NE(tab2, nullptr);
    EXPECT_EQ(tab2->TabPage.Get(), at("Window/Page_2"));
    EXPECT_TRUE(at("Window/Page_1")->ActiveSelf());
    EXPECT_FALSE(at("Window/Page_2")->ActiveSelf());
    EXPECT_EQ(at("Window/Tabs/Tab_1")->Get<Image>()->GetColor(),
              at("Window/Tabs/Tab_1")->Get<TabItem>()->SelectedColor);
    auto* events = SceneObject::Create("EventSystem")->Add<EventSystem>();
    events->SetSelectedGameObject(at("Window/Tabs/Tab_2"));
    EXPECT_FALSE(at("Window/Page_1")->ActiveSelf());
    EXPECT_TRUE(at("Window/Page_2")->ActiveSelf());
    EXPECT_FALSE(at("Window/Page_3")->ActiveSelf());
    EXPECT_EQ(at("Window/Tabs/Tab_2")->Get<Image>()->GetColor(), tab2->SelectedColor);
    EXPECT_EQ(at("Window/Tabs/Tab_1")->Get<Image>()->GetColor(),
              at("Window/Tabs/Tab_1")->Get<TabItem>()->NormalColor);

    rt.DestroyNow(panel);
    EXPECT_FALSE(PoolModule::Find()->HasPool(pool));
}
