/*
 * Exercises the class-wide battle engine: scene containers, pooled effects and timelines, pause
 * and stop handlers, and camera moves. Effects and timelines are drawn from pools named after
 * their template, and the pools hang under the container objects the engine finds or makes.
 * Pausing, stopping, releasing and clearing act on that shared state, so the tests watch handler
 * calls, pool counts and logged errors instead of return values alone. Time passes only when a
 * test steps the runtime, which makes lifetimes a matter of frame count times frame length.
 */
#include "battle/core/ZarvoBattleEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/actor/ActorFixture.h"
#include "camera/control/BattleCamera.h"
#include "camera/module/CameraModule.h"
#include "engine/world/Runtime.h"
#include "resources/pools/BattlePause.h"
#include "resources/pools/PoolCtrl.h"
#include "support/TempFolder.h"

using E = ZarvoBattleEngine;
using engine::LogLevel;
using engine::SceneObject;

namespace {

class ZarvoBattleEngineTest : public testing_support::ActorFixture {
  protected:
    // "Hit" serves as the effect and "Skill_01" as the timeline object. "Missing" has no template
    // on purpose, for the failing loads.
    void SetUp() override {
        ActorFixture::SetUp();
        bundles->templates["Hit"] = CellTemplate("Hit");
        bundles->templates["Skill_01"] = CellTemplate("Skill_01");
    }
    // The camera rig of a battle scene, "BattleCamera/CameraNode/Camera" with its battle camera.
    BattleCamera* MakeRig() {
        // Keeping the root in rig is what lets Node attach further nodes, so MakeRig has to run
        // before Node.
        rig = SceneObject::Create("BattleCamera");
        SceneObject* cameraNode = SceneObject::Create("CameraNode");
        cameraNode->GetTransform().SetParent(&rig->GetTransform());
        SceneObject* camera = SceneObject::Create("Camera");
        camera->GetTransform().SetParent(&cameraNode->GetTransform());
        return camera->Add<BattleCamera>();
    }
    // A numbered camera node of the rig.
    SceneObject* Node(const char* name, engine::Vector3 at = {}) {
        SceneObject* node = SceneObject::Create(name);
        node->GetTransform().SetParent(&rig->GetTransform());
        node->GetTransform().SetPosition(at);
        return node;
    }
    SceneObject* rig = nullptr;
};

TEST_F(ZarvoBattleEngineTest, ContainersAreFoundOrMadeAndKept) {
    // A SkillRoot already in the scene is taken over by name. ActorRoot does not exist yet, so the
    // first request makes it and the second returns the same object.
    SceneObject* skill = SceneObject::Create("SkillRoot");
    EXPECT_EQ(E::GetSkillRoot(), skill);
    SceneObject* actors = E::GetActorRoot();
    ASSERT_NE(actors, nullptr);
    EXPECT_EQ(actors->GetName(), "ActorRoot");
    EXPECT_EQ(E::GetActorRoot(), actors);
    EXPECT_EQ(E::GetPSRoot()->GetName(), "ParticleSystemRoot");
}

TEST_F(ZarvoBattleEngineTest, EffectsComeFromOnePoolByNameAndGoBackAfterTheirLifetime) {
    SceneObject* node = SceneObject::Create("Node");
    node->GetTransform().SetPosition({4, 0, 0});
    GameBase::PoolCtrl* first = E::CreateEffect("Hit", nullptr, false, 15, false, nullptr);
    GameBase::PoolCtrl* second = E::CreateEffect("Hit", node, true, 1, false, nullptr);
    ASSERT_TRUE(first && second);
    auto pool = Pool("Hit");
    EXPECT_EQ(pool->Parent(), &E::GetPSRoot()->GetTransform());  // made by the first call
    EXPECT_EQ(second->GetTransform().Position(), (engine::Vector3{4, 0, 0}));
    EXPECT_EQ(pool->GetActiveCount(), 2);
    // 11 frames of 0.1 are 1.1 seconds: past the second effect's lifetime of 1, far short of the
    // first one's 15.
    runtime.Frames(11, 0.1f);
    EXPECT_EQ(pool->GetActiveCount(), 1);
    // The two calls fail differently without a template: CreateEffect logs and returns null, while
    // PlayEffectOnPosition throws.
    EXPECT_EQ(E::CreateEffect("Missing", nullptr, false, 15, false, nullptr), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "CreateEffect:kPool == null"));
    EXPECT_THROW(E::PlayEffectOnPosition("Missing", 1, 2, 3), engine::Error);
    EXPECT_EQ(E::PlayEffectOnPosition("Hit", 1, 2, 3)->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(ZarvoBattleEngineTest, APauseHoldsOnlyPauseAwareCountdowns) {
    // The pause starts before either effect exists, so the aware one's countdown is held from its
    // very beginning. The fifth argument of CreateEffect is what sets the two apart.
    E::Pause(true);
    GameBase::PoolCtrl* aware = E::CreateEffect("Hit", nullptr, false, 0.5f, true, nullptr);
    GameBase::PoolCtrl* plain = E::CreateEffect("Hit", nullptr, false, 0.5f, false, nullptr);
    // One second passes, twice the 0.5 lifetime, and only the plain effect runs out. After the
    // pause ends, 0.6 seconds are enough for the aware one.
    runtime.Frames(10, 0.1f);
    EXPECT_TRUE(aware->IsInitialized());
    EXPECT_FALSE(plain->IsInitialized());
    E::Pause(false);
    runtime.Frames(6, 0.1f);
    EXPECT_FALSE(aware->IsInitialized());
}

TEST_F(ZarvoBattleEngineTest, HandlersAreCalledOverTheListAsItStoodAndMayDetachThemselves) {
    std::vector<std::string> calls;
    // A handler is recognised by its first two fields, since a std::function cannot be compared
    // with another. The call of a is filled in afterwards because it has to name a itself.
    E::StopEvent a{&calls, 1, nullptr};
    E::StopEvent b{&calls, 2, [&] { calls.push_back("b"); }};
    a.call = [&] {
        calls.push_back("a");
        E::RemoveStopAllHandler(a);
        E::AddStopAllHandler({&calls, 3, [&] { calls.push_back("late"); }});
    };
    E::AddStopAllHandler(a);
    E::AddStopAllHandler(b);
    // Removing a and adding handler 3 in the middle of the round does not disturb it: b is still
    // called and "late" is not. The count stays 2, one gone and one added, and the next round
    // calls b and then "late".
    E::StopAllTimeLine();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(E::StopAllHandlerCount(), 2u);
    calls.clear();
    E::StopAllTimeLine();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
    // Detaching takes the last equal handler; one never attached changes nothing.
    E::RemoveStopAllHandler({&calls, 9, nullptr});
    EXPECT_EQ(E::StopAllHandlerCount(), 2u);
    std::vector<bool> told;
    E::AddPauseHandler({nullptr, 0, [&](bool p) { told.push_back(p); }});
    E::Pause(true);
    E::Pause(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(BattlePause::IsPaused());
}

TEST_F(ZarvoBattleEngineTest, TheCameraLooksAtNumberedNodesAndEnabledActors) {
    // With no rig in the scene, asking for the root logs and gives null, but switching the camera
    // throws.
    EXPECT_EQ(E::GetBattleCameraRoot(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[GetBattleCameraRoot]no BattleCamera node in this scene"));
    EXPECT_THROW(E::ActiveBattleCamera(true), engine::Error);
    BattleCamera* battleCamera = MakeRig();
    // 0.25 is a marker value: reading it back from VectorSmooth later proves that the actor
    // framing was applied.
    battleCamera->CritterEvolutionOffset_.vectorSmooth = 0.25f;
    Node("Node3_SelfRangeAttack");
    EXPECT_EQ(E::GetBattleCameraRoot(), rig);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[GetBattleCamera]no TouchCamera component on camera node"));
    // Valid numbers are not one unbroken range: 4 is refused although 3 and 6 are accepted.
    for (int node : {0, 4, 11}) {
        E::CameraLookAtPos(node);
        EXPECT_TRUE(
            logs.Contains(LogLevel::Error, "[CameraLookAtPos]pos is out of range" + std::to_string(node)));
    }
    // Number 2 is valid but the rig has no such node, so a different error is logged than for a
    // number out of range.
    E::CameraLookAtPos(2);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[GetBattleCamera]no target pos:2"));
    E::CameraLookAtPos(3);
    ZarvoActorCtrl* actor = Spawn();
    E::ActiveBattleCamera(false);
    E::CameraLookAtActor(actor, true);
    EXPECT_FLOAT_EQ(battleCamera->VectorSmooth(), 0);  // disabled: nothing; the node's framing stays
    E::ActiveBattleCamera(true);
    E::CameraLookAtActor(actor, true);
    EXPECT_FLOAT_EQ(battleCamera->VectorSmooth(), 0.25f);
}

// A numbered node the camera glides to, or is put on at once; whether the battle camera is enabled
// does not matter. The camera's wanted place is the node's (no framing offset here).
TEST_F(ZarvoBattleEngineTest, TheCameraGlidesToANumberedNodeOrIsPutThereAtOnce) {
    std::shared_ptr<CameraModule> module = CameraModule::Find();
    ASSERT_NE(module, nullptr);
    MakeRig()->CritterDefaultOffset_.vectorSmooth = 0.3f;
    Node("Node3_SelfRangeAttack", {5, 2, -3});
    Node("Node6_SelfPos1", {-5, 2, -3});
    ASSERT_EQ(E::GetBattleCameraRoot(), rig);

    E::CameraLookAtPos(3, true);
    EXPECT_EQ(module->Pos(), (engine::Vector3{5, 2, -3})) << "at once, before any frame";
    E::CameraLookAtPos(6);
    EXPECT_EQ(module->Pos(), (engine::Vector3{5, 2, -3})) << "a glide starts where the camera is";
    // A single frame must land strictly between the two nodes, x 5 and x -5, which tells a glide
    // from a jump. Sixty more frames, 6 seconds, bring it within 0.01 of the target.
    runtime.Frame(0.1f);
    const float x = module->Pos().x;
    EXPECT_LT(x, 5);
    EXPECT_GT(x, -5);
    runtime.Frames(60, 0.1f);
    EXPECT_NEAR(module->Pos().x, -5, 1e-2f);

    // Unlike CameraLookAtActor, which does nothing while the battle camera is disabled, a move to
    // a node still works.
    E::ActiveBattleCamera(false);
    E::CameraLookAtPos(3, true);
    EXPECT_EQ(module->Pos(), (engine::Vector3{5, 2, -3})) << "also while the battle camera is off";
}

TEST_F(ZarvoBattleEngineTest, TimelinesComeFromPoolsAndReleaseAndClearActOnEveryPool) {
    // Until a starter is set, PlayTimeLine has nothing to run the object with, so it logs and
    // returns null.
    EXPECT_EQ(E::PlayTimeLine("Skill_01", nullptr, nullptr, PlayTimeLineMode::IMMEDIATE), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[PlayTimeLine]no CmtTimeLineCtrl:Skill_01"));
    int started = 0;
    // The starter takes the place of a real timeline component. It must return an initialized
    // controller, because that is what PlayTimeLine hands back and what later returns the object
    // to its pool.
    E::SetTimelineStarter(
        [&](SceneObject& object, SceneObject*, SceneObject*, PlayTimeLineMode, bool, CameraAnimMode) {
            ++started;
            auto* ctrl = object.GetOrAdd<GameBase::PoolCtrl>();
            ctrl->Initialize(true);
            return ctrl;
        });
    GameBase::PoolCtrl* one = E::PlayTimeLine("Skill_01", nullptr, nullptr, PlayTimeLineMode::DEFERRED);
    GameBase::PoolCtrl* two = E::PlayTimeLine("Skill_01", nullptr, nullptr, PlayTimeLineMode::DEFERRED);
    ASSERT_TRUE(one && two && one != two);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(Pool("Skill_01")->Parent(), &E::GetSkillRoot()->GetTransform());
    one->Release();
    EXPECT_EQ(Pool("Skill_01")->GetAvailableCount(), 1);
    E::CreateEffect("Hit", nullptr, false, 15, false, nullptr);
    int stops = 0;
    E::AddStopAllHandler({nullptr, 0, [&] { ++stops; }});
    // Release calls the stop handlers and takes back active objects, but the pools and the
    // handlers stay. Clear calls the handlers again, hence 2, and then removes the pools
    // themselves.
    E::Release();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Pool("Hit")->GetActiveCount(), 0);
    ASSERT_NE(Pool("Hit"), nullptr);
    // Counting from here shows that the next effect has to load its template again, since Clear
    // left no pool to reuse.
    const int loads = bundles->syncLoads;
    E::Clear();
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(PoolModule::Find()->PoolCount(), 0u);
    E::CreateEffect("Hit", nullptr, false, 15, false, nullptr);
    EXPECT_EQ(bundles->syncLoads, loads + 1);  // a new pool loads its template again
}

// The file in "sub" is left out, so the listing does not go into subfolders. A directory that does
// not exist throws instead of giving an empty list.
TEST(ZarvoBattleVersionTest, ListsTheFilesDirectlyInADirectory) {
    TempFolder folder;
    folder.Write("a.bytes", "1");
    folder.Write("sub/b.bytes", "2");
    auto files = ZarvoBattleVersion::GetPathFileList(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], folder.Path() + "/a.bytes");
    EXPECT_THROW(ZarvoBattleVersion::GetPathFileList(folder.Path() + "/none"), engine::Error);
}

}  // namespace
