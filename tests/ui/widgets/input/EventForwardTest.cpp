#include "ui/widgets/input/EventForward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Clock.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/UiEventFixture.h"
#include "ui/helpers/LongPressEventTrigger.h"

using namespace engine;

namespace {

// The target's own handlers, writing what reached them.
class TargetLog : public Component,
                  public PointerClickHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
  public:
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

// A forwarder's element in the middle of the screen and its target far from the pointer.
class EventForwardTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        DelayLuaFun::ClearTime();
        forward = MakeTarget("Forward", {kCenterX, kCenterY}, {200, 200}).Owner().Add<EventForward>();
        target = &MakeTarget("Target", {100, 100}, {50, 50}).Owner();
        forward->Target.Reset(target);
        forward->SuccessAction = [this] { ++successes; };
        rt.Frames(20, 0.02f);  // past the debounce that game start counts as a click
    }
    void TearDown() override {
        Clock::SetTimeScale(1);
        DelayLuaFun::ClearTime();
        UiEventFixture::TearDown();
    }
    const Vector2 kMiddle{kCenterX, kCenterY};
    EventForward* forward = nullptr;
    SceneObject* target = nullptr;
    int successes = 0;
};

}  // namespace

TEST_F(EventForwardTest, AClickReachesTheTargetUnlessTheDebounceRuns) {
    Tap(kMiddle);
    EXPECT_EQ(successes, 0) << "a target without click handlers reports nothing";
    auto* own = target->Add<TargetLog>();
    Tap(kMiddle);
    EXPECT_EQ(own->log, (std::vector<std::string>{"click"}));
    EXPECT_EQ(successes, 1);

    DelayLuaFun::SetNow();
    rt.Frames(5, 0.02f);
    Tap(kMiddle);
    EXPECT_EQ(successes, 1) << "within 0.2 s of a debounced callback the click is swallowed";
    rt.Frames(10, 0.02f);
    Tap(kMiddle);
    EXPECT_EQ(successes, 2);

    // A drag in click mode hands on no drag; without a target nothing at all happens.
    Drag(kMiddle, {{30, 0}, {30, 0}});
    for (const std::string& e : own->log)
        EXPECT_EQ(e, "click");
    const int before = successes;
    forward->Target.Reset(nullptr);
    Tap(kMiddle);
    EXPECT_EQ(successes, before);
}

TEST_F(EventForwardTest, ADragIsHandedOnWholeAndSucceedsAtItsEnd) {
    auto* own = target->Add<TargetLog>();
    forward->EventType = ForwardEventType::Drag;
    Drag(kMiddle, {{30, 0}, {30, 0}});
    ASSERT_GE(own->log.size(), 3u);
    EXPECT_EQ(own->log.front(), "begin");
    EXPECT_EQ(own->log.back(), "end");
    EXPECT_EQ(successes, 1);
    Tap(kMiddle);
    EXPECT_EQ(own->log.back(), "end") << "in drag mode a click is not handed on";
    EXPECT_EQ(successes, 1);
}

// A hold counts in unscaled time from PressTime on; a shorter one cancels the trigger. A tap in
// tap mode fires the trigger's press even when it repeats.
TEST_F(EventForwardTest, LongPressGesturesReachTheTrigger) {
    auto* trigger = target->Add<LongPressEventTrigger>();
    std::vector<std::string> log;
    trigger->OnPress.Add([&] { log.push_back("press"); });
    trigger->OnDown.Add([&] { log.push_back("down"); });
    trigger->OnUp.Add([&] { log.push_back("up"); });

    forward->EventType = ForwardEventType::LongPressHold;
    forward->PressTime = 0.3f;
    Clock::SetTimeScale(0.1f);  // the hold is measured in real time
    input.TouchDown(0, kMiddle);
    rt.Frames(16, 0.02f);
    input.TouchUp(0);
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "press", "up"}));
    EXPECT_EQ(successes, 1);
    log.clear();
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"down"})) << "a short hold is cancelled without events";
    EXPECT_FALSE(trigger->Pressed());
    EXPECT_EQ(successes, 1);
    Clock::SetTimeScale(1);

    log.clear();
    forward->EventType = ForwardEventType::LongPressTap;
    trigger->IsRepeat = true;
    rt.Frames(20, 0.02f);
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"press"}));
    EXPECT_EQ(successes, 2);
}
