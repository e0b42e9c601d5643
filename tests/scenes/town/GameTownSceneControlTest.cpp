/*
 * Drives the town scene control through whole sequences, one simulated frame at a time, and checks
 * what it does to its players, pets, camera and script callbacks. The controller and the head-look
 * camera sit on one object, so a walk, an arrival or an area change can be read back from the
 * camera's target and configuration type. Callbacks append short strings to a shared log, which
 * the tests drain and compare. Players appear after their bundle loads are completed and a frame
 * has run, so a test makes the own player before it sends anyone walking. Timed sequences are
 * checked shortly before and shortly after the moment they should change.
 */
#include "scenes/town/GameTownSceneControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

// A town on the fixture's floor: its scene objects under "SceneObjs/<folder>/<name>", the head-look
// camera on the controller's object, and the own player (user 5) at the plaza.
class GameTownSceneControlTest : public TownFixture {
  protected:
    // The class-wide state of the camera and the bubbles is reset before either is used, so values
    // left by an earlier test cannot leak in. The town object stays inactive while its components
    // are added and its three roots are assigned, so the roots are in place when it is activated.
    void SetUp() override {
        TownFixture::SetUp();
        HeadLookCamera::ResetClassState();
        BubbleInfo::ResetClassState();
        UseCameraModule();
        SceneObject* root = SceneObject::Create("SceneObjs");
        for (const char* folder : {"PF_root", "AF_root", "Npc_root", "Other_root"})
            Child(root, folder, {});
        Child(Folder(root, "PF_root"), "PF_Born", {0, 0, 0});
        Child(Folder(root, "PF_root"), "PF_Arena", {6, 0, 6});
        Child(Folder(root, "PF_root"), "PF_Well", {0, 0, 12});
        Child(Folder(root, "AF_root"), "AF_Arena", {-6, 0, 6});
        Child(Folder(root, "Npc_root"), "Npc_1", {8, 0, -8});
        Child(Folder(root, "Other_root"), "Other_Door", {});
        Child(Folder(root, "Other_root"), "Other_Born0", {-12, 0, -12});
        Child(Folder(root, "Other_root"), "Other_BornPet", {-10, 0, -12});
        SceneObject* townObj = SceneObject::Create("Town");
        townObj->SetActive(false);
        townObj->Add<HeadLookCameraConfigObj>();
        camera = townObj->Add<HeadLookCamera>();
        town = townObj->Add<GameTownSceneControl>();
        town->m_SceneObjsRoot.Reset(&root->GetTransform());
        town->m_OwnHeroRoot.Reset(&SceneObject::Create("OwnHeroRoot")->GetTransform());
        town->m_OtherHeroRoot.Reset(&SceneObject::Create("OtherHeroRoot")->GetTransform());
        townObj->SetActive(true);
        // Tests look objects up by these ids: GetSceneObj(3, ...) yields PF_Well.
        town->SetSceneObjTable({{"PF_Born", 1},
                                {"PF_Arena", 2},
                                {"PF_Well", 3},
                                {"AF_Arena", 4},
                                {"Npc_1", 5},
                                {"Other_Door", 6},
                                {"Other_Born0", 7},
                                {"Other_BornPet", 8}});
        town->BuildSceneObjTable();
        // The callbacks are told apart by position: the third reports an arrival, the fourth a
        // destination, the sixth and seventh entering and leaving an area. The slots given nullptr
        // leave no trace in the log.
        town->SetClickObjCallbackLuaFunc(
            nullptr, nullptr, [this](SceneObject* target) { log.push_back("arrive " + target->GetName()); },
            [this](Vector3) { log.push_back("sync"); }, nullptr,
            [this](Collider* c) { log.push_back("enter " + c->GetName()); },
            [this](Collider* c) { log.push_back("exit " + c->GetName()); }, nullptr);
    }
    void TearDown() override {
        HeadLookCamera::ResetClassState();
        BubbleInfo::ResetClassState();
        TownFixture::TearDown();
    }
    // The folder must already exist under the root, because the lookup result is dereferenced
    // without a check.
    static SceneObject* Folder(SceneObject* root, const char* name) {
        return &root->GetTransform().FindChildPath(name)->Owner();
    }
    // The position is set after parenting, so attaching the object to its folder cannot move it
    // away from the given place.
    static SceneObject* Child(SceneObject* parent, const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->GetTransform().SetPosition(at);
        return o;
    }
    // Completing the bundles finishes the load that CreateOwnPlayer asked for, and the frame gives
    // the new player its first tick. That tick already logs one "sync", so a test that compares
    // the log exactly must either expect it first or drain it. The returned reference dangles once
    // the player is removed.
    PlayerMoveController& Own() {
        town->CreateOwnPlayer("Hero", 100, 5, "Me", {0, 0, 0}, false, false, 100);
        bundles->Complete();
        runtime.Frame();
        return *town->OwnPlayerCtrl();
    }
    // Steps at 30 frames a second, so n frames are n / 30 seconds of walking.
    void WalkFrames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(1 / 30.0f);
    }
    // Hands over the entries and leaves the log empty, so each check sees what happened since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    HeadLookCamera* camera = nullptr;
    GameTownSceneControl* town = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(GameTownSceneControlTest, TheOwnPlayerIsMadeFollowedAndReportsItsDestination) {
    PlayerMoveController& own = Own();
    EXPECT_EQ(town->OwnUserId(), 5);
    EXPECT_EQ(town->OwnPlayerObj()->GetName(), "OwnPlayer_doll");
    // No pet has been made, so the query for the own pet answers with the player's object.
    EXPECT_EQ(town->OwnPetObj(), town->OwnPlayerObj());
    EXPECT_EQ(camera->Target(), &own.GetTransform()) << "the camera follows the own player";
    EXPECT_EQ(camera->LastConfigType(), HeadLookCameraType::Player);
    EXPECT_FLOAT_EQ(own.StopDistance(), 1);
    EXPECT_TRUE(own.BubblePlayerName());
    EXPECT_EQ(Take(), (std::vector<std::string>{"sync"}))
        << "the first report on the next tick: where it stands";
    ASSERT_TRUE(town->OwnPlayerGoto({0, 0, 9}));
    // 100 frames are 3.33 s: past one report period but short of two, hence exactly one new entry.
    WalkFrames(100);  // three seconds: the report period
    EXPECT_EQ(Take(), (std::vector<std::string>{"sync"})) << "the new destination";
    EXPECT_FALSE(town->OnePlayerGoto(99, {1, 0, 1})) << "an unknown player";
}

