/*
 * Follows an actor from its spawn out of a pool through hiding, hurt, pause and death to its
 * return and reuse, and drives it through the ports of the walkable scenes. The fixture supplies
 * the spawn, the pools, the model templates and the captured logs. The tests advance time by
 * running frames of a stated length, so a timer can be checked shortly before and shortly after it
 * is due.
 */
#include "battle/actor/ZarvoActorCtrl.h"

#include <gtest/gtest.h>

#include <optional>

#include "battle/actor/ActorFixture.h"
#include "engine/anim/Animation.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/world/Transform.h"
#include "resources/pools/PoolCtrl.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"

using engine::LogLevel;
using engine::Vector3;

namespace {

class ZarvoActorCtrlTest : public testing_support::ActorFixture {};

TEST_F(ZarvoActorCtrlTest, ASpawnedActorIsInitialisedWithItsIdleAndItsNames) {
    ZarvoActorCtrl* actor = Spawn();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->IsInitialized());
    EXPECT_EQ(actor->FormationID, 7);
    EXPECT_EQ(actor->ForceID, 2);
    EXPECT_EQ(actor->BornPos(), (Vector3{1, 2, 3}));
    ASSERT_NE(actor->m_kAnimCtrl, nullptr);
    EXPECT_EQ(actor->m_kAnimCtrl->ModelPrefix(), "M001");
    EXPECT_EQ(actor->m_kAnimCtrl->Names(AnimType::HURT).front(), "Ani_M001_Hurt_01");
    // A kind the model lacks plays the idle clip.
    EXPECT_EQ(actor->m_kAnimCtrl->Names(AnimType::SKILL3).front(), "Ani_M001_Idle_01");
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::HURT));
}

TEST_F(ZarvoActorCtrlTest, HiddenActorsReportAndTakePositionsAsIfTheyStoodInPlace) {
    ZarvoActorCtrl* actor = Spawn();
    actor->Show(false);
    // The second call must change nothing: hiding lowers the actor by 1000, and lowering it twice
    // would put it at 2 - 2000.
    actor->Show(false);
    EXPECT_FLOAT_EQ(actor->GetTransform().Position().y, 2 - 1000);
    // Actor and node positions are reported with the 1000 added back, so callers need not know
    // that the actor is hidden.
    EXPECT_EQ(actor->GetActorPosition(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(actor->GetNodePosition(RootType::BODY).y, 2);
    actor->SetActorPosition({5, 6, 7});
    // A height set while hidden is lowered in the same way: 6 becomes -994 on the transform and
    // reads back as 6.
    EXPECT_FLOAT_EQ(actor->GetTransform().Position().y, 6 - 1000);
    EXPECT_EQ(actor->GetActorPosition(), (Vector3{5, 6, 7}));
    // Showing goes back to the born height, whatever was set while hidden.
    actor->Show(true);
    EXPECT_EQ(actor->GetTransform().Position(), (Vector3{5, 2, 7}));
    EXPECT_TRUE(actor->IsShow());
}

TEST_F(ZarvoActorCtrlTest, NodesAreFoundDeepOnceAndMissesAreKeptAndLoggedEachTime) {
    ZarvoActorCtrl* actor = Spawn();
    engine::SceneObject* spine = actor->GetRoot(RootType::BIP01_SPINE1);
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->GetName(), "Bip01 Spine1");
    // A new search by name would now fail, so getting the same object back shows that the first
    // result was kept.
    spine->SetName("Renamed");
    EXPECT_EQ(actor->GetRoot(RootType::BIP01_SPINE1), spine);  // not searched again
    EXPECT_EQ(actor->GetRoot(RootType::SOCKET_HEAD), nullptr);
    EXPECT_EQ(actor->GetRoot(RootType::SOCKET_HEAD), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "[GetRoot]no this node On Actor:M001(Clone),node:SOCKET_HEAD"));
    // GetRoot answers a missing node with null, but a position cannot be given for one, so
    // GetNodePosition throws. A number that is no known node, such as 33, throws even in GetRoot.
    EXPECT_THROW(actor->GetNodePosition(RootType::SOCKET_HEAD), engine::Error);
    EXPECT_THROW(actor->GetRoot(static_cast<RootType>(33)), engine::Error);
}

TEST_F(ZarvoActorCtrlTest, ASecondHurtReplacesTheRecoveryWhichComesOneHurtLengthLater) {
    ZarvoActorCtrl* actor = Spawn();
    actor->Hurt();
    runtime.Frames(10, 0.03f);  // 0.3 s
    actor->Hurt();
    // The second hurt replaced the waiting recovery instead of adding another.
    EXPECT_EQ(actor->DelayTimers().Count(), 1u);
    // Time counts from the second hurt: 0.48 s is too early and 0.54 s is enough. A recovery left
    // over from the first hurt would be 0.78 s old by now and would already have brought the idle
    // back.
    runtime.Frames(16, 0.03f);  // 0.48 s: not yet
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::HURT));
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::IDLE));
    runtime.Frames(2, 0.03f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));
}

