/*
 * Drives dolls through creation, loading, placement, death and release, and checks after each
 * stage who holds the model, the render texture and the pool camera. An asynchronous doll gets its
 * model when the fake bundles are told to complete, so a test can act in the middle of a load; a
 * synchronous one has it when the create call returns. Release is followed by a frame before most
 * of the counts are read. The pools, the pool cameras, the shared material and the release list
 * are reached through static calls or services, not through the doll, so what a doll leaves behind
 * shows up there.
 */
#include "ui/preview/DollControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourcesPorts.h"
#include "resources/facade/FacadeFixture.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "support/BuiltInMaterials.h"
#include "support/MathExpect.h"
#include "support/TempFolder.h"
#include "tools/packer/NavMeshBaker.h"
#include "ui/preview/RTCameraCtrl.h"

using namespace engine;

namespace {

// The facade over fake bundles that hold a model "Hero" and the pool camera's template.
class DollControlTest : public FacadeFixture {
  protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        boot::RegisterComponentTypes();
        // The pool camera's template is a single object with a Camera on it, which is all these
        // tests need.
        nlohmann::json doc = {{"format", 1},
                              {"root", {{"name", "RTCamera"}, {"components", {{{"type", "Camera"}}}}}}};
        bundles->templates["RTCamera"] = std::make_shared<JsonAsset>(AssetKind::Template, "RTCamera", doc);
        image = SceneObject::Create("Preview")->Add<RawImage>();
    }
    // Starts the load and returns before the model exists. The callback keeps a reference to the
    // log, so the log must live until the load has completed or the doll has been released. The
    // image is bound while the load is still open, and 256 x 128 is the size of the texture made
    // for it.
    DollControl* MakeUiDoll(std::vector<std::string>& log) {
        DollControl* doll = DollControl::CreateDollAsync(
            "Hero", 100, "Doll", nullptr, Vector3::zero, Vector3::zero, DollTypeEnum::UIShowRt, false, true,
            false, [&log](DollControl*) { log.push_back("loaded"); }, true, 256, 128);
        doll->SetImageRT(image, true);
        return doll;
    }
    // Stands at 1 while one preview doll holds its texture and at 0 once that texture is given
    // back, so it catches both a lost texture and a second one taken by mistake.
    static int64_t Leaks() { return RenderSystem::Current().LeakCount(); }
    // Null when no pool of that name is registered. A test that keeps the returned pointer can
    // still read the pool's counts after the manager has dropped it.
    std::shared_ptr<GameBase::GameObjectPool> HeroPool() { return pools->FindPool("Hero"); }

    RawImage* image = nullptr;
};

}  // namespace

TEST_F(DollControlTest, AShownPreviewDollGivesEverythingBackOnRelease) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    EXPECT_TRUE(doll->Loading());
    EXPECT_EQ(doll->GetTransform().Parent(),
              &RTCameraCtrl::GetRTCamreaObj(doll->GetInstanceID())->GetTransform())
        << "without a parent the doll hangs under its pool camera";
    // The model, the texture and the callback all arrive within this call. The image is looked at
    // only after the next frame.
    bundles->Complete();
    ASSERT_TRUE(doll->ModelObj());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(doll->RenderTexture());
    EXPECT_EQ(doll->RenderTexture()->Width(), 256);
    EXPECT_EQ(doll->RenderTexture()->Height(), 128);
    EXPECT_EQ(Leaks(), 1);
    runtime.Frame();
    EXPECT_TRUE(image->Owner().ActiveSelf());
    EXPECT_EQ(image->GetTexture(), doll->RenderTexture());
    auto pool = HeroPool();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->GetActiveCount(), 1);

    // The handle turns false when its object is destroyed, which a plain pointer could not show.
    Handle<SceneObject> dollObject(doll->DollObj());
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(Leaks(), 0) << "the texture is back in the pool";
    EXPECT_EQ(RTCameraCtrl::Count(), 0u) << "the pool camera is deleted";
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the model is back in its pool";
    EXPECT_EQ(HeroPool(), nullptr) << "its last reference dropped, the pool is gone";
    EXPECT_FALSE(dollObject) << "the doll object is destroyed";
}