TEST_F(GameTownSceneControlTest, ArrivingAtAConfiguredObjectTurnsTheCameraAndTellsTheScripts) {
    PlayerMoveController& own = Own();
    SceneObject* target = nullptr;
    // Id 3 is PF_Well, 12 units from where the player starts.
    ASSERT_TRUE(town->GetSceneObj(3, target));
    auto* config = target->Add<HeadLookCameraConfigObj>();
    config->m_Config->m_HeadLookCameraType = HeadLookCameraType::TargetObj;
    Take();
    ASSERT_TRUE(town->OwnPlayerGotoObj(target));
    // 200 frames are about 6.7 s. Periodic "sync" entries may fall into that time, so the arrival
    // is searched for below instead of comparing the whole log.
    WalkFrames(200);
    const std::vector<std::string> seen = Take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "arrive PF_Well"), seen.end());
    EXPECT_EQ(camera->Target(), &target->GetTransform());
    EXPECT_EQ(camera->LastConfigType(), HeadLookCameraType::TargetObj);
    ASSERT_TRUE(town->OwnPlayerGoto({0, 0, 0}));
    WalkFrames(2);
    EXPECT_EQ(camera->Target(), &own.GetTransform()) << "walking takes the camera back";
}

TEST_F(GameTownSceneControlTest, AreaConfigurationsOfTheHighestLevelWin) {
    Own();
    // Returns the collider because the enter and exit handlers take one; the configuration sits on
    // the same object and is reached through the collider's owner.
    auto area = [](const char* name, int level, HeadLookCameraType type) {
        SceneObject* o = SceneObject::Create(name);
        auto* c = o->Add<HeadLookCameraConfigObj>();
        c->m_Config->m_HeadLookCameraType = type;
        c->m_Config->m_Level = level;
        return o->Add<BoxCollider>();
    };
    Collider* low = area("Low", 1, HeadLookCameraType::AreaObj);
    Collider* high = area("High", 5, HeadLookCameraType::AreaObj);
    Collider* target = area("Target", 9, HeadLookCameraType::TargetObj);
    town->OnOwnEnterArea(low);
    town->OnOwnEnterArea(high);
    // This level, 9, is the highest of the three, yet the level 5 area keeps the camera: the type
    // is what excludes the configuration. The script callback is told about this area all the
    // same.
    town->OnOwnEnterArea(target);
    EXPECT_EQ(Take(), (std::vector<std::string>{"sync", "enter Low", "enter High", "enter Target"}));
    ASSERT_EQ(town->AreaCameraConfigs().size(), 2u) << "a target-object configuration is no area";
    EXPECT_EQ(camera->NowTargetConfig(), high->Owner().Get<HeadLookCameraConfigObj>()->m_Config);
    // Leaving hands the camera to the next best area still occupied, here level 1, and to the
    // player once none is left.
    town->OnOwnExitArea(high);
    EXPECT_EQ(camera->NowTargetConfig(), low->Owner().Get<HeadLookCameraConfigObj>()->m_Config);
    town->OnOwnExitArea(low);
    EXPECT_EQ(camera->LastConfigType(), HeadLookCameraType::Player);
}

