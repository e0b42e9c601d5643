/*
 * Plays the cut-scene effect commands through a timeline and checks where their effects appear,
 * which pool they come from and when they go back. A test adds commands that share one template,
 * preloads the timeline so that their pools exist, starts it, and reads the transforms and active
 * flags of the spawned objects. A command forgets its effect when it stops, while the pooled
 * object lives on inactive, so tests that look past a stop keep their own pointer to it. Command
 * times are in seconds and the timeline runs 30 frames a second, with two rendered frames to each.
 */
#include <gtest/gtest.h>

#include "battle/cutscene/CmtEffectCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Asset.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "resources/ResourceBundles.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "support/FakeResourceBundles.h"
#include "support/MathExpect.h"

namespace {

// An effect template: a particle system with a trail, as the bundles carry it.
std::shared_ptr<engine::JsonAsset> EffectTemplate(const std::string& name) {
    // The two components are the ones the tests look up on a spawned effect: the particle system
    // for its simulation speed and the trail for its time.
    nlohmann::json root = {
        {"name", name},
        {"components", nlohmann::json::array({{{"type", "ParticleSystem"}}, {{"type", "TrailRenderer"}}})}};
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, name,
                                               nlohmann::json{{"format", 1}, {"root", root}});
}

// The owner has a hand node ("Socket_001") one unit up and to the right.
class EffectCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        bundles->templates["fx_spark"] = EffectTemplate("fx_spark");
        ResourceBundles::Set(bundles);
        hand = engine::SceneObject::Create("Socket_001");
        hand->GetTransform().SetParent(&owner->GetTransform(), false);
        hand->GetTransform().SetLocalPosition({1, 1, 0});
        // 300 frames are ten seconds, so the timeline is still running when the commands under
        // test reach their own ends.
        timeline->Length = 300;
    }
    void TearDown() override {
        // The fixture is torn down while the bundles are still set, so that whatever it destroys
        // can still reach them. The global is cleared last, so that the next test doesn't inherit
        // it.
        CutsceneFixture::TearDown();
        ResourceBundles::Set(nullptr);
    }
    template <class T>
    T* Effect(const std::string& name, float start, float end) {
        // Start and end are in seconds: an end of 0.5 falls on timeline frame 15.
        T* c = AddCommand<T>(name, start, end);
        c->Prefab = "fx_spark";
        return c;
    }
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    engine::SceneObject* hand = nullptr;
};

TEST_F(EffectCommandsTest, EachCommandHasItsOwnPoolMadeAtPreload) {
    auto* a = Effect<CmtEffectOnNode>("A", 0, 1);
    auto* b = Effect<CmtEffectOnNode>("B", 0, 1);
    // The list is not made unique: two commands with the same prefab give two entries, as each
    // needs a pool of its own.
    EXPECT_EQ(timeline->GetTimelineSubPrefabList(), (std::vector<std::string>{"fx_spark", "fx_spark"}));
    timeline->PreloadSync();
    auto pa = a->GetEffectPool("fx_spark", PoolRootType::SKILL, nullptr);
    EXPECT_EQ(pa, a->GetEffectPool("fx_spark", PoolRootType::SKILL, nullptr));
    EXPECT_NE(pa, b->GetEffectPool("fx_spark", PoolRootType::SKILL, nullptr));
    // The instance id in the name is what keeps the pools of two commands with the same prefab
    // apart.
    EXPECT_EQ(pa->Name(), "fx_spark" + std::to_string(a->GetInstanceID()));
    // Destroying the command takes its pool out of the module as well.
    runtime.DestroyNow(&a->Owner());
    EXPECT_FALSE(PoolModule::Find()->HasPool(pa->Name()));
}