TEST_F(DollControlTest, AReleaseDuringTheLoadFinishesAtOnce) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    Handle<SceneObject> dollObject(doll->DollObj());
    // The load is still open here, so there is no model to give back. The doll must close the load
    // itself, because the completion that follows no longer does anything for it.
    doll->Release();
    EXPECT_FALSE(doll->Loading());
    // The asset's name is noted for a later release, and the list stays filled until
    // ReDoReleaseResource works it off at the end of the test.
    EXPECT_EQ(DollControl::RedoReleaseList(), (std::vector<std::string>{"Hero"}));
    bundles->Complete();
    runtime.Frame();
    EXPECT_TRUE(log.empty()) << "the closed load tells nobody";
    EXPECT_FALSE(dollObject) << "the release is finished at once, not left to a cancelled completion";
    EXPECT_EQ(Leaks(), 0);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
    DollControl::ReDoReleaseResource();
    EXPECT_TRUE(DollControl::RedoReleaseList().empty());
}

TEST_F(DollControlTest, ReCreatedModelsLeaveTheTextureCountsAtTheirBaseline) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    bundles->Complete();
    // Taken after the first load, when the doll's texture already exists. Each round gives that
    // texture back and takes one of the same size again, so the number must not grow over the
    // three rounds.
    const size_t pooled = RenderSystem::Current().TemporaryCount();
    for (int i = 0; i < 3; ++i) {
        // The old model has to return to its pool as the new one is taken. If it did not, the
        // active count would be 2 after the first round.
        doll->TryReCreateDoll("Hero", 100, nullptr);
        bundles->Complete();
        runtime.Frame();
        ASSERT_TRUE(doll->ModelObj());
        EXPECT_EQ(Leaks(), 1) << "one texture at a time";
        ASSERT_TRUE(HeroPool());
        EXPECT_EQ(HeroPool()->GetActiveCount(), 1) << "the replaced model went back";
    }
    EXPECT_EQ(RenderSystem::Current().TemporaryCount(), pooled) << "the same texture is reused";
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(Leaks(), 0);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
}

TEST_F(DollControlTest, ASyncDollTakesTheModelFromAnExistingPool) {
    // Only the pool is made here and no doll exists yet. The synchronous doll below then takes its
    // model from this pool, with no further completion of the bundles.
    ClientFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero", nullptr, PoolRootType::ACTOR,
                                                                   false);
    bundles->Complete();
    auto pool = HeroPool();
    ASSERT_TRUE(pool);
    DollControl* doll =
        DollControl::CreateDoll("Hero", 150, "Sync", nullptr, DollTypeEnum::Player, false, true, false);
    ASSERT_TRUE(doll->ModelObj());
    EXPECT_EQ(doll->ModelObj()->GetTransform().LocalScale().x, 1) << "the doll's own scale wins";
    EXPECT_EQ(pool->GetActiveCount(), 1);
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

