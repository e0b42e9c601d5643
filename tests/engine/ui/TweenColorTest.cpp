/*
 * Plays colour tweens on an Image and reads its alpha after frames of a fixed length. Each test
 * gets a new Image from the fixture. The first test sweeps durations and time scales through one
 * table, the second starts a tween again before it has ended.
 */
#include "engine/ui/TweenColor.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/world/Clock.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class TweenColorTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        image = MakeRect("Black").Owner().Add<Image>();
    }
    void TearDown() override {
        // The table test leaves the scale at 0 after its last case, so 1 is set again while the
        // fixture is still up.
        Clock::SetTimeScale(1);
        UiFixture::TearDown();
    }
    Image* image = nullptr;
};

// Alpha after each 0.1 s frame of a 0 -> 1 tween, at a time scale.
TEST_F(TweenColorTest, RunsOverScaledTimeAndFinishesOnce) {
    struct Case {
        float duration;
        float scale;
        std::vector<float> alphas;
    } cases[] = {
        {0.4f, 1, {0.25f, 0.5f, 0.75f, 1, 1}},
        {0.4f, 2, {0.5f, 1, 1}},
        {0, 1, {1, 1}},
        {0.4f, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        Clock::SetTimeScale(c.scale);
        int finished = 0;
        TweenColor* tween = TweenColor::Begin(image->Owner(), Color(0, 0, 0, 0), Color(0, 0, 0, 1), c.duration);
        ASSERT_NE(tween, nullptr);
        tween->onFinished = [&] { ++finished; };
        EXPECT_FLOAT_EQ(image->GetColor().a, 0) << "starts from its start colour";
        // At scale 2 a 0.1 s frame counts as 0.2 s, half of 0.4 s, so alpha goes 0.5, 1; the frame
        // after the end would show a second finish.
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            rt.Frame(0.1f);
            EXPECT_NEAR(image->GetColor().a, c.alphas[i], 1e-5) << c.duration << " x" << c.scale << " frame " << i;
        }
        EXPECT_EQ(finished, c.scale > 0 ? 1 : 0) << c.duration << " x" << c.scale;
        EXPECT_EQ(tween->IsPlaying(), c.scale == 0);
    }
}

TEST_F(TweenColorTest, StartingAgainRestartsTheOneTweenFromItsStartColour) {
    TweenColor* first = TweenColor::Begin(image->Owner(), Color(0, 0, 0, 1), Color(0, 0, 0, 0), 0.4f);
    int finished = 0;
    first->onFinished = [&] { ++finished; };
    rt.Frames(3, 0.1f);
    EXPECT_NEAR(image->GetColor().a, 0.25f, 1e-5);
    TweenColor* again = TweenColor::Begin(image->Owner(), Color(0, 0, 0, 1), Color(0, 0, 0, 0), 0.4f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(image->Owner().GetAll<TweenColor>().size(), 1u);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    // By the end of these, six frames have run, 0.6 s in all and past the first start's 0.4 s, so
    // only a restarted tween is still unfinished.
    rt.Frames(3, 0.1f);
    EXPECT_EQ(finished, 0) << "the restart moved the end";
    rt.Frame(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
}

}  // namespace
