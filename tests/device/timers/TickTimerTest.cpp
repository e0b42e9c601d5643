#include <gtest/gtest.h>

#include <vector>

#include "device/timers/ScaledTickTimer.h"
#include "device/timers/UnscaledTickTimer.h"

namespace {

class TickTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ITickTimerModule::TimerCallBack() = [this](double tick, bool scalable) {
            heard.push_back({tick, scalable});
            if (onHeard) onHeard(tick);
        };
    }
    void TearDown() override { ITickTimerModule::TimerCallBack() = nullptr; }
    struct Heard {
        double tick;
        bool scalable;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::function<void(double)> onHeard;
};

}  // namespace

// Steps 1 to 6 make two logic frames, at steps 3 and 6; the points of frames 1 and 2 are heard then.
TEST_F(TickTimerTest, ALogicFrameEveryThreeStepsAnnouncesItsPoints) {
    UnscaledTickTimer timer;
    timer.AddTick(2);
    timer.AddTick(1);
    std::vector<int32_t> frames;
    for (uint64_t step = 1; step <= 6; ++step) {
        timer.OnUnscaledFixedUpdate(step);
        timer.OnScaledFixedUpdate(step);  // not this timer's clock
        frames.push_back(timer.LogicFrame());
        if (step == 3) {
            EXPECT_EQ(heard, (std::vector<Heard>{{1, false}}));
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(heard, (std::vector<Heard>{{1, false}, {2, false}}));
    EXPECT_TRUE(timer.DueTicks().empty());
}

// A point due already (delay 0 or less) waits for the next logic frame; one added twice is heard
// once; one added by the callback while due is heard in the same frame; the game-time timer says so.
TEST_F(TickTimerTest, DuePointsTwiceAddedPointsAndPointsAddedByTheCallback) {
    ScaledTickTimer timer;
    for (uint64_t step = 1; step <= 3; ++step)
        timer.OnScaledFixedUpdate(step);
    ASSERT_EQ(timer.LogicFrame(), 1);
    timer.AddTick(timer.LogicFrame() + 0);
    timer.AddTick(timer.LogicFrame() - 1);
    EXPECT_EQ(timer.AddTimePoint(3), 3u);
    EXPECT_EQ(timer.AddTimePoint(3), 3u);
    EXPECT_TRUE(heard.empty());
    onHeard = [&](double tick) {
        if (tick == 1) timer.AddTimePoint(2);  // due at frame 2: heard in that same pass
    };
    for (uint64_t step = 4; step <= 6; ++step)
        timer.OnScaledFixedUpdate(step);
    // Frame 2: the points of frames 0, 1 and 2 (added by the callback), in the set's order.
    ASSERT_EQ(heard.size(), 3u);
    for (const Heard& h : heard)
        EXPECT_TRUE(h.scalable);
    EXPECT_EQ(timer.DueTicks(), (std::set<uint64_t>{3}));
    for (uint64_t step = 7; step <= 9; ++step)
        timer.OnScaledFixedUpdate(step);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), (Heard{3, true}));
}

// The game manager's reset drops the points and keeps the logic frame; without a callback points
// still pass.
TEST_F(TickTimerTest, DroppedPointsAndNoCallback) {
    UnscaledTickTimer timer;
    timer.AddTick(1);
    timer.DropPendingTicks();
    for (uint64_t step = 1; step <= 3; ++step)
        timer.OnUnscaledFixedUpdate(step);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(timer.LogicFrame(), 1);
    ITickTimerModule::TimerCallBack() = nullptr;
    timer.AddTick(2);
    for (uint64_t step = 4; step <= 6; ++step)
        timer.OnUnscaledFixedUpdate(step);
    EXPECT_TRUE(timer.DueTicks().empty());
}