// The controller is looked up on the model when the doll holds none: a model that lost its
// controller logs the missing component at each read, and one given a controller again has it.
TEST_F(DollControlTest, TheControllerIsLookedUpOnTheModel) {
    ClientFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero", nullptr, PoolRootType::ACTOR,
                                                                   false);
    bundles->Complete();
    DollControl* doll =
        DollControl::CreateDoll("Hero", 100, "Looked", nullptr, DollTypeEnum::Player, false, false, false);
    ASSERT_TRUE(doll->ActorCtrl());
    SceneObject* model = doll->ModelObj();
    // Takes the controller away but leaves the model, so the doll has to search the model again.
    runtime.DestroyNow(doll->ActorCtrl());
    // Switches logging on so that the errors can be counted; the reset at the end of the test
    // undoes it.
    DebugLog::SetEnableState(true, false);
    logs.Clear();
    EXPECT_EQ(doll->ActorCtrl(), nullptr);
    // A failed search is not remembered: the second read searches and logs again, which makes two
    // errors.
    EXPECT_EQ(doll->ActorCtrl(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[DollControl]Can't find Component 'ZarvoActorCtrl'"));
    auto* again = model->Add<PooledActorCtrl>();
    logs.Clear();
    EXPECT_EQ(doll->ActorCtrl(), again);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);

    // Without a model there is nothing to look up and nothing to say.
    DollControl* empty =
        DollControl::CreateDoll("", 100, "Empty", nullptr, DollTypeEnum::Player, false, false, false);
    logs.Clear();
    EXPECT_EQ(empty->ActorCtrl(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    DebugLog::Reset();
}

// The placement calls move the doll object; the model follows at once where SyncModelTransform
// runs, a frame later after an offset, and not at all while the caller controls it.
TEST_F(DollControlTest, PlacementMovesTheDollAndTheModelFollowsUnlessCustomControlled) {
    // No pool is prepared and no bundle completed here, yet the model is present as soon as the
    // call returns.
    DollControl* doll =
        DollControl::CreateDoll("Hero", 100, "Placed", nullptr, DollTypeEnum::Player, false, false, false);
    ASSERT_TRUE(doll->ModelObj());
    Transform& model = doll->ModelObj()->GetTransform();
    Transform& self = doll->GetTransform();

    doll->SetBornPos({1, 0, 2}, 90);
    ExpectNear(self.Position(), Vector3(1, 0, 2), 1e-5f);
    EXPECT_NEAR(self.Rotation().eulerAngles().y, 90, 1e-3f);
    doll->SetPosRot({3, 1, 0}, Quaternion::Euler(0, 45, 0), false);
    ExpectNear(model.Position(), Vector3(3, 1, 0), 1e-5f);
    EXPECT_NEAR(model.LocalRotation().eulerAngles().y, 45, 1e-3f);
    doll->SetPosRotScale({0, 0, 5}, Quaternion::Euler(0, 10, 0), {2, 2, 2});
    ExpectNear(model.Position(), Vector3(0, 0, 5), 1e-5f);
    ExpectNear(model.LocalScale(), Vector3(2, 2, 2), 1e-5f);
    doll->SetRot({0, 30, 0});
    EXPECT_NEAR(model.LocalRotation().eulerAngles().y, 30, 1e-3f);

    // The offset is added to the doll's place: (0, 0, 5) plus (1, 0, 0) gives (1, 0, 5), which the
    // model reaches only after a frame.
    doll->SetPosOffset({1, 0, 0});
    SCOPED_TRACE("the offset reaches the model next frame");
    ExpectNear(model.Position(), Vector3(0, 0, 5), 1e-5f);
    runtime.Frame();
    ExpectNear(model.Position(), Vector3(1, 0, 5), 1e-5f);

    // Custom control: the caller moves the model; the doll stays out of it.
    doll->SetCustomCtrlModel(true, false);
    model.SetPosition({7, 0, 7});
    doll->SetPosRot({0, 0, 0}, Quaternion::identity, false);
    runtime.Frame();
    ExpectNear(model.Position(), Vector3(7, 0, 7), 1e-5f);
    doll->SetCustomCtrlModel(true, true);
    SCOPED_TRACE("custom and sync now: the model takes the doll's place");
    ExpectNear(model.Position(), Vector3(0, 0, 0), 1e-5f);
    model.SetPosition({4, 0, 4});
    // The direction of the match turns round on the way back: the doll moves to the model's (4, 0,
    // 4). The model therefore does not jump when it starts to follow the doll again in the next
    // frame.
    doll->SetCustomCtrlModel(false, true);
    SCOPED_TRACE("back to the doll: it takes the model's place first");
    ExpectNear(self.Position(), Vector3(4, 0, 4), 1e-5f);
    runtime.Frame();
    ExpectNear(model.Position(), Vector3(4, 0, 4), 1e-5f);

    // A held controller is kept; sync now without a model is an error to the caller.
    PooledActorCtrl* held = doll->ActorCtrl();
    auto* other = SceneObject::Create("Other")->Add<PooledActorCtrl>();
    // A controller offered while one is held is ignored. The empty doll further down holds none
    // and accepts the same one.
    doll->SetActorCtrl(other);
    EXPECT_EQ(doll->ActorCtrl(), held);
    doll->Release();
    runtime.Frame();
    DollControl* empty =
        DollControl::CreateDoll("", 100, "Empty", nullptr, DollTypeEnum::Player, false, false, false);
    EXPECT_THROW(empty->SetCustomCtrlModel(false, true), engine::Error);
    empty->SetActorCtrl(other);
    EXPECT_EQ(empty->ActorCtrl(), other) << "taken when none is held";
}

// Every doll image gets its own copy of the built-in no-alpha material with its mask switch; a
// missing material is logged by each new doll until it is found.
TEST_F(DollControlTest, DollImagesTakeTheNoAlphaMaterialWithTheirOwnMaskSwitch) {
    // The material is shared by the whole class, so one found by an earlier test would hide the
    // missing case checked first.
    DollControl::ResetClassState();
    DebugLog::SetEnableState(true, false);
    // Adding the component is enough to start the search for the material; no model or image is
    // needed.
    SceneObject::Create("Probe")->Add<DollControl>();
    SceneObject::Create("Probe2")->Add<DollControl>();
    size_t missing = 0;
    for (const auto& e : logs.Entries())
        missing += e.level == LogLevel::Error &&
                   e.text == "[DollControl]!!!m_MatNoAlpha Error: m_MatNoAlpha not find!!!";
    EXPECT_EQ(missing, 2u) << "each new doll tries again";
    DebugLog::Reset();

    TempFolder package;
    // The material must be in place before the next doll is made, since the search runs when a
    // doll is created.
    testing_support::WriteBuiltInMaterials(package, {DollControl::kNoAlphaMaterialPath});
    std::vector<std::string> log;
    DollControl* masked = MakeUiDoll(log);
    ASSERT_TRUE(DollControl::NoAlphaMaterial());
    RawImage* second = SceneObject::Create("Preview2")->Add<RawImage>();
    DollControl* open =
        DollControl::CreateDollAsync("Hero", 100, "Doll2", nullptr, Vector3::zero, Vector3::zero,
                                     DollTypeEnum::UIShowRt, false, true, false, nullptr, true);
    open->SetImageRT(second, false);
    bundles->Complete();
    runtime.Frame();
    ASSERT_TRUE(image->GetMaterial());
    ASSERT_TRUE(second->GetMaterial());
    EXPECT_EQ(image->GetMaterial()->GetFloat("_EnableMask"), 1);
    EXPECT_EQ(second->GetMaterial()->GetFloat("_EnableMask"), 0);
    EXPECT_NE(image->GetMaterial(), second->GetMaterial());
    // If the switch were written to the shared material, both images would show the value set
    // last. The separate copies hold 1 and 0 side by side, and the shared one keeps its 0.
    EXPECT_EQ(DollControl::NoAlphaMaterial()->GetFloat("_EnableMask"), 0) << "the shared one is untouched";
    masked->Release();
    open->Release();
    runtime.Frame();
    EXPECT_EQ(Leaks(), 0);
    // Both resets keep the material found here from reaching later tests.
    DollControl::ResetClassState();
    engine::BuiltInResources::Reset();
}

// A walking doll gets its agent (and, only with it, its capsule); placement warps the agent onto
// the navigation mesh, but not from farther than 500 units, and an agent kept off stays off.
TEST_F(DollControlTest, AWalkingDollsAgentFollowsItsPlacementOnTheMesh) {
    SceneObject* floor = SceneObject::Create("Floor");
    // The floor is 1 thick, so a centre at -0.5 puts its top at height 0. It reaches from -10 to
    // 10 in x and z.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->Add<NavSource>()->size = {20, 1, 20};
    auto* surface = SceneObject::Create("Navigation")->Add<NavMeshSurface>();
    surface->settings.cellSize = 0.2f;
    // The mesh has to exist before a walking doll is placed, or there would be nothing to warp its
    // agent onto.
    ASSERT_TRUE(BakeSurfaceNow(*surface));

    DollControl* still =
        DollControl::CreateDoll("Hero", 100, "Still", nullptr, DollTypeEnum::Player, false, false, true);
    EXPECT_FALSE(still->NavAgent());
    EXPECT_FALSE(still->Owner().Get<CapsuleCollider>()) << "a collider only comes with an agent";

    // Of the three closing flags only the first differs from the doll above, and it brings both
    // the agent and the capsule.
    DollControl* doll =
        DollControl::CreateDoll("Hero", 100, "Walker", nullptr, DollTypeEnum::Player, true, false, true);
    NavAgent* agent = doll->NavAgent();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->radius, 0.1f);
    EXPECT_EQ(agent->obstacleAvoidance, ObstacleAvoidance::None);
    auto* capsule = doll->Owner().Get<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.7f);
    // Half of the height 1.7 is 0.85, so the capsule's lower end sits at the doll's origin.
    ExpectNear(capsule->Center(), Vector3(0, 0.85f, 0), 1e-6f);

    // The height of 2 is dropped: the warp puts the doll on the floor at 0, below the point asked
    // for.
    doll->SetBornPos({3, 2, 4}, 0);
    ExpectNear(doll->GetTransform().Position(), Vector3(3, 0, 4), 0.15f);  // on the mesh
    // The floor ends at x = 10, so this point is 890 away from the mesh, beyond the 500 allowed.
    // The doll keeps the exact place given.
    doll->SetBornPos({900, 0, 0}, 0);
    ExpectNear(doll->GetTransform().Position(), Vector3(900, 0, 0), 1e-4f);  // too far: not warped

    // With the last argument true the agent is off after the move. The next call passes false,
    // which switches it on again and puts the doll on the mesh.
    doll->SetPosRot({-2, 0, 1}, Quaternion::identity, true);
    EXPECT_FALSE(agent->Enabled()) << "kept off";
    doll->SetPosRot({-3, 0, 2}, Quaternion::identity, false);
    EXPECT_TRUE(agent->Enabled());
    ExpectNear(doll->GetTransform().Position(), Vector3(-3, 0, 2), 0.15f);
    doll->Release();
    still->Release();
}