TEST_F(GameTownSceneControlTest, OtherPlayersAndPetsComeAndGoWithTheirDolls) {
    Own();
    town->CreateOtherPlayer("Hero", 100, 12, "Ann", {5, 0, 5}, false, false, 100);
    town->CreatePet("Hero", 100, 12, {5, 0, 5}, false);
    bundles->Complete();
    runtime.Frame();
    ASSERT_TRUE(town->PlayerCtrl(12));
    ASSERT_TRUE(town->PetCtrl(12));
    EXPECT_EQ(town->PetCtrl(12)->PetTarget(), &town->PlayerCtrl(12)->GetTransform())
        << "another's pet follows at once";
    // A handle can be asked later whether its object still exists, which a plain pointer could not
    // answer after the doll is destroyed.
    Handle<SceneObject> petObj(town->GetPetObj(12));
    EXPECT_EQ(petObj->GetName(), "Pet_12_doll");
    town->RemoveOnePlayer(12, false);
    runtime.Frame();
    EXPECT_FALSE(town->PlayerCtrl(12));
    EXPECT_TRUE(petObj) << "the pet stays";
    // Drops the pet's controller as well as the players, while the pet's doll object lives on
    // until ReleaseAll.
    town->RemoveAllPlayer();
    runtime.Frame();
    EXPECT_FALSE(town->PetCtrl(12));
    EXPECT_FALSE(town->OwnPlayerCtrl());
    EXPECT_TRUE(petObj) << "its owner was gone: the pet doll stays until the scene releases all";
    town->ReleaseAll();
    runtime.Frame();
    EXPECT_FALSE(petObj);
}