TEST_F(EffectCommandsTest, OnNodeFollowsItsNodeOrLiftsOffAHiddenActor) {
    auto* follow = Effect<CmtEffectOnNode>("Follow", 0, 1);
    follow->EffectNode = RootType::SOCKET_001;
    follow->IsFollow = true;
    auto* still = Effect<CmtEffectOnNode>("Still", 0, 1);
    still->EffectNode = RootType::SOCKET_001;
    timeline->PreloadSync();
    owner->Get<ZarvoActorCtrl>()->Show(false);  // 1000 below its visible place
    Start();
    ASSERT_NE(follow->Effect(), nullptr);
    ASSERT_NE(still->Effect(), nullptr);
    // The hand itself is about 1000 below at this moment. The tolerance leaves room for the float
    // precision lost at that distance.
    ExpectNear(still->Effect()->GetTransform().Position(), {1, 1, 0}, 1e-3f);  // where the hand is seen
    // No frame runs between this move and the check, so the following effect has to move along
    // with the node itself.
    owner->GetTransform().SetPosition(owner->GetTransform().Position() + engine::Vector3(5, 0, 0));
    ExpectNear(follow->Effect()->GetTransform().Position(), hand->GetTransform().Position(), 1e-3f);
    // Taken before the stop, because Effect() is null afterwards.
    engine::SceneObject* effect = &follow->Effect()->Owner();
    timeline->Stop();
    EXPECT_EQ(follow->Effect(), nullptr);
    EXPECT_FALSE(effect->ActiveSelf());  // no delay: back in its pool at once
}

TEST_F(EffectCommandsTest, HiddenEffectComesBackForItsReleaseAndAPauseFreezesItAndHoldsTheDelay) {
    auto* fx = Effect<CmtEffectOnNode>("Fx", 0, 0.5f);
    fx->DelayReleaseTime = 1;
    timeline->PreloadSync();
    Start();
    engine::SceneObject* effect = &fx->Effect()->Owner();
    auto* trail = effect->Get<engine::TrailRenderer>();
    // A value of its own, so that the resume can be seen to restore this trail's time and not a
    // default.
    trail->time = 0.4f;
    ZarvoBattleEngine::Pause(true);
    EXPECT_FLOAT_EQ(effect->Get<engine::ParticleSystem>()->simulationSpeed, 0);
    // A trail fades once its points are older than its time, so the pause raises that time far
    // beyond any pause to keep the trail visible.
    EXPECT_FLOAT_EQ(trail->time, 1000000);
    ZarvoBattleEngine::Pause(false);
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
    // The saved times are dropped on resume, so the next pause saves the trail's own value afresh.
    EXPECT_EQ(fx->SavedTrailCount(), 0u);

    timeline->Show(false);
    EXPECT_FALSE(effect->ActiveSelf());
    RenderFrames(2 * 15);  // the command's end: active again, released a second later
    EXPECT_TRUE(effect->ActiveSelf());
    ZarvoBattleEngine::Pause(true);
    // Two seconds pass here, twice the release delay, so a countdown that ignored the pause would
    // have run out.
    runtime.Frames(100, 0.02f);
    EXPECT_TRUE(effect->ActiveSelf());  // the countdown waits for the battle
    ZarvoBattleEngine::Pause(false);
    // 60 frames of 0.02 s are 1.2 s, just past the delay of 1 s.
    runtime.Frames(60, 0.02f);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(EffectCommandsTest, OnPosAndUiEffectsGoWhereTheyShould) {
    auto* pos = Effect<CmtEffectOnPos>("Pos", 0, 1);
    pos->PosType = static_cast<EffectPosType>(3);  // no such place: the origin
    engine::SceneObject* path = nullptr;
    // Builds the four nodes as one chain, each the child of the one before; path ends at the
    // innermost, which is where a UI effect is expected to hang.
    for (const char* name : {"UICanvas", "GUIRoot", "UI_Battle_Effects_Panel", "Node_EffectsParent"}) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        if (path) o->GetTransform().SetParent(&path->GetTransform(), false);
        path = o;
    }
    path->GetTransform().SetPosition({0, 7, 0});
    auto* ui = Effect<CmtUIEffect>("Ui", 0, 1);
    timeline->PreloadSync();
    // Moves the owner off the origin, so that an effect placed at the owner by mistake can't pass
    // for one at the origin.
    owner->GetTransform().SetPosition({3, 3, 3});
    Start();
    ExpectNear(pos->Effect()->GetTransform().Position(), {0, 0, 0}, 1e-4f);
    GameBase::PoolCtrl* uiEffect = ui->Effect();
    ASSERT_NE(uiEffect, nullptr);
    EXPECT_EQ(uiEffect->GetTransform().Parent(), &path->GetTransform());
    ExpectNear(uiEffect->GetTransform().Position(), {0, 7, 0}, 1e-4f);
    timeline->Stop();
    // The released effect must also leave the UI node, not just go inactive under it.
    EXPECT_NE(uiEffect->GetTransform().Parent(), &path->GetTransform());
    EXPECT_FALSE(uiEffect->Owner().ActiveSelf());
}

