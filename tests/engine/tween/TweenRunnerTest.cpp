/*
 * Drives tweens through frames of a test runtime and checks values, callbacks and lifetimes after
 * each step. Tweens are made through the current runner, which keeps them alive until they
 * complete, are killed or move into a sequence, so a test may drop the returned pointer. Several
 * tests change the tween list from inside a callback, because a tick must cope with tweens being
 * added, killed or dropped under way. Settings in TweenDefaults and the clock's time scale are
 * shared state that the tests change on purpose.
 */
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class TweenRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // New tweens are linear after this, so the expected values are plain proportions of time.
        TweenDefaults::Init();
    }
    // The defaults outlive a test and some tests change them, such as watchTargets, so they are
    // put back here.
    void TearDown() override { TweenDefaults::Reset(); }

    // Tweens made here all write the same field. Tests that run several at once therefore check
    // elapsed times or callbacks, or give the others a variable of their own.
    std::shared_ptr<PropertyTween<float>> FloatTween(float to, float duration) {
        return TweenRunner::Current().To<float>([this] { return value; },
                                                [this](const float& v) { value = v; }, to, duration);
    }

    // As a member, the runtime exists before SetUp and until after TearDown, so the defaults are
    // set and reset within its life.
    testing_support::TestRuntime rt;
    float value = 0;
};

// A component whose properties are registered as plain functions, not as lambdas.
class Gauge : public Component {
  public:
    float level = 0;
    Vector3 offset;
    Quaternion turn = Quaternion::identity;
    int count = 0;
    Color32 tint;
};
// Getters take the component by reference and return the value; setters take the new value by
// const reference. TweenProperties::Register is given pointers to these pairs.
float Level(Gauge& g) {
    return g.level;
}
void SetLevel(Gauge& g, const float& v) {
    g.level = v;
}
Vector3 Offset(Gauge& g) {
    return g.offset;
}
void SetOffset(Gauge& g, const Vector3& v) {
    g.offset = v;
}
Quaternion Turn(Gauge& g) {
    return g.turn;
}
void SetTurn(Gauge& g, const Quaternion& q) {
    g.turn = q;
}
int Count(Gauge& g) {
    return g.count;
}
void SetCount(Gauge& g, const int& v) {
    g.count = v;
}
Color32 Tint(Gauge& g) {
    return g.tint;
}
void SetTint(Gauge& g, const Color32& c) {
    g.tint = c;
}

struct EaseCase {
    Ease ease;
    float at[3];  // at 0.2, 0.5 and 0.8
};

}  // namespace

TEST(EaseTest, ValuesAtFixedPointsMatchTheirFormulas) {
    // Values of the formulas, worked out independently in double precision.
    const EaseCase cases[] = {
        {Ease::Linear, {0.2f, 0.5f, 0.8f}},
        {Ease::InSine, {0.04894348f, 0.2928932f, 0.690983f}},
        {Ease::OutSine, {0.309017f, 0.7071068f, 0.9510565f}},
        {Ease::InOutSine, {0.0954915f, 0.5f, 0.9045085f}},
        {Ease::InQuad, {0.04f, 0.25f, 0.64f}},
        {Ease::OutQuad, {0.36f, 0.75f, 0.96f}},
        {Ease::InOutQuad, {0.08f, 0.5f, 0.92f}},
        {Ease::InCubic, {0.008f, 0.125f, 0.512f}},
        {Ease::OutCubic, {0.488f, 0.875f, 0.992f}},
        {Ease::InOutCubic, {0.032f, 0.5f, 0.968f}},
        {Ease::InQuart, {0.0016f, 0.0625f, 0.4096f}},
        {Ease::OutQuart, {0.5904f, 0.9375f, 0.9984f}},
        {Ease::InOutQuart, {0.0128f, 0.5f, 0.9872f}},
        {Ease::InQuint, {0.00032f, 0.03125f, 0.32768f}},
        {Ease::OutQuint, {0.67232f, 0.96875f, 0.99968f}},
        {Ease::InOutQuint, {0.00512f, 0.5f, 0.99488f}},
        {Ease::InExpo, {0.00390625f, 0.03125f, 0.25f}},
        {Ease::OutExpo, {0.75f, 0.96875f, 0.9960938f}},
        {Ease::InOutExpo, {0.0078125f, 0.5f, 0.9921875f}},
        {Ease::InCirc, {0.0202041f, 0.1339746f, 0.4f}},
        {Ease::OutCirc, {0.6f, 0.8660254f, 0.9797959f}},
        {Ease::InOutCirc, {0.04174243f, 0.5f, 0.9582576f}},
        {Ease::InBack, {-0.04645056f, -0.0876975f, 0.2941978f}},
        {Ease::OutBack, {0.7058022f, 1.087697f, 1.046451f}},
        {Ease::InOutBack, {-0.09255566f, 0.5f, 1.092556f}},
        {Ease::InElastic, {-0.001953125f, -0.015625f, -0.125f}},
        {Ease::OutElastic, {1.125f, 1.015625f, 1.001953f}},
        {Ease::InOutElastic, {-0.00390625f, 0.5f, 1.003906f}},
        {Ease::InBounce, {0.06f, 0.234375f, 0.6975f}},
        {Ease::OutBounce, {0.3025f, 0.765625f, 0.94f}},
        {Ease::InOutBounce, {0.11375f, 0.5f, 0.88625f}},
    };
    // Adding an ease without a row in the table stops the test here.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kEaseCount));
    // The rows can be checked by hand: at 0.2, InQuad is 0.2 * 0.2 = 0.04, OutQuad is 1 - 0.8 *
    // 0.8 = 0.36 and InOutQuad is 2 * 0.04 = 0.08.
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Back and elastic eases leave the range 0 to 1 on the way, but they too must start at 0
        // and land on 1.
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1);
        const float ts[] = {0.2f, 0.5f, 0.8f};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.at[i], 2e-6f) << "t=" << ts[i];
    }
}