TEST_F(ZarvoActorCtrlTest, DeathPlaysItsEffectThenReturnsToThePoolOnce) {
    ZarvoActorCtrl* actor = Spawn();
    auto pool = Pool("M001");
    // The handle tells whether the actor still exists after its release, that is, whether it was
    // put back into the pool and not destroyed.
    engine::Handle<ZarvoActorCtrl> kept(actor);
    // Called without an argument, Die uses the effect BCommon_Die_01.
    actor->Die();
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::DIE));
    runtime.Frames(14, 0.1f);  // 1.4 s
    EXPECT_EQ(PoolModule::Find()->FindPool("BCommon_Die_01"), nullptr);
    runtime.Frames(2, 0.1f);  // the effect at 1.5 s
    auto effects = Pool("BCommon_Die_01");
    ASSERT_NE(effects, nullptr);
    // The effect starts a second before the 2.5 s death ends, so for a while the effect and the
    // actor are both active, each in its own pool.
    EXPECT_EQ(effects->GetActiveCount(), 1);
    EXPECT_EQ(pool->GetActiveCount(), 1);
    runtime.Frames(10, 0.1f);  // past 2.5 s
    ASSERT_TRUE(kept);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    EXPECT_EQ(pool->GetAvailableCount(), 1);
    EXPECT_FALSE(actor->IsInitialized());
    // No timer may outlast the release, or it would act on the copy after its next spawn.
    EXPECT_TRUE(actor->EndTimers().Count() == 0 && actor->DelayTimers().Count() == 0);
    // Once: a second release is refused and the pool is unchanged.
    actor->Release();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Release error!"));
    EXPECT_EQ(pool->GetAvailableCount(), 1);
    // The next spawn reuses the copy, shown and with its idle.
    ZarvoActorCtrl* again = Spawn();
    EXPECT_EQ(again, actor);
    EXPECT_TRUE(again->IsShow());
    EXPECT_TRUE(again->IsPlayingAnim(AnimType::IDLE));
}

TEST_F(ZarvoActorCtrlTest, AShortDeathPlaysTheEffectBeforeTheReleaseInOneFrame) {
    deathLength = 0.6f;
    // The template is replaced before the spawn, so the actor is built with a 0.6 s death, shorter
    // than the 1.5 s at which the effect would otherwise start.
    bundles->templates["M001"] =
        testing_support::ModelTemplate("M001", {testing_support::ClipJson("Ani_M001_Idle_01", 1.5f),
                                                testing_support::ClipJson("Ani_M001_Death_01", 0.6f)});
    ZarvoActorCtrl* actor = Spawn();
    actor->Die("BCommon_Die_01");
    // At 0.6 s neither has happened yet; the seventh frame brings both the effect and the release.
    runtime.Frames(6, 0.1f);
    EXPECT_TRUE(actor->IsInitialized());
    EXPECT_EQ(Pool("BCommon_Die_01"), nullptr);
    runtime.Frame(0.1f);
    EXPECT_FALSE(actor->IsInitialized());
    // A release leaves no timers behind, so an effect still waiting would be lost if the release
    // came first in this frame.
    ASSERT_NE(Pool("BCommon_Die_01"), nullptr);
    EXPECT_EQ(Pool("BCommon_Die_01")->GetActiveCount(), 1);
}

TEST_F(ZarvoActorCtrlTest, APausedActorHoldsItsDeathUntilResumed) {
    ZarvoActorCtrl* actor = Spawn();
    actor->Pause(true);
    EXPECT_TRUE(actor->m_kAnimCtrl->Paused());
    actor->Die("");
    // Four seconds is well past the 2.5 s death, yet nothing is released, because the pause holds
    // the timers as well as the animation.
    runtime.Frames(40, 0.1f);
    EXPECT_TRUE(actor->IsInitialized());
    actor->Pause(false);
    // Paused time does not count towards the death, so up to 2.5 s may still be due; 26 frames
    // give 2.6 s.
    runtime.Frames(26, 0.1f);
    EXPECT_FALSE(actor->IsInitialized());
    EXPECT_EQ(Pool("BCommon_Die_01"), nullptr);  // an empty effect name plays none
}

TEST_F(ZarvoActorCtrlTest, AnimationPauseOutlivesTheActorPause) {
    ZarvoActorCtrl* actor = Spawn();
    actor->PauseAnime(true);
    actor->Pause(true);
    // The latest call decides for the animation: it runs again although Pause(true) came in
    // between, while the actor itself stays paused.
    actor->PauseAnime(false);
    EXPECT_FALSE(actor->m_kAnimCtrl->Paused());
    EXPECT_TRUE(actor->Paused());
    actor->Hurt();
    // One second is about twice the time a recovery takes, so only the held timers can explain its
    // absence.
    runtime.Frames(10, 0.1f);
    // The recovery waits with the timers.
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::IDLE));
    EXPECT_EQ(actor->DelayTimers().Count(), 1u);
}

