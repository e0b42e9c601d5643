#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/cutscene/CmtActorCommands.h"
#include "battle/cutscene/CmtCameraCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "device/timers/FrameActionModule.h"
#include "engine/math/Random.h"
#include "shell/LuaHelper.h"

namespace {

using Strings = std::vector<std::string>;

FrameActionModule& Module() {
    return dynamic_cast<FrameActionModule&>(
        ClientFramework::LuaHelper::GetGameManager()->GetGameModule("TimelineModule"));
}

class TimelineTest : public CutsceneFixture {};

TEST(CutsceneFrames, TimesBecomeFramesRoundedHalvesToEven) {
    const std::pair<float, int32_t> cases[] = {{0.25f, 8},  {0.5f, 15}, {0.75f, 22},
                                               {1.25f, 38}, {1.0f, 30}, {0, 0}};
    for (auto [seconds, frame] : cases)
        EXPECT_EQ(CutsceneFrameOf(seconds, 30), frame) << seconds;
}

// A time whose frame no 32-bit number holds, or no number, is the end of the range on its side.
TEST(CutsceneFrames, TimesBeyondTheFrameRangeAreTheEndOfTheRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        int32_t frame;
        bool fits;
    };
    // Around 2^31: 71582784 s is frame 2147483520; the next float up gives 2^31, which no 32-bit
    // frame holds, and its negative -2^31, which one does.
    const Case cases[] = {{1e10f, kMax, false},         {-1e10f, kMin, false},
                          {inf, kMax, false},           {-inf, kMin, false},
                          {std::nanf(""), kMax, false}, {71582784.0f, 2147483520, true},
                          {71582792.0f, kMax, false},   {-71582792.0f, kMin, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CutsceneFrameOf(c.seconds, 30), c.frame) << c.seconds;
        EXPECT_EQ(CutsceneFrameFits(c.seconds, 30), c.fits) << c.seconds;
    }
}

// A command that ends beyond every frame plays until its timeline stops; one that starts there never
// plays; both are logged when the run starts.
TEST_F(TimelineTest, CommandTimesBeyondTheFramesAreLoggedAndNeverReached) {
    AddCommand("Long", 0, 1e10f);
    AddCommand("Late", 1e10f, 2e10f);
    timeline->Length = 10;
    Start();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the End of Long (1E+10 s at 30 frames a second)"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the Start of Late"));
    RenderFrames(30);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(log, (Strings{"Long.Init@0", "Late.Init@0", "Long.Play@0", "Long.Stop@10"}));
}

// 30 timeline frames a second under 60 rendered ones; a long rendered frame catches up 4 ticks.
TEST_F(TimelineTest, CommandsRunOnTheirFramesAtThirtyFramesUnderSixtyRenderedWithCatchUp) {
    AddCommand("A", 0, 0.5f);
    AddCommand("B", 0.5f, 1.0f);
    AddCommand("C", 0.25f, 0.25f);  // never plays, stopped when its frame passes
    int completed = 0;
    timeline->CompleteCallFunc = [&] {
        ++completed;
        EXPECT_EQ(releases, 1);  // back in its pool before the callback
    };
    Start();  // frame 0 at once
    EXPECT_EQ(log, (Strings{"A.Init@0", "B.Init@0", "C.Init@0", "A.Play@0"}));
    EXPECT_EQ(timeline->GetCurrentFrame(), 1);

    RenderFrames(14);  // 7 ticks: frames 1 to 7
    EXPECT_EQ(timeline->GetCurrentFrame(), 8);
    RenderFrames(1);
    RenderFrames(1);  // frame 8
    EXPECT_EQ(timeline->GetCurrentFrame(), 9);
    EXPECT_EQ(log.back(), "C.Stop@8");

    RenderFrames(8);  // frames 9 to 12
    // One rendered frame as long as eight steps: four timeline frames in it (13 to 16).
    runtime.Frame(8 * kTick + 1e-5f);
    EXPECT_EQ(timeline->GetCurrentFrame(), 17);
    EXPECT_EQ(Strings(log.end() - 2, log.end()), (Strings{"A.Stop@15", "B.Play@15"}));

    RenderFrames(26);  // frames 17 to 29
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_EQ(completed, 0);
    RenderFrames(2);  // frame 30: B's end, then the timeline's
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(log.back(), "B.Stop@30");
    EXPECT_EQ(timeline->GetCurrentFrame(), 30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(instance->ActiveSelf());

    const size_t before = log.size();
    RenderFrames(10);
    timeline->Stop();
    timeline->UpdateFrame();
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(TimelineTest, DeferredStartWaitsForTheFirstTick) {
    AddCommand("A", 0, 0.1f);
    Start(PlayTimeLineMode::DEFERRED);
    EXPECT_EQ(log, (Strings{"A.Init@0"}));
    RenderFrames(2);
    EXPECT_EQ(log.back(), "A.Play@0");
}

TEST_F(TimelineTest, LoopRepeatsItsRangeUntilStopLoopThenRunsToTheEnd) {
    timeline->IsLoop = true;
    timeline->LoopStart = 10;
    timeline->LoopEnd = 20;
    RecordingCmt* inside = AddCommand("In", 0.4f, 0.5f);  // frames 12 to 15
    (void)inside;
    int rounds = 0;
    timeline->RoundCallFunc = [&] { ++rounds; };
    Start();
    RenderFrames(2 * 20);  // frames 1 to 20
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(timeline->GetCurrentFrame(), 10);
    RenderFrames(2 * 22);  // two more cycles
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "In.Play@12"), 3);
    timeline->StopLoop();
    EXPECT_TRUE(timeline->IsStopLoop());
    RenderFrames(2 * 21);  // frames 10 to 30
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(releases, 1);
}