TEST_F(TweenRunnerTest, RunsFromTheValueAtItsStartAndCompletesOnceOnTheEnd) {
    value = 2;
    int completions = 0;
    Tween* completed = nullptr;
    auto tween = FloatTween(4, 0.1f);
    tween->SetDelay(0.05f).OnComplete([&](Tween& t) {
        ++completions;
        completed = &t;
    });
    value = 3;  // read when the delay has passed, not when made
    rt.Frame(0.05f);
    // The first frame only uses up the delay, so the tween now stands at its start, which is 3 and
    // not the 2 from before.
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(tween->IsPlaying());
    rt.Frame(0.05f);
    // Half of its 0.1 s has run, so the value is half way from 3 to 4.
    EXPECT_FLOAT_EQ(value, 3.5f);
    rt.Frame(0.05f);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completed, tween.get());
    EXPECT_FALSE(tween->IsActive());
    // Frames after the end must neither repeat the callback nor bring the tween back.
    rt.Frames(3, 0.05f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, LoopsRestartOrGoBackAndForthOverFrames) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each 0.25 s frame of a 1 s tween from 0 to 1
    };
    // The end of a loop already belongs to the next one: with Restart the fourth frame shows 0,
    // not 1. Only the last loop stays on its end value.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0;
        int done = 0;
        auto tween = FloatTween(1, 1);
        tween->From(0).SetLoops(c.loops, c.type).OnComplete([&](Tween&) { ++done; });
        // The row with six values is stepped by 0.5 s. The step is picked by row length, so a new
        // row of six values would get it too.
        const float step = c.values.size() == 6 ? 0.5f : 0.25f;
        for (size_t i = 0; i < c.values.size(); ++i) {
            rt.Frame(step);
            EXPECT_FLOAT_EQ(value, c.values[i]) << "frame " << i;
            // Completion is reported after the last loop only, not at the end of each one.
            EXPECT_EQ(done, i + 1 == c.values.size() ? 1 : 0);
        }
    }
    // A frame longer than a loop passes whole loops; endless loops never complete.
    value = 0;
    auto endless = FloatTween(1, 1);
    endless->From(0).SetLoops(-1, LoopType::Restart);
    // 2.5 s over a 1 s loop is two whole loops and half of a third.
    rt.Frame(2.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(endless->CompletedLoops(), 2);
    EXPECT_TRUE(endless->IsActive());
    // With -1 loops it would never end by itself.
    endless->Kill();
}

