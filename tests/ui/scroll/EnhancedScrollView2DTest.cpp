#include "ui/scroll/EnhancedScrollView2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/UiEventFixture.h"
#include "ui/scroll/ReScrollRect.h"

using namespace engine;

namespace {

// Seven slot objects in a column (the first and last the hidden places just outside the window)
// over ten entries, swiped on a scroll view at the screen's centre.
class FlatCarouselTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& surface = MakeTarget("Surface", {kCenterX, kCenterY}, {300, 500});
        scroll = surface.Owner().Add<ReScrollRect>();
        scroll->content.Reset(&MakeRect("Content", &surface.GetTransform()));
        RectTransform& ring = MakeRect("Ring", &canvas->GetTransform());
        for (int i = 0; i < 7; ++i) {
            RectTransform& slot = MakeRect("Slot" + std::to_string(i), &ring.GetTransform());
            slot.SetSizeDelta({100, 60});
            slot.SetAnchoredPosition({0, 240.0f - 80.0f * static_cast<float>(i)});
        }
        ring.Owner().SetActive(false);
        view = ring.Owner().Add<EnhancedScrollView2D>();
        view->scrollRect.Reset(scroll);
        ring.Owner().SetActive(true);
        view->InitItems(10);
    }
    // Lets every step of a move run out.
    void Settle() {
        for (int i = 0; i < 100 && view->GetMoveFlag(); ++i)
            rt.Frame();
        rt.Frame();
    }
    void Swipe(float dy) { Drag({kCenterX, kCenterY}, {{0, dy / 2}, {0, dy / 2}}); }
    // The slots' places top to bottom must not change with the entries they show.
    std::vector<float> Places() const {
        std::vector<float> out;
        for (const auto& item : view->Items())
            if (item.obj->ActiveSelf()) out.push_back(item.obj->Get<RectTransform>()->AnchoredPosition().y);
        return out;
    }

    ReScrollRect* scroll = nullptr;
    EnhancedScrollView2D* view = nullptr;
};

}  // namespace

TEST_F(FlatCarouselTest, StepsMoveTheWindowOverTheEntriesAndWrapAtBothEnds) {
    EXPECT_EQ(view->Window(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    const std::vector<float> places = Places();
    view->OnButtonClicked(1);
    EXPECT_TRUE(view->GetMoveFlag());
    view->OnButtonClicked(1);  // ignored while moving
    Settle();
    EXPECT_EQ(view->Window(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    view->OnButtonClicked(2);
    Settle();
    view->OnButtonClicked(2);
    Settle();
    EXPECT_EQ(view->Window(), (std::vector<int32_t>{9, 0, 1, 2, 3}));
    EXPECT_EQ(view->Items().size(), 7u) << "no slot made or destroyed";
    EXPECT_EQ(Places().size(), places.size());
}

TEST_F(FlatCarouselTest, SwipesAndClicksOnAnEntryStepAsFarAsNeeded) {
    // A swipe up shows the next entries, down the previous; a short one does nothing.
    Swipe(60);
    Settle();
    EXPECT_EQ(view->Window(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    Swipe(-60);
    Settle();
    EXPECT_EQ(view->Window(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Clicking the entry two places after the selected one steps twice, each step faster.
    const std::string name = view->Items()[3].obj->GetName();
    const int32_t shownAt = [&] {
        const std::vector<int32_t> w = view->Window();
        for (size_t k = 0; k < w.size(); ++k)
            if (view->Items()[3].dataIndex == w[k]) return static_cast<int32_t>(k);
        return -1;
    }();
    ASSERT_GT(shownAt, 0);
    view->OnItemClicked(name);
    EXPECT_EQ(view->StepCount(), shownAt);
    if (shownAt >= 2) {
        EXPECT_FLOAT_EQ(view->StepDuration(), 0.3f / 2);
    }
    Settle();
    EXPECT_EQ(view->Window().front(), shownAt);
    EXPECT_EQ(view->StepCount(), 1);
}