TEST_F(TimelineTest, BattlePauseHoldsTheFrameAndReachesOnlyPlayingCommands) {
    AddCommand("A", 0, 0.5f);
    AddCommand("Later", 0.8f, 0.9f);
    Start();
    RenderFrames(4);
    const int32_t frame = timeline->GetCurrentFrame();
    ZarvoBattleEngine::Pause(true);
    ZarvoBattleEngine::Pause(true);
    RenderFrames(20);
    EXPECT_EQ(timeline->GetCurrentFrame(), frame);
    ZarvoBattleEngine::Pause(false);
    RenderFrames(2);
    EXPECT_EQ(timeline->GetCurrentFrame(), frame + 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Pause@" + std::to_string(frame)), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Resume@" + std::to_string(frame)), 1);
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("Later.", 0) == 0 && line.find("Pause") != std::string::npos, false) << line;

    // A timeline that does not take the battle's pause runs on through it.
    timeline->Stop();
    log.clear();
    instance->SetActive(true);
    timeline->IsCanPause = false;
    Start();
    ZarvoBattleEngine::Pause(true);
    RenderFrames(4);
    EXPECT_EQ(timeline->GetCurrentFrame(), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Pause@1"), 0);
    ZarvoBattleEngine::Pause(false);
}

TEST_F(TimelineTest, AFailingCommandRepeatsItsFrameWithoutReplayingTheOthers) {
    AddCommand("A", 0.1f, 1.0f);  // frame 3
    RecordingCmt* bad = AddCommand("Bad", 0.1f, 1.0f);
    bad->throwOnPlays = 1;
    Start();
    RenderFrames(6);  // frames 1 to 3: frame 3 fails after A played
    EXPECT_TRUE(logs.Contains("[CmtTimeLineCtrl]Skill_Test error"));
    EXPECT_TRUE(logs.Contains("Bad cannot play"));
    EXPECT_EQ(timeline->GetCurrentFrame(), 3);
    RenderFrames(2);  // frame 3 again
    EXPECT_EQ(timeline->GetCurrentFrame(), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Play@3"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bad.Play@3"), 1);
}

TEST_F(TimelineTest, ExplicitAndStopAllStopsReachPlayingCommandsWithTheirForce) {
    AddCommand("A", 0, 1.0f);
    AddCommand("Later", 0.9f, 1.0f);
    Start();
    EXPECT_EQ(ZarvoBattleEngine::StopAllHandlerCount(), 1u);
    EXPECT_EQ(ZarvoBattleEngine::PauseHandlerCount(), 1u);
    timeline->Stop(true);
    EXPECT_EQ(log.back(), "A.Stop!@1");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Later.Stop!@1"), 0);
    EXPECT_EQ(ZarvoBattleEngine::StopAllHandlerCount(), 0u);
    EXPECT_EQ(ZarvoBattleEngine::PauseHandlerCount(), 0u);

    instance->SetActive(true);
    Start();
    ZarvoBattleEngine::StopAllTimeLine();
    EXPECT_EQ(log.back(), "A.Stop@1");
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(releases, 2);
}

TEST_F(TimelineTest, HiddenLoopingStartBeginsAtLoopStartAndHidesWhatPlaysThere) {
    timeline->IsLoop = true;
    timeline->LoopStart = 10;
    timeline->LoopEnd = 20;
    AddCommand("AtStart", 0.3f, 0.6f);  // frames 9 to 18
    AddCommand("Later", 0.5f, 0.6f);    // frame 15
    Start(PlayTimeLineMode::IMMEDIATE, true);
    EXPECT_EQ(Strings(log.begin() + 2, log.end()), (Strings{"AtStart.Play@10", "AtStart.Hide@11"}));
    RenderFrames(10);
    EXPECT_EQ(log.back(), "Later.Play@15");
}