TEST_F(TweenRunnerTest, KillStopsWithOrWithoutCompletion) {
    int done = 0;
    auto plain = FloatTween(10, 1);
    plain->From(0).OnComplete([&](Tween&) { ++done; });
    rt.Frame(0.5f);
    // A plain kill leaves the value where the last frame put it, here half way.
    plain->Kill();
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(plain->IsActive());

    auto completing = FloatTween(10, 1);
    completing->From(0).OnComplete([&](Tween&) { ++done; });
    rt.Frame(0.5f);
    // With true the tween first jumps to its end and calls OnComplete, then stops.
    completing->Kill(true);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(done, 1);
    // The tween has ended, so neither another kill nor Complete may call back again.
    completing->Kill(true);  // once only
    completing->Complete();
    EXPECT_EQ(done, 1);

    auto yoyo = FloatTween(10, 1);
    yoyo->From(0).SetLoops(2, LoopType::Yoyo).OnComplete([&](Tween&) { ++done; });
    rt.Frame(0.3f);
    yoyo->Complete();  // ends where the last loop ends: back at the start
    EXPECT_FLOAT_EQ(value, 0);
    // The counter is shared with the tween before, so 2 means one completion each.
    EXPECT_EQ(done, 2);
}

TEST_F(TweenRunnerTest, ANewTweenInTheSlotKillsTheOldOneWithoutCompletion) {
    SceneObject* go = SceneObject::Create("go");
    std::vector<std::string> log;
    auto first = FloatTween(1, 1);
    // A slot is a target together with a key, and it holds one running tween at a time.
    first->From(0).SetTarget(go).SetSlot("colour").OnComplete([&](Tween&) { log.push_back("first"); });
    rt.Frame(0.5f);
    auto second = FloatTween(0, 1);
    second->From(1).SetTarget(go).SetSlot("colour").OnComplete([&](Tween&) { log.push_back("second"); });
    // Taking the slot kills the old tween at once, without waiting for a tick.
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(TweenRunner::Current().InSlot(*go, "colour"), second.get());
    // Another key or another target is another slot.
    auto other = FloatTween(1, 1);
    other->SetTarget(go).SetSlot("scale");
    EXPECT_TRUE(second->IsActive());
    rt.Frames(2, 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    // A tween that completes gives its slot free.
    EXPECT_EQ(TweenRunner::Current().InSlot(*go, "colour"), nullptr);
}

TEST_F(TweenRunnerTest, ATweenWhoseTargetDiesIsKilledSilentlyWhileWatching) {
    SceneObject* go = SceneObject::Create("go");
    Transform* t = &go->GetTransform();
    int done = 0;
    auto tween = TweenRunner::Current().ToProperty<Vector3>(*t, "localPosition", Vector3(10, 0, 0), 1);
    // ToProperty returns null when the property has another type, as the end of this test shows,
    // so the pointer is checked before use.
    ASSERT_TRUE(tween);
    tween->OnComplete([&](Tween&) { ++done; });
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, TweenDefaults::Get().ease == Ease::Linear ? 5 : 0);
    // Capturing starts before the target dies, so a message from the watched kill would be seen.
    LogCapture logs;
    rt.DestroyNow(go);
    rt.Frame(0.5f);
    EXPECT_FALSE(tween->IsActive());
    tween->Complete();  // nothing to complete on a dead target
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(logs.Entries().empty());

    // Without watching the kill is logged as an error; the target is never touched.
    TweenDefaults::Get().watchTargets = false;
    SceneObject* other = SceneObject::Create("other");
    auto unwatched =
        TweenRunner::Current().ToProperty<Vector3>(other->GetTransform(), "localScale", Vector3(2, 2, 2), 1);
    // One frame runs first, so the tween is already under way when its target goes.
    rt.Frame(0.1f);
    rt.DestroyNow(other);
    rt.Frame(0.1f);
    EXPECT_FALSE(unwatched->IsActive());
    // The same capture is still running. One entry in all means that the watched kill logged
    // nothing and the unwatched one logged once.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].level, LogLevel::Error);

    // A property of another type is refused.
    EXPECT_EQ(TweenRunner::Current().ToProperty<float>(SceneObject::Create("x")->GetTransform(),
                                                       "localPosition", 1.0f, 1),
              nullptr);
}

