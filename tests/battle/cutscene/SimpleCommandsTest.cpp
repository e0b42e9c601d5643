#include <gtest/gtest.h>

#include <limits>

#include "battle/audio/AudioManager.h"
#include "battle/cutscene/CmtAudio.h"
#include "battle/cutscene/CmtTimeScale.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/framework/ManagerFacade.h"

namespace {

class SimpleCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
        ASSERT_NE(audio, nullptr);
    }
    static std::shared_ptr<engine::AudioClip> Clip(float length) {
        return std::make_shared<engine::AudioClip>("se/skill", length, 1, 44100);
    }
    AudioManager* audio = nullptr;
};

// The ramps of the worked example: 0.6 at 0.25 s, 0.2 at 1.0 s, 0.6 at 1.75 s, the base after.
TEST_F(SimpleCommandsTest, TimeScaleRampsDownHoldsAndRampsBackThenStopRestoresTheBase) {
    auto* slow = AddCommand<CmtTimeScale>("Slow", 0, 2);
    slow->TimeScaleRate = 0.2f;
    slow->FirstTime = 0.5f;
    slow->ThirdTime = 0.5f;
    timeline->Length = 300;
    Start();
    // The ramp reads the time it has run before each frame; follow it frame by frame.
    float elapsed = 0;
    const float dt = 0.05f;
    auto expected = [](float t) {
        if (t <= 0.5f) return 1 + (0.2f - 1) * (t / 0.5f);
        if (t < 1.5f) return 0.2f;
        return 0.2f + (1 - 0.2f) * std::min((t - 1.5f) / 0.5f, 1.0f);
    };
    while (slow->IsPlaying() && elapsed < 1.9f) {
        const float before = elapsed;
        runtime.Frame(dt);
        elapsed += engine::Clock::Delta();
        if (std::abs(before - 0.5f) > 0.01f && std::abs(before - 1.5f) > 0.01f) {
            EXPECT_NEAR(engine::Clock::TimeScale(), expected(before), 1e-4f) << before;
        }
    }
    ZarvoBattleEngine::Pause(true);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);
    ZarvoBattleEngine::Pause(false);
    EXPECT_NE(engine::Clock::TimeScale(), 1);
    timeline->Stop();
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), ClientFramework::GameManager::timeScale);
}

TEST_F(SimpleCommandsTest, TimeScaleWithoutARampLeavesTheFirstFrameAndPauseRunsAtNormalSpeed) {
    auto* slow = AddCommand<CmtTimeScale>("Slow", 0, 5);
    slow->TimeScaleRate = 0.2f;
    timeline->Length = 300;
    Start();
    runtime.Frame(0.02f);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);  // t = 0: neither rule holds
    runtime.Frame(0.02f);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 0.2f);
    ZarvoBattleEngine::Pause(true);
    ZarvoBattleEngine::Pause(true);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);
    ZarvoBattleEngine::Pause(false);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 0.2f);
}

// A rate that gives no scale the clock runs at (beyond 100, none, or 0, which would stop the
// timeline that ends the command) is logged once and leaves the game at its speed; the cut-scene
// runs to its end.
TEST_F(SimpleCommandsTest, TimeScaleRatesTheClockCannotRunAtLeaveTheScaleAlone) {
    // 1e39 read into a float is infinity.
    for (float rate : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                       101.0f, 0.0f, -2.0f}) {
        SCOPED_TRACE(rate);
        logs.Clear();
        auto* slow = AddCommand<CmtTimeScale>("Slow", 0, 0.5f);
        slow->TimeScaleRate = rate;
        slow->FirstTime = 0.1f;
        timeline->SetTimeLines({slow});
        timeline->Length = 20;
        int completed = 0;
        timeline->CompleteCallFunc = [&] { ++completed; };
        Start();
        for (int i = 0; i < 100 && completed == 0; ++i) {
            runtime.Frame(kTick);
            EXPECT_EQ(engine::Clock::TimeScale(), 1);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[CmtTimeScale] Slow: TimeScaleRate"));
        runtime.DestroyNow(&slow->Owner());
        instance->SetActive(true);
    }
}