// Through the client's own services, a doll's death plays the actor's death sequence, which
// returns the actor to its pool by itself: a release after it does not hand the actor back again.
TEST_F(DollControlTest, ADeadDollsActorLeavesByItsOwnDeathOnce) {
    boot::InstallServices();
    ClientFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero", nullptr, PoolRootType::ACTOR,
                                                                   false);
    bundles->Complete();
    // Held by the test, so the counts can be read after the actor and the doll have gone.
    auto pool = HeroPool();
    ASSERT_TRUE(pool);
    DollControl* doll =
        DollControl::CreateDoll("Hero", 100, "Dying", nullptr, DollTypeEnum::Player, false, false, false);
    ASSERT_TRUE(doll->ActorCtrl());
    EXPECT_EQ(pool->GetActiveCount(), 1);
    doll->Die(false);
    EXPECT_TRUE(doll->IsDie());
    // The actor goes back during these frames, while the doll itself is still unreleased.
    runtime.Frames(5);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the death sequence handed the actor back";
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(pool->GetActiveCount(), 0);
    // The count alone would not prove a single return, as it may read 0 after a second one too.
    // The log is therefore searched for the message that a repeated return leaves.
    for (const auto& e : logs.Entries())
        EXPECT_EQ(e.text.find("Object has UnSpawn"), std::string::npos)
            << "handed back a second time: " << e.text;

    // Without the actor presentation's controller the doll is not marked dead, so its release
    // still returns the actor.
    DollControl* plain =
        DollControl::CreateDoll("Hero", 100, "Plain", nullptr, DollTypeEnum::Player, false, false, false);
    ASSERT_TRUE(plain->ActorCtrl());
    // Replaces the installed controller port with the plain base one, under which Die leaves the
    // doll unmarked. Release must then return the actor itself, or the count would stay at 1.
    shell::Port<ActorControllerPort>::Set(std::make_shared<ActorControllerPort>());
    plain->Die(true);
    EXPECT_FALSE(plain->IsDie());
    plain->Release();
    runtime.Frame();
    EXPECT_EQ(pool->GetActiveCount(), 0);
}