TEST_F(TweenRunnerTest, ATweenMadeInsideACompletionStartsWithTheNextTick) {
    // Kept outside the callback so that the test can look at the tween made in there.
    std::shared_ptr<PropertyTween<float>> next;
    auto first = FloatTween(1, 0.1f);
    first->From(0).OnComplete([&](Tween&) {
        next = FloatTween(5, 0.1f);
        next->SetEase(Ease::Linear);
    });
    rt.Frame(0.1f);
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(value, 1);  // the new one has not run in the tick that made it
    EXPECT_FLOAT_EQ(next->Elapsed(), 0);
    rt.Frame(0.05f);
    // It read its start when it first ran, after the first tween had reached 1: half way from 1 to
    // 5 is 3.
    EXPECT_FLOAT_EQ(value, 3);
    rt.Frame(0.05f);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenRunnerTest, UnscaledTweensRunAtATimeScaleOfZero) {
    float scaled = 0, unscaled = 0;
    auto& runner = TweenRunner::Current();
    runner.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 1);
    // Unscaled tweens advance by real frame time, the others by time multiplied with the clock's
    // scale.
    runner.To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1, 1)->SetUnscaled();
    Clock::SetTimeScale(0);
    rt.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Clock::SetTimeScale(2);
    rt.Frame(0.25f);
    // At scale 2 the frame of 0.25 s counts as 0.5 s here, while the unscaled tween adds just 0.25
    // s to its 0.5.
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenRunnerTest, AFailingCallbackIsLoggedAndKillsThatTweenOnly) {
    LogCapture logs;
    float other = 0;
    auto failing = FloatTween(1, 1);
    // The exception must not leave the tick, or the tween behind this one would miss its update.
    failing->OnUpdate([](Tween&) { throw std::runtime_error("boom"); });
    auto fine =
        TweenRunner::Current().To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
    rt.Frame(0.5f);
    EXPECT_FALSE(failing->IsActive());
    EXPECT_TRUE(fine->IsActive());
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(other, 1);
    // Two frames have passed but there is one entry: the failing tween was not run again in the
    // second.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_NE(logs.Entries()[0].text.find("boom"), std::string::npos);
}

TEST_F(TweenRunnerTest, DelayedCallsRunOnceOnGameTimeUnlessTheirContextDied) {
    SceneObject* context = SceneObject::Create("context");
    int kept = 0, skipped = 0;
    auto& runner = TweenRunner::Current();
    runner.DelayedCall(0.3f, [&] { ++kept; });
    // The context ties the call to an object: once that is destroyed, the call is dropped instead
    // of run.
    runner.DelayedCall(
        0.3f, [&] { ++skipped; }, context);
    rt.Frame(0.2f);
    rt.DestroyNow(context);
    Clock::SetTimeScale(0);
    // At scale 0 this frame adds nothing, so the wait stays at 0.2 s of the 0.3 s.
    rt.Frame(0.2f);
    EXPECT_EQ(kept, 0);
    Clock::SetTimeScale(1);
    // Two more frames bring game time to 0.4 s, past the 0.3 s. The call runs in one of them and
    // not again.
    rt.Frames(2, 0.1f);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(skipped, 0);
    // The skipped call must leave the runner too, not wait there forever.
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, DefaultsApplyToNewTweens) {
    // Without Init the default is OutQuad, so the same call gives another ease before and after
    // it.
    TweenDefaults::Reset();
    EXPECT_EQ(FloatTween(1, 1)->GetEase(), Ease::OutQuad);
    TweenDefaults::Init();
    EXPECT_TRUE(TweenDefaults::Get().watchTargets);
    EXPECT_EQ(FloatTween(1, 1)->GetEase(), Ease::Linear);
    // KillAll returns how many it killed. Both tweens are still there although their pointers were
    // dropped above.
    EXPECT_EQ(TweenRunner::Current().KillAll(), 2);
}

TEST_F(TweenRunnerTest, UpdatesRunInOrderOfMakingAndAKillInACallbackTakesEffectAtOnce) {
    auto& runner = TweenRunner::Current();
    Transform& moved = SceneObject::Create("moved")->GetTransform();
    std::vector<std::string> order;
    std::shared_ptr<PropertyTween<float>> late;
    // Read by the first tween's callback to decide what it does in each of the two frames.
    int frame = 0;
    auto first = FloatTween(1, 1);
    auto second = runner.ToProperty<Vector3>(moved, "localPosition", Vector3(4, 0, 0), 1);
    float third = 0;
    auto last = runner.To<float>([&] { return third; }, [&](const float& v) { third = v; }, 1, 1);
    ASSERT_TRUE(second);
    first->OnUpdate([&](Tween&) {
        order.push_back("first");
        if (frame == 0) {
            // Adding to the runner while it ticks must not disturb the tick or let the new tween
            // join it.
            late = FloatTween(1, 1);  // made during the tick: runs from the next one
            late->OnUpdate([&](Tween&) { order.push_back("late"); });
        }
        // The kill has to be seen by the running tick, which has not reached second yet.
        if (frame == 1) second->Kill();  // second comes later in this very tick
    });
    second->OnUpdate([&](Tween&) { order.push_back("second"); });
    last->OnUpdate([&](Tween&) { order.push_back("last"); });

    rt.Frame(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "last"}));
    ASSERT_TRUE(late);
    EXPECT_FLOAT_EQ(late->Elapsed(), 0);
    // A quarter of the way to 4.
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 1);

    order.clear();
    frame = 1;
    rt.Frame(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last", "late"}));
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 1);  // not written in the frame of its kill
    EXPECT_FLOAT_EQ(third, 0.5f);
    // Its first tick was this second frame, so it is one frame behind the others.
    EXPECT_FLOAT_EQ(late->Elapsed(), 0.25f);
    EXPECT_FALSE(second->IsActive());
    // first, last and late remain.
    EXPECT_EQ(runner.ActiveCount(), 3u);
}

