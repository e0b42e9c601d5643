#include "ui/helpers/NoDrawBlock.h"

#include <gtest/gtest.h>

#include "support/UiEventFixture.h"
#include "ui/helpers/PointerTrigger.h"

namespace {

// A click target (an image with a click trigger) and, drawn after it over the same place, a
// raycast block.
class NoDrawBlockTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        trigger = MakeTarget("Button", {400, 300}, {100, 100}).Owner().Add<PointerTrigger>();
        trigger->OnClick.Add([this] { ++clicks; });
        engine::RectTransform& r = MakeRect("Block", &canvas->GetTransform());
        r.SetSizeDelta({200, 200});
        r.SetPosition({400, 300, 0});
        block = r.Owner().Add<NoDrawBlock>();
    }

    PointerTrigger* trigger = nullptr;
    NoDrawBlock* block = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(NoDrawBlockTest, TouchesStopAtTheBlockUnlessItTakesNone) {
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
    block->Rebuild();
    ASSERT_NE(block->Mesh(), nullptr);
    EXPECT_TRUE(block->Mesh()->vertices.empty());

    block->raycastTarget = false;
    Tap({400, 300});
    Tap({420, 320});
    EXPECT_EQ(clicks, 2);  // each tap one click of the trigger
}