TEST_F(GameTownSceneControlTest, TheGoHomeWalkHidesThePlayerWhenItsTimeIsUp) {
    PlayerMoveController& own = Own();
    int done = 0;
    // The walk lasts 2 s. 99 frames of 0.02 s make 1.98 s, so the callback is still due; three
    // more make 2.04 s and it has run exactly once.
    town->TryPlayGoHome(2, [&] { ++done; });
    EXPECT_FALSE(town->CanClick);
    EXPECT_TRUE(town->IsGoingHome());
    // The own player normally stops 1 unit short; during this walk it goes right up to its
    // destination.
    EXPECT_FLOAT_EQ(own.StopDistance(), 0);
    runtime.Frames(99, 0.02f);
    EXPECT_EQ(done, 0);
    runtime.Frames(3, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(town->IsGoingHome());
    EXPECT_FALSE(own.PlayerDoll()->ModelObj()->ActiveSelf()) << "hidden at the door";
    EXPECT_FALSE(town->CanClick) << "clicks stay blocked";
}

TEST_F(GameTownSceneControlTest, ReleaseClearsTheSceneAndLeavesClicksOn) {
    Own();
    // Blocked beforehand so that the check below proves Release turns clicks on, instead of
    // finding them untouched.
    town->CanClick = false;
    town->Release();
    runtime.Frame();
    EXPECT_FALSE(town->OwnPlayerCtrl());
    EXPECT_TRUE(town->CanClick);
    EXPECT_TRUE(town->DollDict().empty());
    EXPECT_EQ(listener->cameraModuleMode, true) << "the listener goes back to the camera module";
}

TEST_F(GameTownSceneControlTest, TheLeaveHomeWalkBlocksClicksUntilTheDoorOpensAndGivesTheJoystickBackAfter) {
    PlayerMoveController& own = Own();
    // Switched on first so the sequence has a mode to take away and to restore.
    own.IsJoyStickMode = true;
    town->CreatePet("Hero", 100, 5, {0, 0, 0}, false);
    bundles->Complete();
    runtime.Frame();
    ASSERT_TRUE(town->PetCtrl(5));
    EXPECT_FALSE(town->PetCtrl(5)->PetTarget()) << "the own pet waits for the sequence";
    int done = 0;
    town->EnterTownWithLeaveHomeAni([&] { ++done; });
    EXPECT_FALSE(town->CanClick);
    EXPECT_FALSE(own.IsJoyStickMode);
    runtime.Frames(45, 0.02f);  // 0.9 s
    EXPECT_FALSE(town->CanClick);
    EXPECT_FALSE(town->IsLeavingHome());
    runtime.Frames(10, 0.02f);  // 1.1 s: the door opened
    EXPECT_TRUE(town->CanClick);
    EXPECT_TRUE(town->IsLeavingHome()) << "walking out of the door";
    // The player was made at the origin, about 17 units from Other_Born0, so being this close
    // shows it was moved there and did not walk.
    EXPECT_LT(Vector3::Distance(own.GetTransform().Position(), {-12, 0, -12}), 1.5f) << "placed at the door";
    runtime.Frames(130, 0.02f);  // 3.7 s
    EXPECT_TRUE(own.IsJoyStickMode) << "the joystick is back after the leave-home time";
    // The limit of 300 frames, 10 s, makes a walk that does not arrive fail the next check instead
    // of hanging the run.
    for (int i = 0; i < 300 && town->IsLeavingHome(); ++i)
        runtime.Frame(1 / 30.0f);
    EXPECT_FALSE(town->IsLeavingHome()) << "arrived at the plaza";
    // 40 frames are 1.33 s, enough to pass the one second the pet waits.
    runtime.Frames(40, 1 / 30.0f);
    EXPECT_EQ(town->PetCtrl(5)->PetTarget(), &own.GetTransform())
        << "the pet follows a second after the arrival";
    EXPECT_EQ(done, 0) << "without the camera move's end state the callback waits";
}

// From a door in any direction, at any distance, the walk out of it reaches the plaza (at the
// speed and stopping distance where the agent rests a little outside that distance).
TEST_F(GameTownSceneControlTest, TheLeaveHomeWalkArrivesFromADoorInEveryDirection) {
    town->PlayerMoveSpeed = 3.5f;
    town->OffsetOfDesAndMaster = 3;
    Own();
    SceneObject* door = &town->m_SceneObjsRoot->FindChildPath("Other_root/Other_Born0")->Owner();
    // Twelve directions by four distances give 48 walks, all made by the same player in the same
    // scene, so each also starts from the state the previous one left.
    for (int degrees = 0; degrees < 360; degrees += 30)
        for (float distance : {4.1f, 7.3f, 11.2f, 14.1f}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, " << distance << " units");
            const float a = static_cast<float>(degrees) * Mathf::Deg2Rad;
            // Zero degrees points along +z and 90 along +x: 90 degrees at 4.1 units puts the door
            // at (4.1, 0, 0).
            door->GetTransform().SetPosition(Vector3{std::sin(a), 0, std::cos(a)} * distance);
            town->TryPlayLeaveHome();
            for (int i = 0; i < 60 && !town->IsLeavingHome(); ++i)
                runtime.Frame(1 / 30.0f);
            // This has to be a hard stop. If the door had not opened, the loop below would end at
            // once and the arrival check would pass without any walk.
            ASSERT_TRUE(town->IsLeavingHome()) << "the door opened";
            for (int i = 0; i < 600 && town->IsLeavingHome(); ++i)
                runtime.Frame(1 / 30.0f);
            EXPECT_FALSE(town->IsLeavingHome()) << "arrived at the plaza";
        }
}