// The runner keeps what a tick reads apart from the tweens while it ticks them: what is set on a
// running tween still reaches its ticks, however the tweens before it leave.
TEST_F(TweenRunnerTest, ChangesToARunningTweenTakeEffectAsTweensBeforeItLeave) {
    auto& runner = TweenRunner::Current();
    Transform& moved = SceneObject::Create("moved")->GetTransform();
    float other = 0, waited = 0;
    auto brief = FloatTween(1, 0.25f);
    auto waiting = runner.To<float>([&] { return waited; }, [&](const float& v) { waited = v; }, 1, 1);
    // The long delay keeps it in the runner without ever writing its value, between brief and the
    // two tweens checked below.
    waiting->SetDelay(5);
    auto position = runner.ToProperty<Vector3>(moved, "localPosition", Vector3(4, 0, 0), 1);
    auto plain = runner.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
    ASSERT_TRUE(position);
    rt.Frame(0.25f);  // brief completes and leaves; the others move down
    EXPECT_FALSE(brief->IsActive());
    EXPECT_FLOAT_EQ(position->Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 1);

    // A sequence takes the waiting tween out from between the runner's ticks.
    auto sequence = std::make_shared<Sequence>();
    // Append moves the tween out of the runner. The sequence itself is never started, so from here
    // on nothing advances it.
    sequence->Append(waiting);
    EXPECT_TRUE(waiting->InSequence());
    int updates = 0;
    // From on a running tween replaces the start but keeps the elapsed time: at half way the value
    // is 2 + (4 - 2) * 0.5 = 3.
    position->From(Vector3(2, 0, 0));
    plain->SetEase(Ease::InQuad).OnUpdate([&](Tween&) { ++updates; });
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 3);  // from the new start, half way
    EXPECT_FLOAT_EQ(other, 0.25f);                // the new ease at 0.5
    // Factor is the eased progress, not the share of time: InQuad at 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(plain->Factor(), 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(waited, 0);
    EXPECT_FLOAT_EQ(waiting->Elapsed(), 0);

    plain->Kill();
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(plain->Factor(), 0.25f);  // as it was killed, read from the tween itself
    // The frame after the kill added no time to it, while position went on to 0.75 s.
    EXPECT_FLOAT_EQ(plain->Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(position->Elapsed(), 0.75f);
    // Only position is left: brief has completed, waiting belongs to the sequence and plain was
    // killed.
    EXPECT_EQ(runner.ActiveCount(), 1u);
}

