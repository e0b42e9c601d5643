/*
 * Runs sequences of tweens over plain floats and checks where each member stands at chosen times.
 * A sequence is started on the runner first and filled before the first tick; from then on it
 * drives its members, and the runner ticks only the sequence. The tests call Tick directly, so the
 * seconds they pass are the sequence's own time. The last test checks the blending of integers,
 * colours and rectangles without a runner.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Init makes linear the default ease; the values expected half way through a tween depend
        // on that.
        TweenDefaults::Init();
    }
    void TearDown() override { TweenDefaults::Reset(); }

    // The callbacks keep a reference to the float, so it must outlive the tween.
    std::shared_ptr<PropertyTween<float>> Tween(float& value, float to, float duration) {
        return runner().To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to,
                                  duration);
    }
    std::shared_ptr<Sequence> NewSequence() {
        auto s = std::make_shared<Sequence>();
        runner().Start(s);
        return s;
    }
    TweenRunner& runner() { return TweenRunner::Current(); }

    testing_support::TestRuntime rt;
    float a = 0;
    float b = 0;
    float c = 0;
};

}  // namespace

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherAndJoinedOnesWithTheLast) {
    auto s = NewSequence();
    std::vector<std::string> completed;
    auto ta = Tween(a, 10, 1);
    ta->OnComplete([&](engine::Tween&) { completed.push_back("a"); });
    auto tb = Tween(b, 20, 2);
    tb->OnComplete([&](engine::Tween&) { completed.push_back("b"); });
    // Join starts c together with b, the last one appended: a runs from 0 to 1 s, b from 1 to 3 s
    // and c from 1 to 2 s.
    s->Append(ta).Append(tb).Join(Tween(c, 4, 1));
    s->OnComplete([&](engine::Tween&) { completed.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s->Duration(), 3);
    EXPECT_EQ(s->Count(), 3u);
    EXPECT_TRUE(ta->InSequence());

    runner().Tick(0.5f, 0.5f);  // the sequence is half a second in; only a runs
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    runner().Tick(1.0f, 1.0f);  // 1.5 s: a done, b and c half a second in
    EXPECT_FLOAT_EQ(a, 10);
    // b is 0.5 s into its 2 s, so a quarter of 20.
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_FLOAT_EQ(c, 2);
    EXPECT_EQ(completed, std::vector<std::string>{"a"});
    // This goes to 3.5 s, past the end: values stop at their targets, and b reports its completion
    // before the sequence does.
    runner().Tick(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(b, 20);
    EXPECT_FLOAT_EQ(c, 4);
    EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(runner().ActiveCount(), 0u) << "members are not ticked by the runner on their own";
}

TEST_F(SequenceTest, IntervalsInsertsAndDelaysPlaceTweensOnTheTimeLine) {
    auto s = NewSequence();
    auto delayed = Tween(b, 8, 1);
    delayed->SetDelay(1);
    // Insert leaves the appended part alone. The delayed tween is placed at 0.5 s, waits 1 s and
    // runs 1 s, so it ends at 2.5 s and sets the duration.
    s->AppendInterval(1).Append(Tween(a, 2, 1)).Insert(0.5f, delayed);
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    runner().Tick(1.0f, 1.0f);
    EXPECT_NEAR(a, 0, 1e-5f) << "the interval comes first";
    EXPECT_FLOAT_EQ(b, 0) << "the inserted tween still waits for its delay";
    runner().Tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_FLOAT_EQ(b, 4);
}

TEST_F(SequenceTest, AYoyoSequenceBringsItsMembersBackAndSecondPlacementsAreRefused) {
    auto s = NewSequence();
    auto ta = Tween(a, 10, 1);
    // Two yoyo loops take 2 s: out to 10 in the first, back to 0 in the second.
    s->Append(ta).SetLoops(2, LoopType::Yoyo);
    auto other = NewSequence();
    other->Append(ta);  // already placed
    EXPECT_EQ(other->Count(), 0u);
    runner().Tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 10);
    runner().Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    runner().Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    s->Append(Tween(c, 1, 1));  // ended: refused
    EXPECT_EQ(s->Count(), 1u);
}

TEST(TweenInterpolateTest, WholeNumbersRoundAndByteColoursStayBytes) {
    // 2.6 becomes 3 and -2.6 becomes -3, where plain truncation would give 2 and -2.
    EXPECT_EQ(TweenInterpolate(0, 10, 0.26f), 3);
    EXPECT_EQ(TweenInterpolate(0, -10, 0.26f), -3);
    EXPECT_EQ(TweenInterpolate(Color32(0, 0, 0, 255), Color32(255, 100, 0, 255), 0.5f),
              Color32(128, 50, 0, 255));
    // At 1.5 each channel would be 382.5, which does not fit a byte.
    EXPECT_EQ(TweenInterpolate(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 1.5f),
              Color32(255, 255, 255, 255))
        << "an overshooting ease is clamped to bytes";
    const Rect r = TweenInterpolate(Rect(0, 0, 10, 10), Rect(10, 20, 30, 40), 0.5f);
    EXPECT_EQ(r, Rect(5, 10, 20, 25));
}
