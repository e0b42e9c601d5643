// The recycling lists as a player's finger drives them: touches injected into the input, read by
// the event system, dragging the scroll view, which tells the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "support/RecordingFunction.h"
#include "support/UiEventFixture.h"
#include "ui/scroll/ReScrollRect.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"

using namespace engine;

namespace {

// A 200 x 300 scroll view with its top left at the screen's centre (screen x 667 to 867, y 75 to
// 375), an image on it catching the touches; no inertia and no elastic pull unless a test asks,
// so the content stays where the finger leaves it.
class ListTouchTest : public testing_support::UiEventFixtureOn<ListFixture> {
  protected:
    static constexpr float kViewX = 767;

    template <class View = ScrollRect>
    View* MakeView(const char* name) {
        auto* view = MakeScrollView<View>(name, {200, 300});
        view->Owner().template Add<Image>();
        view->Owner().template FindInParents<Canvas>()->Owner().template Add<GraphicRaycaster>();
        CanvasPass();
        return view;
    }

    // The finger goes down at `from`, then moves by each step in a frame of its own; `during`
    // runs after each frame of the press. The finger stays down: Lift lifts it.
    void Press(Vector2 from, const std::vector<Vector2>& steps, const std::function<void()>& during = {}) {
        input.TouchDown(0, from);
        rt.Frame();
        if (during) during();
        finger_ = from;
        for (Vector2 s : steps) {
            finger_ = finger_ + s;
            input.TouchMove(0, finger_);
            rt.Frame();
            if (during) during();
        }
    }
    void Lift() {
        input.TouchUp(0);
        rt.Frame();
    }
    static std::vector<Vector2> Steps(int count, Vector2 step) {
        return std::vector<Vector2>(static_cast<size_t>(count), step);
    }
    // Counts the list's begin-press and rest callbacks; after a first frame (the list's start,
    // which takes its snap anchor where the content starts), notes the anchor.
    template <class List>
    void Listen(List& list) {
        list.onBeginDrag = [this] { ++began; };
        list.onStop = [this] { ++stopped; };
        rt.Frame();
        anchorY = content->Position().y;
    }

    Vector2 finger_;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int began = 0, stopped = 0;
    float anchorY = 0;
};

// The equal-cell list: 50-high cells with gaps of 10 (a line every 60), a window of 7 lines.
class WarpListTouchTest : public ListTouchTest {
  protected:
    void SetUp() override {
        ListTouchTest::SetUp();
        scroll = MakeView("List");
        content = scroll->content.Get();
        list = MakeWarpList(*scroll);
        list->Init(100);
        Listen(*list);
    }
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const WarpContentItem& item : list->Items())
            if (item.poolCtrl) out.push_back(item.index);
        return out;
    }
    // The seven lines from the one at the content's offset.
    std::vector<int32_t> WindowAt(float y) const {
        std::vector<int32_t> out;
        const int32_t first = std::max(0, static_cast<int32_t>(std::floor(y / 60)));
        for (int32_t i = first; i < first + 7 && i < 100; ++i)
            out.push_back(i);
        return out;
    }

    UIWarpContent* list = nullptr;
};

}  // namespace

TEST_F(WarpListTouchTest, ADragScrollsTheWindowAndThePressIsHeardOnceAndItsRestAfterTheRelease) {
    auto script = std::make_shared<testing_support::RecordingFunction>();
    list->onStopLua = script;
    // The finger pushes the content up 12 pixels a frame: the window follows in every frame.
    Press({kViewX, 300}, Steps(20, {0, 12}), [&] {
        EXPECT_EQ(began, 1) << "once, in the press's first frame";
        EXPECT_EQ(stopped, 0) << "no rest while the finger is down";
        EXPECT_EQ(Shown(), WindowAt(content->AnchoredPosition().y)) << content->AnchoredPosition().y;
    });
    // The content follows the finger from where the drag began, at its first move of 12.
    const float y = content->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(y, 240 - 12);
    Lift();
    EXPECT_EQ(stopped, 0) << "the finger's last frame, its touch ended, is still a press";
    rt.Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y) << "no inertia: it stays";
    EXPECT_EQ(stopped, 1) << "the first still frame after the release";
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(std::get<double>(script->calls[0][0]), 0) << "no scrollbar: 0";
    rt.Frames(10);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(stopped, 1);

    // A tap anywhere, off the list too, is a press of its own and comes to rest at once.
    Tap({40, 40});
    rt.Frame();
    EXPECT_EQ(began, 2);
    EXPECT_EQ(stopped, 2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y);
}