TEST_F(ZarvoActorCtrlTest, EmotionsShiftTheTextureOfThePartByItsCell) {
    ZarvoActorCtrl* actor = Spawn();
    actor->MouthRowCol = {4, 4};
    actor->DoEmotion(EmotionPart::MOUTH_01, {2, 1});
    engine::MaterialPropertyBlock block;
    actor->GetRoot(RootType::MOUTH_01)->Get<engine::Renderer>()->GetPropertyBlock(block);
    // The vector holds the scale in its first two numbers and the offset in the last two. Cell {2,
    // 1} of a {4, 4} grid gives 2 / 4 = 0.5 and -1 / 4 = -0.25.
    EXPECT_EQ(block.GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0.5f, -0.25f));
    actor->EyeRowCol = {4, 2};
    actor->DoEmotion(EmotionPart::EYE_02, {1, 1});
    actor->GetRoot(RootType::EYE_02)->Get<engine::Renderer>()->GetPropertyBlock(block);
    // Unequal sides show which number divides which: x is 1 / 4 and y is -1 / 2. Swapped, they
    // would give 0.5 and -0.25.
    EXPECT_EQ(block.GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0.25f, -0.5f));
    actor->DoEmotion(static_cast<EmotionPart>(3), {1, 1});  // nothing
}

TEST_F(ZarvoActorCtrlTest, EffectsAtNodesFollowWhenAskedAndFaceTheActor) {
    ZarvoActorCtrl* actor = Spawn();
    bundles->templates["Hit"] = CellTemplate("Hit");
    GameBase::PoolCtrl* loose = actor->PlayEffect("Hit", RootType::BODY);
    ASSERT_NE(loose, nullptr);
    // Without the follow flag the effect only starts at the node; its parent is the common
    // particle root, so it stays behind when the actor moves.
    EXPECT_EQ(loose->GetTransform().Position(), actor->GetRoot(RootType::BODY)->GetTransform().Position());
    EXPECT_EQ(loose->GetTransform().Parent(), &PoolRoots::ParticleRoot()->GetTransform());
    GameBase::PoolCtrl* follow = actor->PlayEffect("Hit", RootType::BODY, true, 0);
    EXPECT_EQ(follow->GetTransform().Parent(), &actor->GetRoot(RootType::BODY)->GetTransform());
    // The last argument is the release delay; when it is left out the delay is 15.
    EXPECT_FLOAT_EQ(follow->ReleaseDelay(), 0);
    EXPECT_FLOAT_EQ(loose->ReleaseDelay(), 15);
    EXPECT_THROW(actor->PlayEffect("Hit", RootType::SOCKET_HEAD), engine::Error);
    EXPECT_EQ(Pool("Hit")->GetAllCount(), 2);  // the missing node made no effect
}

TEST_F(ZarvoActorCtrlTest, TheWalkableScenesDriveDollsThroughTheActorSlot) {
    ZarvoActorCtrl* actor = Spawn();
    SceneActorPort& actors = shell::Port<SceneActorPort>::Get();
    EXPECT_TRUE(actors.HasAnimCtrl(*actor));
    // The port takes kinds and nodes as plain integers, so callers pass the numeric values of
    // AnimType and RootType.
    actors.PlayAnim(*actor, static_cast<int32_t>(AnimType::HURT), 0.2f);
    EXPECT_TRUE(actors.IsPlayingAnim(*actor, static_cast<int32_t>(AnimType::HURT)));
    EXPECT_FLOAT_EQ(actors.GetAnimLength(*actor, static_cast<int32_t>(AnimType::DIE)), 2.5f);
    EXPECT_EQ(actors.GetRoot(*actor, static_cast<int32_t>(RootType::BODY)),
              &actor->GetRoot(RootType::BODY)->GetTransform());
    // DIE is not playing, so stopping it must leave the running hurt alone.
    actors.StopAnim(*actor, static_cast<int32_t>(AnimType::DIE));
    EXPECT_TRUE(actors.IsPlayingAnim(*actor, static_cast<int32_t>(AnimType::HURT))) << "only that kind stops";
    // An empty optional names no kind and stops whatever is playing.
    actors.StopAnim(*actor, std::nullopt);
    EXPECT_FALSE(actor->IsPlayingAnyAnim());
}

TEST_F(ZarvoActorCtrlTest, TheWalkableScenesPlaceEffectsThroughTheBattleSlot) {
    bundles->templates["Hit"] = CellTemplate("Hit");
    SceneBattlePort& battle = shell::Port<SceneBattlePort>::Get();
    engine::Component* effect = battle.CreateEffectAtPos("Hit", {1, 2, 3});
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), (Vector3{1, 2, 3}));
    // The port returns a plain Component, and the cast reaches the pool control behind it, which
    // has the same default delay of 15 as an effect played on an actor.
    EXPECT_FLOAT_EQ(dynamic_cast<GameBase::PoolCtrl*>(effect)->ReleaseDelay(), 15);
    EXPECT_EQ(battle.PlayTimeLine("Hit", nullptr, nullptr), nullptr);  // a template without a timeline
}

}  // namespace
