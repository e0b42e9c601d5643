/*
 * Pins down when a timer fires, in which order its hooks and callbacks run, and how the manager's
 * pass copes with a list that changes under it. Time is nothing but the step handed to Tick, so no
 * clock is involved and each expected tick can be worked out by hand. The first half drives single
 * timers, by a table of cases or with a journal of calls; the second half ticks whole passes
 * through KTimerManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "shell/timers/KTimer.h"
#include "shell/timers/KTimerManager.h"
#include "support/TestRuntime.h"

namespace {

// An entry that writes every hook and callback it runs into a shared journal.
class JournalTimer : public KTimer {
  public:
    // The callbacks capture this and the journal is held by reference, so the timer must stay
    // where it was built and the journal must outlive it.
    JournalTimer(std::vector<std::string>& journal, float delay, float duration, float interval)
        : KTimer(delay, duration, interval), journal_(journal) {
        StartCallback += [this] { journal_.push_back("StartCallback"); };
        TickCallback += [this] { journal_.push_back("TickCallback"); };
        TickObjectCallback += [this](engine::Object*) { journal_.push_back("TickObjectCallback"); };
        FinishCallback += [this] { journal_.push_back("FinishCallback"); };
    }
    // Runs inside the tick hook, before TickCallback, which lets a test act in the middle of a
    // fire. Left empty, it does nothing.
    std::function<void()> onTick;
    std::vector<float> steps;

  protected:
    void OnTimerStart() override { journal_.push_back("OnTimerStart"); }
    void OnTimerTick(float step) override {
        journal_.push_back("OnTimerTick");
        steps.push_back(step);
        if (onTick) onTick();
    }
    void OnTimerFinish() override { journal_.push_back("OnTimerFinish"); }

  private:
    std::vector<std::string>& journal_;
};

// The ticks (counted from 0) in which the entry fired, with the number of fires in each.
struct FireRun {
    // A tick that fires twice is listed twice, as in {0, 1, 1, 2, 2}.
    std::vector<int> fireTicks;
    int finishTick = -1;
};

// Adds its counters to the timer and compares them before and after each tick. The finish callback
// refers to a local variable, so the timer must not be ticked again once this has returned.
FireRun Drive(KTimer& timer, float step, int ticks, int& fires) {
    FireRun run;
    timer.TickCallback += [&fires] { ++fires; };
    int finishes = 0;
    timer.FinishCallback += [&finishes] { ++finishes; };
    for (int t = 0; t < ticks; ++t) {
        const int before = fires;
        const int finishedBefore = finishes;
        timer.Tick(step);
        for (int n = before; n < fires; ++n)
            run.fireTicks.push_back(t);
        if (finishes != finishedBefore) run.finishTick = t;
    }
    return run;
}

struct TimingCase {
    const char* name;
    // A duration of 0 means a single fire and -1 no limit; an interval of -1 means a fire in every
    // tick. Times are in seconds.
    float delay, duration, interval, step;
    int ticks;
    std::vector<int> fireTicks;
    int finishTick;  // -1: the finish never runs
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class KTimerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(KTimerTiming, FiresInTheTicksTheRulesGive) {
    const TimingCase& c = GetParam();
    KTimer timer(c.delay, c.duration, c.interval);
    int fires = 0;
    FireRun run = Drive(timer, c.step, c.ticks, fires);
    EXPECT_EQ(run.fireTicks, c.fireTicks);
    EXPECT_EQ(run.finishTick, c.finishTick);
}

// Tick n begins with n steps elapsed, and that is what is compared. With interval 0.25 and step
// 0.1, fires are due at 0, 0.25, 0.5, 0.75 and 1.0, so they fall in ticks 0, 3, 5, 8 and 10. The
// finish runs only together with a fire: at interval 0.3 the last one is due at 0.9, the next
// would be at 1.2, past the duration of 1, so no finish comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KTimerTiming,
    ::testing::Values(
        TimingCase{"DelayZeroFiresAtOnce", 0, 0, -1, 0.1f, 3, {0}, 0},
        // The fourth tick is the first that begins with 0.3 s elapsed.
        TimingCase{"DelayWaitsForTheTickAfterIt", 0.25f, 0, -1, 0.1f, 6, {3}, 3},
        // Sixty steps of 1/60 sum to 0.9999997, within the delay's margin of 1 s.
        TimingCase{"SixtiethsReachOneSecond", 1.0f, 0, -1, 1.0f / 60, 62, {60}, 60},
        TimingCase{"ShortIntervalFiresTwicePerTick", 0, -1, 0.05f, 0.1f, 3, {0, 1, 1, 2, 2}, -1},
        TimingCase{"IntervalWithDurationEndsWithAFinish", 0, 1, 0.25f, 0.1f, 14, {0, 3, 5, 8, 10}, 10},
        TimingCase{"IntervalWithNothingDueAtTheEndNeverFinishes", 0, 1, 0.3f, 0.1f, 14, {0, 3, 6, 9}, -1},
        TimingCase{
            "DurationPerTickFiresElevenTimes", 0, 1, -1, 0.1f, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        TimingCase{"NoLimitFiresEveryTick", 0, -1, -1, 0.1f, 4, {0, 1, 2, 3}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KTimer, ADelayedCallRunsEveryHookAndCallbackInOneFireInOrder) {
    std::vector<std::string> journal;
    // The ticks begin with 0, 0.1 and 0.2 s elapsed, so only the third has reached the delay.
    JournalTimer timer(journal, 0.2f, 0, -1);
    timer.Tick(0.1f);
    timer.Tick(0.1f);
    EXPECT_TRUE(journal.empty());
    timer.Tick(0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OnTimerStart", "StartCallback", "OnTimerTick", "TickCallback",
                                        "TickObjectCallback", "OnTimerFinish", "FinishCallback"}));
    // With duration 0 the timer stops itself in its one fire, and the extra tick below adds
    // nothing to the seven entries.
    EXPECT_TRUE(timer.IsStopped());
    timer.Tick(0.1f);
    EXPECT_EQ(journal.size(), 7u);
}

TEST(KTimer, StopInsideATickFinishesInThatFireAndStopBetweenTicksNever) {
    std::vector<std::string> journal;
    JournalTimer inside(journal, 0, -1, -1);
    // This first tick gets the start hooks out of the way, so the journal cleared below holds only
    // the fire with the stop.
    inside.Tick(0.1f);
    inside.onTick = [&] { inside.Stop(); };
    journal.clear();
    inside.Tick(0.1f);
    // Stop does not cut the fire short: the remaining callbacks still run and the finish follows
    // at once.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTimerTick", "TickCallback", "TickObjectCallback",
                                                 "OnTimerFinish", "FinishCallback"}));

    std::vector<std::string> between;
    JournalTimer outside(between, 0, -1, -1);
    outside.Tick(0.1f);
    outside.Stop();
    between.clear();
    outside.Tick(0.1f);
    EXPECT_TRUE(between.empty());
    // No fire comes after the stop, so there is nothing for the finish to run in and the timer
    // never counts as finished.
    EXPECT_FALSE(outside.Finished());

    std::vector<std::string> early;
    JournalTimer waiting(early, 1, 0, -1);
    waiting.Tick(0.5f);
    // Stopped while still in its delay. The further 2.5 s go well past the 1 s, and still not even
    // the start hook runs.
    waiting.Stop();
    for (int i = 0; i < 5; ++i)
        waiting.Tick(0.5f);
    EXPECT_TRUE(early.empty());
}

TEST(KTimer, CallbacksChainInOrderAndTheObjectReadsNoneOnceDestroyed) {
    testing_support::TestRuntime rt;
    std::vector<std::string> calls;
    KTimer timer(0, -1, -1);
    timer.TickCallback += [&] { calls.push_back("a"); };
    timer.TickCallback += [&] { calls.push_back("b"); };
    engine::SceneObject* object = engine::SceneObject::Create("Target");
    timer.CallbackObject.Reset(object);
    timer.TickObjectCallback += [&](engine::Object* o) { calls.push_back(o ? o->GetName() : "none"); };
    timer.Tick(0.1f);
    // The timer goes on firing after its object is gone; the callback then receives null, which
    // the journal shows as "none".
    rt.DestroyNow(object);
    timer.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "Target", "a", "b", "none"}));
}

TEST(KTimer, AFailingCallbackPassesToTheCallerWithItsFlagsSet) {
    KTimer timer(0, -1, -1);
    // Started is set before the callbacks run, so an exception leaves it set and the next tick
    // goes straight on to the tick callbacks.
    timer.StartCallback += [] { throw std::runtime_error("start failed"); };
    EXPECT_THROW(timer.Tick(0.1f), std::runtime_error);
    EXPECT_TRUE(timer.Started());
    int ticks = 0;
    timer.TickCallback += [&] { ++ticks; };
    timer.Tick(0.1f);  // the start does not run again
    EXPECT_EQ(ticks, 1);
}

// The scheduler.

TEST(KTimerManager, EntriesAddedDuringAPassAreTickedInItWithTheSameStep) {
    KTimerManager timers;
    std::vector<float> seen;
    // The outer call adds a second entry while the pass is running. The pass reaches it too, and
    // with delay 0 it fires at once.
    timers.CreateTimer(0, 0, -1, [&] { timers.DelayCall(0, [&] { seen.push_back(1); }); });
    timers.Tick(0.1f);
    EXPECT_EQ(seen.size(), 1u);
    // Both stopped in their fire; both are still listed until the next pass.
    EXPECT_EQ(timers.Count(), 2u);
    timers.Tick(0.1f);
    EXPECT_EQ(timers.Count(), 0u);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(KTimerManager, RemovalsDuringAPassSkipWhatTheRulesSay) {
    struct Case {
        const char* name;
        int remover;  // which entry's callback removes
        int removed;  // which entry it removes
        std::vector<std::vector<int>> firesPerPass;
    };
    // The results are those of a pass that walks the list by position. When entry 1 removes itself
    // or entry 0, entry 2 moves up into a place already passed and is missed until the next pass.
    // When entry 0 removes entry 1, entry 2 takes the place that comes next and is ticked as
    // usual.
    const std::vector<Case> cases = {
        // The one right after is never ticked.
        {"NextOne", 0, 1, {{0, 2}, {0, 2}}},
        // Removing itself: the one that followed is skipped in that pass only.
        {"Itself", 1, 1, {{0, 1}, {0, 2}}},
        {"OneBefore", 1, 0, {{0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTimerManager timers;
        std::vector<std::shared_ptr<KTimer>> entries;
        std::vector<int> fired;
        // Limits the removal to the first pass, so the second one shows the settled list.
        bool removedOnce = false;
        for (int i = 0; i < 3; ++i)
            entries.push_back(timers.CreateTimer(0, -1, -1, [&, i] {
                fired.push_back(i);
                if (i == c.remover && !removedOnce) {
                    removedOnce = true;
                    // Safe to index, because all three entries are in the vector before the first
                    // Tick.
                    timers.RemoveTimer(entries[c.removed]);
                }
            }));
        for (const auto& expected : c.firesPerPass) {
            fired.clear();
            timers.Tick(0.1f);
            EXPECT_EQ(fired, expected);
        }
    }
}

TEST(KTimerManager, ClearFromACallbackEndsThePassWithoutFinishes) {
    KTimerManager timers;
    int finishes = 0;
    std::vector<int> fired;
    timers.CreateTimer(0, -1, -1, [&] {
        fired.push_back(0);
        timers.Clear();
    });
    // Listed after the entry that clears, so it must be neither ticked nor finished.
    auto second = timers.CreateTimer(0, -1, -1, [&] { fired.push_back(1); });
    second->FinishCallback += [&] { ++finishes; };
    timers.Tick(0.1f);
    EXPECT_EQ(fired, std::vector<int>{0});
    EXPECT_EQ(timers.Count(), 0u);
    EXPECT_EQ(finishes, 0);
}

TEST(KTimerManager, TwiceAddedIsTickedTwiceAndRemovedOnceAndARemovedEntryKeepsItsState) {
    KTimerManager timers;
    int fires = 0;
    auto timer = std::make_shared<KTimer>(0, -1, 0.25f);
    timer->TickCallback += [&] { ++fires; };
    timers.AddTimer(timer);
    timers.AddTimer(timer);
    timers.AddTimer(nullptr);
    EXPECT_EQ(timers.Count(), 2u);
    timers.Tick(0.1f);  // tick 1: due at once; tick 2 of the same pass: 0.1 accumulated
    EXPECT_EQ(fires, 1);
    // Takes out one listing of the two, so the timer is still ticked once per pass until it is
    // removed again.
    timers.RemoveTimer(timer);
    EXPECT_EQ(timers.Count(), 1u);
    EXPECT_EQ(timers.Timers()[0], timer);
    timers.RemoveTimer(timer);
    timers.RemoveTimer(timer);  // not listed: nothing
    EXPECT_EQ(timers.Count(), 0u);
    // Still running; added again it goes on from its accumulated 0.2 s (a new one would fire at once).
    EXPECT_FALSE(timer->IsStopped());
    timers.AddTimer(timer);
    // Begins with 0.2 s elapsed, short of the 0.25 interval, so nothing fires. The next tick
    // begins with 0.3 s and does.
    timers.Tick(0.1f);
    EXPECT_EQ(fires, 1);
    timers.Tick(0.1f);
    EXPECT_EQ(fires, 2);
}

TEST(KTimerManager, DelayCallsAndRepeatingCallsRunWhenDue) {
    KTimerManager timers;
    int delayed = 0, repeating = 0;
    // A made-up address that is never followed. It only has to differ from null, so that null
    // afterwards proves the callback ran.
    engine::Object* seen = reinterpret_cast<engine::Object*>(1);
    // The fourth pass is the first to begin with at least 0.25 s elapsed (0.3), hence the 1 in
    // fourth place below.
    timers.DelayCall(0.25f, [&] { ++delayed; });
    timers.DelayCall(0, nullptr, [&](engine::Object* o) { seen = o; });
    timers.CreateTimer(0, -1, 0.04f, [&] { ++repeating; });
    std::vector<int> delayedPerPass, repeatingPerPass;
    for (int i = 0; i < 5; ++i) {
        timers.Tick(0.1f);
        delayedPerPass.push_back(delayed);
        repeatingPerPass.push_back(repeating);
    }
    EXPECT_EQ(delayedPerPass, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(seen, nullptr);
    // First at once, then once per 0.04 s accumulated: several in one pass.
    EXPECT_EQ(repeatingPerPass, (std::vector<int>{1, 3, 6, 8, 11}));
    // Only the repeating call is left; the 0.25 s one fired in the fourth pass and was dropped in
    // the fifth.
    EXPECT_EQ(timers.Count(), 1u);  // both delayed calls have left
}

}  // namespace
