#include "ui/helpers/LongPressEventTrigger.h"

#include <gtest/gtest.h>

#include <string>

#include "support/UiEventFixture.h"

namespace {

// Takes the drags of what lies below it, as a scroll view does.
class DragTaker : public engine::Component,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
  public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
};

// A trigger on a 200 x 100 target at the screen's centre inside a view that takes drags, pressed
// through the injected input.
class LongPressEventTriggerTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        engine::RectTransform& view = MakeStretched("View", canvas->GetTransform());
        taker = view.Owner().Add<DragTaker>();
        engine::Image& target = MakeTarget("Hold", {kCenterX, kCenterY}, {200, 100}, &view);
        trigger = target.Owner().Add<LongPressEventTrigger>();
        trigger->TimeDelay = 0.3f;
        trigger->TimeInterval = 0.15f;
        trigger->OnDown.Add([this] { events += "down "; });
        trigger->OnPress.Add([this] { events += "press "; });
        trigger->OnLongPress.Add([this] { events += "long "; });
        trigger->OnUp.Add([this] { events += "up "; });
        rt.Frame(1.0f);
    }
    std::string Take() {
        std::string s = events;
        events.clear();
        return s;
    }
    void Hold(float seconds) { rt.Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    LongPressEventTrigger* trigger = nullptr;
    DragTaker* taker = nullptr;
    std::string events;
};

}  // namespace

TEST_F(LongPressEventTriggerTest, AShortTapIsAPressAndAHeldOneALongPressOnce) {
    Tap({kCenterX, kCenterY});
    EXPECT_EQ(Take(), "down press up ");
    input.TouchDown(0, {kCenterX, kCenterY});
    Hold(0.25f);
    EXPECT_EQ(Take(), "down ");
    Hold(1.0f);
    EXPECT_EQ(Take(), "long ");
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(Take(), "up ");
}

TEST_F(LongPressEventTriggerTest, RepeatingFiresAfterTheDelayThenEachTimeMoreThanTheIntervalPassed) {
    trigger->IsRepeat = true;
    trigger->TimeDelay = 0.275f;
    trigger->TimeInterval = 0.125f;
    input.TouchDown(0, {kCenterX, kCenterY});
    rt.Frame(0.05f);
    EXPECT_EQ(Take(), "down ");
    Hold(0.2f);
    EXPECT_EQ(Take(), "");
    Hold(0.05f);  // the delay passed
    EXPECT_EQ(Take(), "long ");
    Hold(0.1f);
    EXPECT_EQ(Take(), "");
    Hold(0.05f);  // more than the interval since the last
    EXPECT_EQ(Take(), "long ");
    input.TouchUp(0);
    rt.Frame(0.05f);
    EXPECT_EQ(Take(), "up ");  // a repeating press is never a short one
    EXPECT_FALSE(trigger->Pressed());
}

TEST_F(LongPressEventTriggerTest, ADragIsNoPressAndLeavingCancelsWithoutEvents) {
    Drag({kCenterX, kCenterY}, {{30, 0}});
    EXPECT_EQ(Take(), "down up ");
    taker->SetEnabled(false);  // nothing takes the drag: the finger only leaves the target
    input.TouchDown(0, {kCenterX, kCenterY});
    rt.Frame(0.05f);
    input.TouchMove(0, {kCenterX + 300, kCenterY});  // off the target
    rt.Frame(0.05f);
    EXPECT_FALSE(trigger->Pressed());
    Hold(1.0f);
    EXPECT_EQ(Take(), "down ");
}