TEST_F(EffectCommandsTest, NoPoolIsLoggedAndShowsNothing) {
    auto* fx = Effect<CmtEffectOnNode>("Fx", 0, 1);
    // Pools are made at preload, so the command finds none here: it logs under its own tag and
    // keeps Effect() null.
    Start();  // never preloaded
    EXPECT_EQ(fx->Effect(), nullptr);
    EXPECT_TRUE(logs.Contains("[EffectOnNode]"));
}

// The target at (4, 0, 0) with its "Root" node; projectiles leave the owner's hand at (1, 1, 0).
class TrackTest : public EffectCommandsTest {
  protected:
    void SetUp() override {
        EffectCommandsTest::SetUp();
        // Parented without keeping its world place, the node sits exactly where the target does.
        engine::SceneObject::Create("Root")->GetTransform().SetParent(&target->GetTransform(), false);
    }
    CmtTrack* Track(TrackMode mode, float end) {
        auto* t = Effect<CmtTrack>("Track", 0, end);
        t->Mode = mode;
        t->SelfNode = RootType::SOCKET_001;
        t->TargetNode = RootType::ROOT;
        return t;
    }
};

TEST_F(TrackTest, AFlightLandsOnTheTargetNodeAndStopEndsIt) {
    auto* track = Track(TrackMode::FLY_TO_TARGET_NODE, 1);
    timeline->PreloadSync();
    Start();
    engine::SceneObject* p = track->Projectile();
    ASSERT_NE(p, nullptr);
    ExpectNear(p->GetTransform().Position(), {1, 1, 0}, 1e-4f);
    // The projectile faces along its path: (4, 0, 0) - (1, 1, 0) = (3, -1, 0).
    ExpectNear(p->GetTransform().Forward(), engine::Vector3(3, -1, 0).normalized(), 1e-3f);
    // Half a second is half the flight, where an even speed gives x = 1 + 3 / 2 = 2.5. The bounds
    // allow one unit either way.
    runtime.Frames(25, 0.02f);
    const float half = p->GetTransform().Position().x;
    EXPECT_GT(half, 1.5f);
    EXPECT_LT(half, 3.5f);
    // 1.1 s in all, past the command's end at 1 s.
    runtime.Frames(30, 0.02f);
    // The end frame stops it a frame short of landing: it is hidden where it flew to.
    ExpectNear(p->GetTransform().Position(), {4, 0, 0}, 0.2f);
    EXPECT_FALSE(track->IsPlaying());
    EXPECT_FALSE(p->ActiveSelf());  // back in its pool
}

TEST_F(TrackTest, ABeamStretchesToATenthOfItsLengthAndAForcedStopHidesItAtOnce) {
    target->GetTransform().SetPosition({1, 1, 25});  // its node 25 units from the hand
    auto* track = Track(TrackMode::BEAM_TO_TARGET_NODE, 2);
    // A long delay, so that only the forced stop can explain the projectile being hidden at once.
    track->DelayReleaseTime = 5;
    timeline->PreloadSync();
    Start();
    engine::SceneObject* p = track->Projectile();
    ASSERT_NE(p, nullptr);
    // The beam's z scale is its length divided by ten: 25 / 10 = 2.5.
    EXPECT_NEAR(p->GetTransform().LocalScale().z, 2.5f, 1e-4f);
    RenderFrames(10);
    // A beam stays at the hand and reaches the target by its scale, unlike a flight, which moves.
    ExpectNear(p->GetTransform().Position(), {1, 1, 0}, 1e-4f);
    timeline->Stop(true);
    EXPECT_FALSE(p->ActiveSelf());
}

}  // namespace