TEST_F(SimpleCommandsTest, AudioOneShotOutlivesItsCommandLoopEndsWithItAndForceCutsIt) {
    auto* once = AddCommand<CmtAudio>("Once", 0, 0.1f);
    once->Audio = Clip(5);
    once->PosType = AudioPosType::TARGET;
    auto* loop = AddCommand<CmtAudio>("Loop", 0, 0.2f);
    loop->Audio = Clip(1);
    loop->IsLoop = true;
    loop->TimeScaleState = AudioTimeScaleState::FOLLOW;
    engine::Clock::SetTimeScale(0.5f);
    Start();
    engine::AudioSource* oneShot = once->Source();
    engine::AudioSource* looping = loop->Source();
    ASSERT_NE(oneShot, nullptr);
    ASSERT_NE(looping, nullptr);
    EXPECT_FLOAT_EQ(looping->Pitch(), 0.5f);
    EXPECT_FLOAT_EQ(oneShot->Pitch(), 1);
    EXPECT_EQ(oneShot->GetTransform().Position().x, 4);  // at the target

    ZarvoBattleEngine::Pause(true);
    EXPECT_TRUE(looping->IsPaused());
    ZarvoBattleEngine::Pause(false);
    EXPECT_FALSE(looping->IsPaused());

    engine::Clock::SetTimeScale(1);
    RenderFrames(2 * 3);  // frame 3: the one-shot's end
    EXPECT_EQ(once->Source(), nullptr);
    EXPECT_TRUE(oneShot->IsPlaying());
    RenderFrames(2 * 3);  // frame 6: the loop's end
    EXPECT_FALSE(looping->IsPlaying());

    // The next run stopped at once with force cuts the one-shot too.
    timeline->Stop();
    instance->SetActive(true);
    Start();
    oneShot = once->Source();
    ASSERT_NE(oneShot, nullptr);
    timeline->Stop(true);
    EXPECT_FALSE(oneShot->IsPlaying());
}

// A one-shot that ended gives its source back to the manager; the next sound there is not the
// command's to cut.
TEST_F(SimpleCommandsTest, AForcedStopLeavesASoundThatTookOverTheSourceAlone) {
    auto* once = AddCommand<CmtAudio>("Once", 0, 5);
    once->Audio = Clip(0.5f);
    timeline->Length = 300;
    Start();
    engine::AudioSource* source = once->Source();
    ASSERT_NE(source, nullptr);
    runtime.Frames(60, 0.02f);  // the clip has ended and its source is free again
    EXPECT_FALSE(source->IsPlaying());
    engine::AudioSource* other = audio->Play(SoundType::SKILL, Clip(10), {0, 0, 0}, false, nullptr);
    ASSERT_EQ(other, source);
    timeline->Stop(true);
    EXPECT_TRUE(other->IsPlaying());
}

// Stopped mid-way, a timeline undoes what its commands made: the time scale, a looping sound, its
// handlers, its frame step; it is back in its pool and its callback ran once.
TEST_F(SimpleCommandsTest, ATimelineStoppedMidWayReleasesWhatItMade) {
    auto* slow = AddCommand<CmtTimeScale>("Slow", 0, 2);
    slow->TimeScaleRate = 0.5f;
    auto* loop = AddCommand<CmtAudio>("Loop", 0, 2);
    loop->Audio = Clip(1);
    loop->IsLoop = true;
    RecordingCmt* rec = AddCommand("Rec", 0.1f, 2);
    timeline->Length = 90;
    timeline->CtrlBgmVolume = true;
    int completed = 0;
    timeline->CompleteCallFunc = [&] { ++completed; };
    Start();
    RenderFrames(20);
    ASSERT_TRUE(rec->IsPlaying());
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 0.5f);
    engine::AudioSource* looping = loop->Source();
    ASSERT_NE(looping, nullptr);
    const size_t playing = audio->PlayingCount();

    ZarvoBattleEngine::StopAllTimeLine();
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_LT(audio->PlayingCount(), playing);
    EXPECT_FALSE(slow->IsPlaying());
    EXPECT_FALSE(rec->IsPlaying());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ZarvoBattleEngine::PauseHandlerCount(), 0u);
    EXPECT_EQ(ZarvoBattleEngine::StopAllHandlerCount(), 0u);
    const int32_t frame = timeline->GetCurrentFrame();
    RenderFrames(20);
    EXPECT_EQ(timeline->GetCurrentFrame(), frame);
    timeline->Stop();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