// A callback may walk the runner's tweens while the tick under way has dropped some of them.
TEST_F(TweenRunnerTest, ACallbackMayKillAllAfterTheTickDroppedSome) {
    auto& runner = TweenRunner::Current();
    // Made first and just as short as ending, so it has completed and been dropped before ending
    // calls back in the same tick.
    auto brief = FloatTween(1, 0.1f);
    auto longer = FloatTween(1, 10);
    size_t active = 0;
    int killed = 0;
    auto ending = FloatTween(1, 0.1f);
    ending->OnComplete([&](Tween&) {
        // A tween still counts as active during its own OnComplete.
        active = runner.ActiveCount();
        // This also kills the tween whose callback is running, and the tick must get through that.
        killed = runner.KillAll();
    });
    rt.Frame(0.25f);
    EXPECT_EQ(active, 2u);  // longer and ending itself
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(longer->IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, APropertyRegisteredAsFunctionsMovesBetweenItsEnds) {
    // The name and both types make up the registration; ToProperty below asks for the same name
    // and value type.
    TweenProperties::Register<Gauge, float>("level", &Level, &SetLevel);
    TweenProperties::Register<Gauge, Vector3>("offset", &Offset, &SetOffset);
    TweenProperties::Register<Gauge, Quaternion>("turn", &Turn, &SetTurn);
    TweenProperties::Register<Gauge, int>("count", &Count, &SetCount);
    TweenProperties::Register<Gauge, Color32>("tint", &Tint, &SetTint);
    using Values = std::array<float, 4>;
    struct Case {
        const char* property;
        // Starts the tween over 1 s (its start read from the gauge unless it gives one).
        std::function<std::shared_ptr<Tween>(Gauge&)> start;
        // Gives the property as four floats, so that one loop can compare every type.
        std::function<Values(const Gauge&)> read;
        // Fields not given are zero in a std::array, so {4} matches a reader that fills only the
        // first.
        Values half, end;
    };
    // The half values follow from the ends: level from 2 to 6 gives 4, count from 0 to 5 gives 2.5
    // and is stored as 3, and red from 0 to 255 gives 127.5 and is stored as 128.
    auto& runner = TweenRunner::Current();
    // A quaternion holds the sine and cosine of half the angle: 45 degrees is pi/4, hence pi/8.
    const float s = std::sin(3.14159265f / 8), c = std::cos(3.14159265f / 8);  // 45 degrees about z
    const Case cases[] = {
        {"level (start read)",
         [&](Gauge& g) {
             // Set before the tween first runs, because it has no From and reads its start from
             // here.
             g.level = 2;
             return runner.ToProperty<float>(g, "level", 6.0f, 1);
         },
         [](const Gauge& g) { return Values{g.level}; },
         {4},
         {6}},
        {"offset",
         [&](Gauge& g) {
             auto t = runner.ToProperty<Vector3>(g, "offset", Vector3(2, 4, -6), 1);
             t->From(Vector3(0, 0, 0));
             return t;
         },
         [](const Gauge& g) {
             return Values{g.offset.x, g.offset.y, g.offset.z};
         },
         {1, 2, -3},
         {2, 4, -6}},
        {"turn (spherical)",
         [&](Gauge& g) { return runner.ToProperty<Quaternion>(g, "turn", Quaternion::Euler(0, 0, 90), 1); },
         [](const Gauge& g) {
             // q and -q are the same rotation, so comparing the fields also fixes the sign.
             return Values{g.turn.x, g.turn.y, g.turn.z, g.turn.w};
         },
         {0, 0, s, c},
         {0, 0, std::sin(3.14159265f / 4), std::cos(3.14159265f / 4)}},
        {"count (rounded)",
         [&](Gauge& g) { return runner.ToProperty<int>(g, "count", 5, 1); },
         [](const Gauge& g) { return Values{static_cast<float>(g.count)}; },
         {3},
         {5}},
        {"tint (bytes)",
         [&](Gauge& g) {
             auto t = runner.ToProperty<Color32>(g, "tint", Color32(255, 100, 0, 255), 1);
             t->From(Color32(0, 0, 0, 255));
             return t;
         },
         [](const Gauge& g) {
             return Values{float(g.tint.r), float(g.tint.g), float(g.tint.b), float(g.tint.a)};
         },
         {128, 50, 0, 255},
         {255, 100, 0, 255}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.property);
        // Each case gets a new gauge, so no property carries over from the one before.
        Gauge& gauge = *SceneObject::Create("gauge")->Add<Gauge>();
        auto tween = k.start(gauge);
        ASSERT_TRUE(tween);
        tween->SetEase(Ease::Linear);
        rt.Frame(0.5f);
        Values got = k.read(gauge);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], k.half[i], 1e-5f) << "half, " << i;
        rt.Frame(0.5f);
        got = k.read(gauge);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], k.end[i], 1e-5f) << "end, " << i;
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenRunnerTest, APropertyTweenWatchingAnotherTargetStillWritesItsOwnObject) {
    Transform& moved = SceneObject::Create("moved")->GetTransform();
    SceneObject* watched = SceneObject::Create("watched");
    auto tween = TweenRunner::Current().ToProperty<Vector3>(moved, "localPosition", Vector3(4, 0, 0), 1);
    ASSERT_TRUE(tween);
    // Changes only whose life the tween follows; the object it writes to remains the one given to
    // ToProperty.
    tween->SetTarget(watched);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(watched->GetTransform().LocalPosition().x, 0);
    // moved is still alive, but the watched object decides.
    rt.DestroyNow(watched);
    rt.Frame(0.25f);
    EXPECT_FALSE(tween->IsActive());
    // The kill came before the write: another step would have brought it to 2.
    EXPECT_FLOAT_EQ(moved.LocalPosition().x, 1);
}