TEST_F(WarpListTouchTest, AFlickCoastsAndTheRestComesOnlyWhenTheContentStops) {
    scroll->inertia = true;
    Press({kViewX, 240}, Steps(6, {0, 30}));
    Lift();
    int coasting = 0;
    float last = content->AnchoredPosition().y;
    for (int i = 0; i < 600 && stopped == 0; ++i) {
        rt.Frame();
        const float now = content->AnchoredPosition().y;
        if (now != last) {
            ++coasting;
            EXPECT_EQ(stopped, 0) << "the content still moved in this frame";
        }
        EXPECT_EQ(Shown(), WindowAt(now)) << now;
        last = now;
    }
    EXPECT_GT(coasting, 5) << "the flick carried the content on after the release";
    EXPECT_EQ(stopped, 1);
    rt.Frames(5);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, last);
    EXPECT_EQ(stopped, 1);
}

// With snapping on, the content eases after the release until the cell nearest the anchor lies on
// it, along y only: dragged 74 pixels it settles a line (60) down. The snap switches the scroll
// view's inertia back on once it is still, so the next flick coasts before it settles on a line.
TEST_F(WarpListTouchTest, ReleasedWithSnappingTheNearestCellLandsOnTheAnchor) {
    list->CanLerp = true;
    list->lerpType = UIWarpContent::LerpType::Vertical;
    auto settled = [&](float released) {
        const float y = content->AnchoredPosition().y;
        EXPECT_NEAR(y, std::round(y / 60) * 60, 0.05f) << "on a line, released at " << released;
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
        EXPECT_EQ(stopped, 1);
        EXPECT_TRUE(scroll->inertia) << "switched back on once the snap is still";
        EXPECT_EQ(Shown(), WindowAt(std::round(y / 60) * 60));
        if (list->GetCurrentLerpIndex() < 0) {
            ADD_FAILURE() << "no nearest cell";
            return y;
        }
        const Transform* nearest = content->GetTransform().Child(list->GetCurrentLerpIndex());
        EXPECT_NEAR(nearest->Position().y, anchorY, 0.05f);
        return y;
    };
    // The first move only starts the drag (past the threshold of 10); the second drags.
    Press({kViewX, 300}, {{0, 11}, {0, 74}});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 74);
    Lift();
    rt.Frames(120);
    EXPECT_NEAR(settled(74), 60, 0.05f);

    stopped = 0;
    Press({kViewX, 300}, {{0, 11}, {0, 74}});
    const float released = content->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(released, 134);
    Lift();
    rt.Frames(300);
    EXPECT_GT(settled(released), released + 60) << "it coasted on before it settled";
}

namespace {

// The grouped list: forty closed groups of 20 items under 40-high headers.
class GroupListTouchTest : public ListTouchTest {
  protected:
    void SetUp() override {
        ListTouchTest::SetUp();
        scroll = MakeView("Groups");
        content = scroll->content.Get();
        list = MakeGroupList(*scroll, 300);
        list->Init(std::vector<int32_t>(40, 20));
        Listen(*list);
    }
    // The headers holding rows, by group.
    std::vector<int32_t> ShownHeaders() const {
        std::vector<int32_t> out;
        for (const auto& r : list->ShownRecords())
            if (r.second < 0) out.push_back(r.first);
        return out;
    }

    UIGroupWarpContent* list = nullptr;
};

}  // namespace

TEST_F(GroupListTouchTest, ADragScrollsTheHeadersAndSnapsAHeaderOntoTheAnchor) {
    auto begin = std::make_shared<testing_support::RecordingFunction>();
    list->onBeginDragLua = begin;
    list->CanLerp = true;
    list->lerpType = UIGroupWarpContent::LerpType::Vertical;
    Press({kViewX, 300}, Steps(10, {0, 15}), [&] {
        // Every header that reaches into the 300-high view holds a row.
        const float y = content->AnchoredPosition().y;
        std::vector<int32_t> expected;
        for (int32_t g = 0; g < 40; ++g)
            if (g * 40.0f + 40 > y && g * 40.0f < y + 300) expected.push_back(g);
        const std::vector<int32_t> shown = ShownHeaders();
        for (int32_t g : expected)
            EXPECT_NE(std::find(shown.begin(), shown.end(), g), shown.end()) << "header " << g << " at " << y;
    });
    EXPECT_EQ(began, 1);
    EXPECT_EQ(begin->calls.size(), 1u);
    const float released = content->AnchoredPosition().y;
    Lift();
    rt.Frames(120);
    EXPECT_EQ(stopped, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, std::round(released / 40) * 40, 0.05f) << released;
    const Transform* nearest = content->GetTransform().Child(list->GetCurrentLerpIndex());
    EXPECT_NEAR(nearest->Position().y, anchorY, 0.05f);
}