TEST_F(TimelineTest, TheFrameStepIsRegisteredWhileEnabledAndLengthZeroStopsInsideInitialize) {
    const size_t base = Module().FrameActionCount();
    EXPECT_EQ(base, 1u);
    instance->SetActive(false);
    RenderFrames(2);
    EXPECT_EQ(Module().FrameActionCount(), 0u);
    instance->SetActive(true);
    EXPECT_EQ(Module().FrameActionCount(), 1u);

    // Stopped inside Initialize, before its creator could set the release: the pool's report.
    engine::SceneObject* fresh = engine::SceneObject::Create("Fresh");
    auto* t = fresh->Add<ZarvoCmtTimeLineCtrl>();
    t->Length = 0;
    int completed = 0;
    t->CompleteCallFunc = [&] { ++completed; };
    t->Initialize(owner, nullptr, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logs.Contains("m_kReleaseFunc == null"));
}

TEST_F(TimelineTest, RandomCameraModeIsMostlySkippedAndListsAndPersistTimeFollowTheTemplate) {
    engine::Random::InitState(7);
    AddCommand("fx", 0, 0.1f);
    AddCommand("A", 0, 0.1f);
    AddCommand("fx", 0, 0.1f);
    EXPECT_EQ(timeline->GetTimelineSubPrefabList(), (Strings{"fx_spark", "fx_spark"}));
    timeline->Length = 45;
    EXPECT_FLOAT_EQ(timeline->PersistTime(), 1.5f);
    timeline->Length = 100;
    int skipped = 0;
    for (int i = 0; i < 990; ++i) {
        instance->SetActive(true);
        timeline->Initialize(owner, target, PlayTimeLineMode::DEFERRED, false, CameraAnimMode::RANDOM);
        skipped += timeline->CameraMode() == CameraAnimMode::SKIP;
        timeline->Stop();
    }
    EXPECT_NEAR(skipped, 790, 50);
}

TEST_F(TimelineTest, CommandsWithoutAnOwnerActorLogAndTheRunGoesOn) {
    RecordingCmt* a = AddCommand("A", 0, 0.5f);
    Start();
    EXPECT_NE(a->TargetCtrl(), nullptr);
    timeline->Stop();
    instance->SetActive(true);
    timeline->Initialize(nullptr, nullptr, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
    EXPECT_EQ(a->OwnerCtrl(), nullptr);
    EXPECT_EQ(a->TargetCtrl(), nullptr);  // not the last run's
    EXPECT_TRUE(logs.Contains("[CmtAnimation.Play]no OwnerActor on CmtTimeLineCtrl"));
    EXPECT_EQ(log.back(), "A.Play@0");
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    timeline->Stop();
    instance->SetActive(true);
    timeline->Initialize(bare, nullptr, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
    EXPECT_TRUE(logs.Contains("[CmtAnimation.Play]no ActorCtrl on OwnerActor"));
}

// Commands that fail when hidden or resumed (here: without the owner they act on) are logged; the
// start and the battle's pause go on to the other commands, and the resumed timeline runs on.
TEST_F(TimelineTest, ACommandFailingToHideOrResumeIsLoggedAndTheOthersAreStillTold) {
    AddCommand("A", 0, 1);
    AddCommand<CmtPauseAnimation>("Freeze", 0, 1);
    AddCommand("B", 0, 1);
    AddCommand<CmtCameraFollow>("Follow", 0, 1);
    // Frame 0 fails at the freeze, after A played: the rest wait for the frame's next tries.
    EXPECT_NO_THROW(
        timeline->Initialize(nullptr, target, PlayTimeLineMode::IMMEDIATE, true, CameraAnimMode::PLAY));
    EXPECT_EQ(log.back(), "A.Hide@0");
    EXPECT_TRUE(logs.Contains("[CmtPauseAnimation]no owner actor"));
    RenderFrames(4);
    EXPECT_EQ(timeline->GetCurrentFrame(), 1);
    ZarvoBattleEngine::Pause(true);
    EXPECT_TRUE(timeline->IsPaused());
    logs.Clear();
    EXPECT_NO_THROW(ZarvoBattleEngine::Pause(false));
    EXPECT_EQ(Strings(log.end() - 2, log.end()), (Strings{"A.Resume@1", "B.Resume@1"}));
    EXPECT_TRUE(logs.Contains("[CmtCameraFollow]no owner actor"));
    EXPECT_FALSE(timeline->IsPaused());
    RenderFrames(2);
    EXPECT_EQ(timeline->GetCurrentFrame(), 2);
}

TEST_F(TimelineTest, DestroyedWhileRunningLogsAndLeavesNoHandlerBehind) {
    AddCommand("A", 0, 0.5f);
    Start();
    Start();  // started again without a stop: still one registration
    EXPECT_EQ(ZarvoBattleEngine::PauseHandlerCount(), 1u);
    runtime.DestroyNow(instance);
    EXPECT_TRUE(logs.Contains("[TimelineCtrl] Destroy Skill_Test bypass Release!!!"));
    EXPECT_EQ(ZarvoBattleEngine::PauseHandlerCount(), 0u);
    ZarvoBattleEngine::StopAllTimeLine();  // reaches nothing freed
    RenderFrames(4);
}

}  // namespace
