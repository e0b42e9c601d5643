#include "ui/widgets/scroll/ScrollViewLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollRect.h"
#include "support/RecordingFunction.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

// Ten items 150 apart in a 300 wide horizontal scroll view at the screen's centre, the anchor at
// the view's centre, where item 0 starts.
class SnappingLayoutTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& view = MakeTarget("View", {kCenterX, kCenterY}, {300, 100});
        view.Owner().SetActive(false);
        scroll = view.Owner().Add<ScrollRect>();
        scroll->vertical = false;
        content = &MakeRect("Content", &view.GetTransform());
        content->SetPlacement({0, 0.5f}, {0, 0.5f}, {0, 0}, {1500, 100}, {0, 0.5f});
        scroll->content.Reset(content);
        for (int i = 0; i < 10; ++i)
            MakeRect("Item" + std::to_string(i), &content->GetTransform())
                .SetLocalPosition({150.0f + 150 * i, 0, 0});
        anchor = &MakeRect("Anchor", &view.GetTransform());
        layout = view.Owner().Add<ScrollViewLayout>();
        layout->scroll.Reset(scroll);
        layout->anchorObject.Reset(&anchor->Owner());
        layout->CanLerp = true;
        layout->lerpType = ScrollViewLayout::LerpType::Horizontal;
        layout->SetRefreshFunc(refreshed);
        view.Owner().SetActive(true);
        rt.Frames(5);
    }
    // Drags left by `steps` moves of `speed` pixels a frame, lets go, and waits for the rest.
    int32_t Flick(int steps, float speed) {
        refreshed->calls.clear();
        std::vector<Vector2> moves(static_cast<size_t>(steps), Vector2(-speed, 0));
        Drag({kCenterX + 100, kCenterY}, moves);
        rt.Frames(300);
        return layout->getClosestIndex();
    }
    float Miss(int32_t index) const {
        return std::fabs(content->Child(index)->Position().x - anchor->GetTransform().Position().x);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* anchor = nullptr;
    ScrollViewLayout* layout = nullptr;
    std::shared_ptr<testing_support::RecordingFunction> refreshed =
        std::make_shared<testing_support::RecordingFunction>();
};

}  // namespace

TEST_F(SnappingLayoutTest, AfterAFlickTheNearestItemSettlesOnTheAnchorFartherForFasterFlicks) {
    ASSERT_EQ(layout->getClosestIndex(), 0);
    const int32_t slow = Flick(20, 10);
    EXPECT_GE(slow, 1);
    EXPECT_LT(Miss(slow), 1.0f);
    EXPECT_FALSE(layout->NeedSnap());
    EXPECT_EQ(refreshed->calls.size(), 1u) << "the refresh is told once per settle";
    EXPECT_TRUE(scroll->inertia) << "given back once settled";
    const int32_t fast = Flick(4, 60);
    EXPECT_GT(fast, slow);
    EXPECT_LT(Miss(fast), 1.0f);
    EXPECT_EQ(refreshed->calls.size(), 1u);
    // A jump to an item puts it on the anchor at once; an index past the items is refused.
    layout->LerpToIndex(2);
    EXPECT_LT(Miss(2), 1e-3f);
    EXPECT_THROW(layout->LerpToIndex(10), Error);
}