// Without touches driving the mouse, two fingers at once are no press; one lifting leaves one,
// which is.
TEST_F(GroupListTouchTest, TwoFingersAreAPressOnlyWhileTheyDriveTheMouse) {
    input.touchesDriveMouse = false;
    input.TouchDown(0, {100, 100});
    input.TouchDown(1, {900, 100});
    rt.Frames(3);
    EXPECT_EQ(began, 0);
    input.TouchUp(1);
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(began, 1);
    input.TouchUp(0);
    rt.Frames(2);
    EXPECT_EQ(stopped, 1);
    // Driving the mouse (the phone's way), the first finger holds button 0 down: two are a press.
    input.touchesDriveMouse = true;
    input.TouchDown(0, {100, 100});
    input.TouchDown(1, {900, 100});
    rt.Frame();
    EXPECT_EQ(began, 2);
    input.TouchUp(0);
    input.TouchUp(1);
    rt.Frames(3);
    EXPECT_EQ(stopped, 2);
}

namespace {

// The variable-size list on a scroll view with a vertical scrollbar: ten entries 50 high with
// gaps of 10 (600 in all) under the 300-high view.
class DiffSizeListTouchTest : public ListTouchTest {
  protected:
    void SetUp() override {
        ListTouchTest::SetUp();
        auto* notes = MakeView<ReScrollRect>("Notes");
        scroll = notes;
        content = scroll->content.Get();
        RectTransform& bar = MakeRect("Bar", &scroll->Owner().GetTransform());
        bar.Owner().Add<Image>()->raycastTarget = false;
        notes->SetVerticalScrollbar(bar.Owner().Add<Scrollbar>());
        list = scroll->Owner().Add<UIDiffSizeWarpContent>();
        list->itemPrefab.Reset(&MakeTemplate("Note", {200, 50}, scroll->Owner().GetTransform()));
        list->spacing = {0, 10};
        list->needMoveTop = false;
        for (int i = 0; i < 10; ++i)
            list->AddItem(i, {200, 50});
        rt.Frame();
    }
    std::vector<int32_t> Indices() const {
        std::vector<int32_t> out;
        for (const DiffSizeItemSlot& slot : list->lstData)
            out.push_back(slot.index);
        return out;
    }
    // Every entry reaching into the view holds an object.
    void ExpectViewCovered() const {
        const float y = content->AnchoredPosition().y;
        float top = 0;
        for (const DiffSizeItemSlot& slot : list->lstData) {
            if (top < y + 300 && top + slot.size.y > y) {
                EXPECT_TRUE(slot.poolCtrl) << "entry " << slot.index << " at " << top << ", view at " << y;
            }
            top += slot.size.y + 10;
        }
    }

    UIDiffSizeWarpContent* list = nullptr;
};

}  // namespace

// A drag that pulls the list down past its top asks for history; the batch comes in a moment
// later above the entries and the content moves by the batch's height less the drag's length, as
// the finger measured it from where the drag began to where it lifted. A drag to the bottom asks
// for new entries, which follow the last one.
TEST_F(DiffSizeListTouchTest, DragsToTheEndsAskForEntriesAndTheBatchesKeepTheView) {
    auto history = std::make_shared<testing_support::RecordingFunction>();
    history->onCall = [&] {
        for (int i = 0; i < 3; ++i)
            list->AddItem(i, {200, 50}, 0);
    };
    auto fresh = std::make_shared<testing_support::RecordingFunction>();
    fresh->onCall = [&] {
        list->AddItem(0, {200, 30}, 2);
        list->AddItem(1, {200, 30}, 2);
    };
    list->onLoadHistoryItemLua = history;
    list->onLoadNewItemLua = fresh;

    // Down 60 pixels: the drag begins at the first move of 15 (past the threshold of 10), so the
    // content is pulled 45 below its top, and the drag measures 45.
    Press({kViewX, 350}, Steps(4, {0, -15}), [&] { ExpectViewCovered(); });
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -45);
    Lift();
    EXPECT_EQ(history->calls.size(), 1u);
    EXPECT_TRUE(fresh->calls.empty());
    rt.Frames(11);  // 0.22 s
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // 3 x (50 + 10) = 180, less the drag's 45.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -45 + 135);
    rt.Frame();
    ExpectViewCovered();

    // Up from near the bottom of the view by 480: the drag measures 440 and ends past the end.
    rt.Frames(50);  // the gates open again
    Press({kViewX, 240}, Steps(12, {0, 40}), [&] { ExpectViewCovered(); });
    const float y = content->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(y, 90 + 440);
    Lift();
    EXPECT_EQ(fresh->calls.size(), 1u);
    EXPECT_EQ(history->calls.size(), 1u);
    rt.Frames(11);
    ASSERT_EQ(list->lstData.size(), 15u);
    EXPECT_EQ(list->lstData[13].index, 13);
    EXPECT_EQ(list->lstData[14].index, 14);
    // The drag's 440 and the first new entry's 30 + 10.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y + 480);
    rt.Frame();
    ExpectViewCovered();

    // A drag that ends between the ends asks for nothing.
    content->SetAnchoredPosition({0, 200});
    rt.Frames(50);
    Press({kViewX, 300}, Steps(3, {0, -20}));
    Lift();
    EXPECT_EQ(history->calls.size(), 1u);
    EXPECT_EQ(fresh->calls.size(), 1u);
}
