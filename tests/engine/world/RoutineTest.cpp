/*
 * Checks coroutines hosted by components, the scheduled calls beside them, and the clocks both
 * depend on. A routine runs its first step inside the start call, then waits at a co_await until a
 * frame meets the condition; tests advance time with frames of chosen length and count how many it
 * takes. Routines report through pointers to locals or a shared log. The frame loop tests at the
 * end use no fixture, so that each case can build a runtime of its own and start from fresh
 * clocks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

struct Host : Component {};

std::vector<std::string> g_log;

// Counts one step in the start call and one for each frame after it, so after n frames the count
// is n + 1. It never ends by itself.
Routine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

Routine SecondsThenMark(float s, bool* done) {
    co_await WaitSeconds(s);
    *done = true;
}

// Awaiting another routine runs it at once, so the descent to depth 3 needs no frame; each level
// then waits one frame of its own on the way out.
Routine Level(int depth) {
    g_log.push_back("enter " + std::to_string(depth));
    if (depth < 3) co_await Level(depth + 1);
    co_await NextFrame();
    g_log.push_back("leave " + std::to_string(depth));
}

class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        // The runtime member exists by now. The object is active, as starting a routine requires.
        object = SceneObject::Create("host");
        host = object->Add<Host>();
    }
    TestRuntime rt;
    SceneObject* object = nullptr;
    Host* host = nullptr;
};

}  // namespace

TEST_F(Routines, FirstStepRunsInsideStartAndNextFrameResumesOncePerFrame) {
    int steps = 0;
    auto h = host->StartRoutine(CountFrames(&steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.Running());
    rt.Frames(3);
    // One step from the start call and three from the frames.
    EXPECT_EQ(steps, 4);
    host->StopRoutine(h);
    EXPECT_FALSE(h.Running());
    rt.Frames(2);
    EXPECT_EQ(steps, 4);
}

TEST_F(Routines, ZeroSecondWaitStartedInStartResumesNextFrame) {
    struct Starter : Component {
        bool done = false;
        int64_t startFrame = 0, doneFrame = 0;
        void OnStart() override {
            // The start hook runs in the middle of a frame, so a wait of zero could wrongly end
            // later in that same frame; comparing frame numbers catches that.
            startFrame = Clock::FrameCount();
            StartRoutine(Body());
        }
        Routine Body() {
            co_await WaitSeconds(0);
            done = true;
            doneFrame = Clock::FrameCount();
        }
    };
    auto* s = object->Add<Starter>();
    rt.Frame();
    EXPECT_FALSE(s->done);
    rt.Frame();
    EXPECT_TRUE(s->done);
    EXPECT_EQ(s->doneFrame, s->startFrame + 1);
}

TEST_F(Routines, SecondsFollowTheTimeScale) {
    struct Case {
        // At scale 2 a frame adds 0.2 s of game time: 0.2 and 0.4 are short of 0.5, and 0.6 ends
        // the wait in the third frame.
        float scale;
        int framesToFinish;  // of 0.1 s each for a 0.5 s wait
    } cases[] = {{1.0f, 5}, {2.0f, 3}};
    for (auto c : cases) {
        Clock::SetTimeScale(c.scale);
        bool done = false;
        host->StartRoutine(SecondsThenMark(0.5f, &done));
        int frames = 0;
        // The limit turns a wait that never ends into a failed check instead of a hang.
        while (!done && frames < 100) {
            rt.Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToFinish) << "scale " << c.scale;
    }
    Clock::SetTimeScale(0);
    bool done = false;
    host->StartRoutine(SecondsThenMark(0.1f, &done));
    // Five real seconds pass, fifty times the wait, but no game time.
    rt.Frames(50, 0.1f);
    EXPECT_FALSE(done) << "time scale 0 freezes scaled waits";
    EXPECT_EQ(Clock::Delta(), 0.0f);
    EXPECT_GT(Clock::UnscaledDelta(), 0.0f);
}

// A wait (and a delayed call) that ends on a frame boundary ends in that frame, whatever the float
// roundings of its length and of the frame deltas.
TEST_F(Routines, SecondsEndingOnAFrameBoundaryEndInThatFrame) {
    struct Case {
        float dt;
        int framesBefore;
        float seconds;
        int frames;                         // until the wait ends
    } cases[] = {{0.05f, 3, 0.1f, 2},       // started at 0.15: resumes at 0.25, not 0.30
                 {0.1f, 0, 0.3f, 3},        // three frames of 0.1f are not 0.3f
                 {1.0f / 60, 7, 0.5f, 30},  //
                 {0.02f, 50, 1.0f, 50},     //
                 {0.25f, 1, 0.75f, 3}};     // exact in binary
    for (auto c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " wait " + std::to_string(c.seconds));
        // A new runtime for each case starts its clock at zero, so the frames run beforehand alone
        // decide where the wait begins.
        TestRuntime fresh;
        Host* h = SceneObject::Create("h")->Add<Host>();
        fresh.Frames(c.framesBefore, c.dt);
        bool done = false;
        bool called = false;
        h->StartRoutine(SecondsThenMark(c.seconds, &done));
        // The delayed call gets the same length as the wait, and both must end in the same frame.
        h->CallLater(
            "call", [&] { called = true; }, c.seconds);
        // Stops one frame short, so that ending early and ending late fail at different checks.
        fresh.Frames(c.frames - 1, c.dt);
        EXPECT_FALSE(done) << "not a frame early";
        EXPECT_FALSE(called);
        fresh.Frame(c.dt);
        EXPECT_TRUE(done);
        EXPECT_TRUE(called);
    }
}

// Game time is kept in double: a float sum of 0.1 s frames is off by seconds after 10,000 s, and
// waits there end frames late or early.
TEST_F(Routines, GameTimeDoesNotDriftOverALongRun) {
    rt.Frames(100000, 0.1f);
    // Neighbouring floats near 10,000 lie about 0.001 apart, so the tolerance is some two float
    // steps and leaves no room for accumulated error.
    EXPECT_NEAR(Clock::Now(), 10000.0f, 2e-3f);
    EXPECT_NEAR(Clock::UnscaledNow(), 10000.0f, 2e-3f);
    EXPECT_NEAR(Clock::FixedNow(), 10000.0f, 2e-3f);
    bool done = false;
    host->StartRoutine(SecondsThenMark(0.5f, &done));
    // Even this late, 0.5 s must take exactly five frames of 0.1 s.
    rt.Frames(4, 0.1f);
    EXPECT_FALSE(done);
    rt.Frame(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    Clock::SetTimeScale(0);
    bool done = false;
    // The pointer is passed as a parameter because parameters are copied into the coroutine. A
    // capture would live in the lambda, a temporary that is gone before the routine resumes.
    host->StartRoutine([](bool* d) -> Routine {
        co_await WaitRealSeconds(0.25);
        *d = true;
    }(&done));
    // 0.2 s have passed after two frames, short of 0.25; the third brings 0.3.
    rt.Frames(2, 0.1f);
    EXPECT_FALSE(done);
    rt.Frame(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(Routines, ConditionIsTestedFromTheNextFrame) {
    int checks = 0;
    bool flag = true;
    bool done = false;
    host->StartRoutine([](int* n, bool* f, bool* d) -> Routine {
        co_await WaitUntil([n, f] {
            ++*n;
            return *f;
        });
        *d = true;
    }(&checks, &flag, &done));
    // The flag is true from the beginning, yet the start call does not even test it.
    EXPECT_EQ(checks, 0);
    rt.Frame();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, NestedRoutinesResumeTheirParentWhenTheyEnd) {
    host->StartRoutine(Level(1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter 1", "enter 2", "enter 3"}));
    // Level 3 ends and level 2 resumes in this same frame, but level 2 then reaches its own
    // one-frame wait, so its entry comes a frame later.
    rt.Frame();
    EXPECT_EQ(g_log.back(), "leave 3");
    rt.Frame();
    EXPECT_EQ(g_log.back(), "leave 2");
    rt.Frame();
    EXPECT_EQ(g_log.back(), "leave 1");
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
    std::vector<std::string> order;
    struct Marker : Component {
        std::vector<std::string>* order;
        void OnLateUpdate() override { order->push_back("late"); }
        void OnFixedStep() override { order->push_back("fixed"); }
    };
    auto* m = object->Add<Marker>();
    // Must be set before the first frame, since the hooks write through this pointer.
    m->order = &order;
    rt.Frame(0.0f);  // starts the marker; no fixed step at dt 0
    order.clear();
    host->StartRoutine([](std::vector<std::string>* o) -> Routine {
        co_await WaitEndOfFrame();
        o->push_back("end of frame");
        co_await WaitFixedStep();
        o->push_back("after fixed");
    }(&order));
    rt.Frame(0.0f);
    // The end-of-frame wait resumes after the late updates of the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
    order.clear();
    rt.Frame(0.02f);
    // The routine resumes after the fixed-step hooks and before the late updates; 0.02 s makes
    // exactly one step.
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "after fixed", "late"}));
}

TEST_F(Routines, OperationWait) {
    auto op = std::make_shared<AsyncOp>();
    bool done = false;
    host->StartRoutine([](std::shared_ptr<AsyncOp> o, bool* d) -> Routine {
        co_await WaitFor(o);
        *d = true;
    }(op, &done));
    rt.Frame();
    EXPECT_FALSE(done);
    // Completed between frames; the result is looked at after the next frame has run.
    op->Complete();
    rt.Frame();
    EXPECT_TRUE(done);
}

TEST_F(Routines, DeactivationAndDestroyEndRoutinesButDisablingDoesNot) {
    int steps = 0;
    auto h = host->StartRoutine(CountFrames(&steps));
    host->SetEnabled(false);
    rt.Frame();
    // One step in the start call and one in the frame, although the host is disabled.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(h.Running());
    object->SetActive(false);
    EXPECT_FALSE(h.Running());
    // Reactivating does not bring the ended routine back, so the destroy check needs a new one.
    object->SetActive(true);
    auto h2 = host->StartRoutine(CountFrames(&steps));
    rt.DestroyNow(host);
    EXPECT_FALSE(h2.Running());
}

TEST_F(Routines, StartOnInactiveObjectFailsAndExceptionsEndTheRoutine) {
    LogCapture log;
    object->SetActive(false);
    int steps = 0;
    EXPECT_FALSE(host->StartRoutine(CountFrames(&steps)).Running());
    // The refused routine never ran, not even its first step.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine"));
    object->SetActive(true);
    // Throws after a wait, so the exception comes out of a frame's resume and not out of the start
    // call.
    auto h = host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw Error("step failed");
    }());
    rt.Frame();
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "step failed"));
}

TEST_F(Routines, StopAllAndUnstartedRoutines) {
    int a = 0, b = 0;
    host->StartRoutine(CountFrames(&a));
    host->StartRoutine(CountFrames(&b));
    host->StopAllRoutines();
    rt.Frame();
    // Each routine made its first step inside the start call, and the frame after the stop adds
    // none.
    EXPECT_EQ(a + b, 2);
    // Calling a routine function runs none of its body; the first step belongs to the start call,
    // so a dropped routine leaves the count at 0.
    int c = 0;
    { Routine unstarted = CountFrames(&c); }  // made and dropped without running
    EXPECT_EQ(c, 0);
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectIsSafe) {
    bool after = false;
    host->StartRoutine([](TestRuntime* r, SceneObject* o, bool* flag) -> Routine {
        co_await NextFrame();
        r->DestroyNow(o);
        *flag = true;  // still runs to the next wait; memory lives to the frame's end
        // The routine must never come back from this wait; if it did, the flag would be cleared
        // and the check would fail.
        co_await NextFrame();
        *flag = false;
    }(&rt, object, &after));
    rt.Frames(3);
    EXPECT_TRUE(after);
}

TEST(FrameLoop, FixedStepsAtTheConfiguredStep) {
    struct Counter : Component {
        int steps = 0;
        void OnFixedStep() override {
            ++steps;
            // Inside a fixed step the clock's delta is the step's length, not the frame's.
            EXPECT_EQ(Clock::Delta(), Clock::FixedStep());
        }
    };
    // Time left over carries into the next frame: with a 0.02 step, two frames of 0.05 give 2
    // steps, then 3 from the 0.06 now due. Three frames of 0.01 give 1 step and leave 0.01
    // waiting.
    struct Case {
        float step, dt;
        int frames, expected;
    } cases[] = {{0.02f, 0.02f, 10, 10},
                 {0.02f, 0.05f, 2, 5},
                 {0.02f, 0.1f, 1, 5},
                 {0.01f, 0.05f, 3, 15},
                 {0.02f, 0.01f, 3, 1}};
    for (auto c : cases) {
        TestRuntime rt;
        Clock::SetFixedStep(c.step);
        auto* counter = SceneObject::Create("c")->Add<Counter>();
        // Fixed steps come before starts in a frame, so without this empty frame the component
        // would miss the steps of the first timed one.
        rt.Frame(0);  // start
        rt.Frames(c.frames, c.dt);
        EXPECT_EQ(counter->steps, c.expected) << "step " << c.step << " dt " << c.dt;
    }
}

// The fixed steps of a frame cover at most the clock's maximum (a third of a second): a long frame
// or a large time scale leaves the fixed clock behind instead of running ever more steps, while
// game time keeps the scale; a frame within the maximum keeps every step.
TEST(FrameLoop, TheFixedStepsOfAFrameCoverAtMostTheirMaximum) {
    struct Counter : Component {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    // A third of a second holds 16 whole steps of 0.02. The 10 s frame therefore makes 16 steps,
    // and at scale 100 three frames of about 1.67 s make 3 * 16 = 48. The 0.3 s frame stays below
    // the limit and makes all 15.
    struct Case {
        float scale, dt;
        int frames, steps;
    } cases[] = {{1, 0.3f, 1, 15}, {1, 0.1f, 10, 50}, {1, 10, 1, 16}, {100, 1 / 60.0f, 3, 48}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " dt " << c.dt);
        TestRuntime rt;
        Clock::SetFixedStep(0.02f);
        auto* counter = SceneObject::Create("c")->Add<Counter>();
        rt.Frame(0);  // start
        Clock::SetTimeScale(c.scale);
        rt.Frames(c.frames, c.dt);
        EXPECT_EQ(counter->steps, c.steps);
        // After the 10 s frame the fixed clock reads 0.32 while game time reads 10.
        EXPECT_NEAR(Clock::FixedNow(), 0.02f * c.steps, 1e-4f);
        EXPECT_NEAR(Clock::Now(), c.scale * c.dt * c.frames, 1e-3f) << "game time keeps the scale";
    }
}

// The time scale runs from 0 to 100 and the fixed step is at least 0.1 ms: anything else (no
// number, negative, beyond) is refused with a logged error and the clock keeps what it had, so
// game time stays a number and a frame a bounded number of steps.
TEST(FrameLoop, TimeScalesAndFixedStepsOutOfRangeAreRefused) {
    TestRuntime rt;
    LogCapture logs;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Clock::SetTimeScale(2);
    // NaN compares false with both limits, so a test for "below 0 or above 100" would let it
    // through; it needs a check of its own.
    for (float bad : {kInf, kNaN, -0.5f, 100.5f, 1e30f}) {
        Clock::SetTimeScale(bad);
        EXPECT_EQ(Clock::TimeScale(), 2) << bad;
    }
    // One error for each of the five refused values.
    EXPECT_EQ(logs.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[Time] the time scale Infinity is refused"));
    // Both ends of the range are allowed. The last value, 0.25, stays set and matters for the
    // clock check below.
    for (float good : {0.0f, 100.0f, 0.25f}) {
        Clock::SetTimeScale(good);
        EXPECT_EQ(Clock::TimeScale(), good);
    }
    for (float bad : {kInf, kNaN, 0.0f, -1.0f, 1e-9f}) {
        Clock::SetFixedStep(bad);
        EXPECT_EQ(Clock::FixedStep(), 0.02f) << bad;
    }
    // The minimum itself is accepted.
    Clock::SetFixedStep(Clock::kMinFixedStep);
    EXPECT_EQ(Clock::FixedStep(), Clock::kMinFixedStep);
    // Set back before time advances, since 0.1 s at the minimum step would be 1,000 steps.
    Clock::SetFixedStep(0.02f);
    rt.Frame(0.4f);
    // 0.4 s at the scale of 0.25 left from the loop.
    EXPECT_FLOAT_EQ(Clock::Now(), 0.1f);
    // A frame of no number counts as none.
    rt.RunFrame(kNaN);
    rt.RunFrame(kInf);
    EXPECT_FLOAT_EQ(Clock::Now(), 0.1f);
    // If NaN once got into the clock, every later sum would be NaN as well.
    EXPECT_EQ(Clock::Delta(), 0);
}

TEST(FrameLoop, ClocksAndRepeatingCalls) {
    TestRuntime rt;
    auto* host = SceneObject::Create("h")->Add<Host>();
    int fired = 0;
    host->CallRepeating(
        "tick", [&] { ++fired; }, 0.0f, 0.1f);
    EXPECT_EQ(fired, 0) << "never fires inside the scheduling call";
    EXPECT_TRUE(host->IsCalling("tick"));
    rt.Frame(0.04f);
    EXPECT_EQ(fired, 1);
    // The clock reads 0.08, and the second call is due at 0.1.
    rt.Frame(0.04f);
    EXPECT_EQ(fired, 1);
    rt.Frame(0.04f);
    // At 0.12 the second call has fired, so the interval counts from the due time 0 and not from
    // the first firing at 0.04, which would give 0.14.
    EXPECT_EQ(fired, 2);
    // Many intervals pass in this one frame; the missed ones are not made up for.
    rt.Frame(1.0f);
    EXPECT_EQ(fired, 3) << "at most one firing per frame";
    Clock::SetTimeScale(0);
    rt.Frames(5, 0.5f);
    EXPECT_EQ(fired, 3) << "time scale 0 suspends it";
    EXPECT_NEAR(Clock::UnscaledNow(), 0.04 * 3 + 1.0 + 2.5, 1e-5);
    Clock::SetTimeScale(1);
    host->SetEnabled(false);
    // Game time moves on by 0.2 s, so one more firing is due although the host is disabled.
    rt.Frame(0.2f);
    EXPECT_EQ(fired, 4) << "disabling does not cancel";
    host->CancelCalls("tick");
    rt.Frame(0.2f);
    EXPECT_EQ(fired, 4);
    int once = 0;
    host->CallLater(
        "once", [&] { ++once; }, 0.1f);
    rt.Frames(5, 0.1f);
    EXPECT_EQ(once, 1);
    host->CallLater(
        "gone", [&] { ++once; }, 0.1f);
    // The second delayed call is still pending here, with its 0.1 s not yet begun.
    rt.DestroyNow(host);
    rt.Frames(3, 0.1f);
    EXPECT_EQ(once, 1) << "pending calls end with the component";
    // 3 + 1 + 5 + 1 + 1 + 5 + 3 frames; the five at time scale 0 count too.
    EXPECT_EQ(Clock::FrameCount(), 19);
}
