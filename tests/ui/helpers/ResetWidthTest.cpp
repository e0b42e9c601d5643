/*
 * Checks a component that sizes its frame from a text on a child object. A test sets the label's
 * size, adds the component with the flags it needs and runs a frame before reading the frame's
 * size, because the update happens as frames pass.
 */
#include "ui/helpers/ResetWidth.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace {

// A frame sized from the text below it.
class ResetWidthTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        frame = &MakeRect("Frame");
        // The 1 x 1 start differs from each size expected later, so a component that did nothing
        // would be noticed.
        frame->SetSizeDelta({1, 1});
        label = &MakeRect("Label", frame);
        label->SetSizeDelta({200, 40});
        label->Owner().Add<engine::Text>();
    }
    ResetWidth* Add(bool preferredMode, bool setHeight) {
        auto* r = frame->Owner().Add<ResetWidth>();
        r->m_Offset = 20;
        r->m_IsMutil = preferredMode;
        r->m_SetHeight = setHeight;
        return r;
    }

    engine::RectTransform *frame = nullptr, *label = nullptr;
};

}  // namespace

// The text's rect plus the offsets, every frame; the height flag only counts in the other mode.
TEST_F(ResetWidthTest, TheTextsRectPlusTheOffsetsEveryFrame) {
    for (bool setHeight : {false, true}) {
        // The previous round left the label 260 wide.
        label->SetSizeDelta({200, 40});
        ResetWidth* r = Add(false, setHeight);
        rt.Frame();
        // The width is 200 + 20 from m_Offset; the height is 40 plus 30, an offset the test leaves
        // at its default.
        EXPECT_EQ(frame->SizeDelta(), engine::Vector2(220, 70)) << setHeight;
        label->SetSizeDelta({260, 40});
        rt.Frame();
        EXPECT_EQ(frame->SizeDelta(), engine::Vector2(280, 70)) << setHeight;
        // The component goes before the next round adds another, or two of them would be sizing
        // the same frame.
        rt.DestroyNow(r);
    }
}

TEST_F(ResetWidthTest, ThePreferredModeWithTheHeightFlagTakesTheTextsRect) {
    label->SetSizeDelta({120, 48});
    Add(true, true);
    rt.Frame();
    // The offset of 20 is set here too, yet it is not added in this mode.
    EXPECT_EQ(frame->SizeDelta(), engine::Vector2(120, 48));
}

TEST_F(ResetWidthTest, WithoutATextTheSizeStays) {
    engine::RectTransform& lone = MakeRect("Lone");
    lone.SetSizeDelta({33, 44});
    // The object has no text below it, so two frames must pass without its size being overwritten.
    lone.Owner().Add<ResetWidth>();
    rt.Frames(2);
    EXPECT_EQ(lone.SizeDelta(), engine::Vector2(33, 44));
}
