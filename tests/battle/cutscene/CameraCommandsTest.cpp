/*
 * Drives the camera cut-scene commands through a real timeline and reads the resulting pose back
 * from the camera module. A test sets a command's times, starts the timeline, steps frames to a
 * chosen moment and checks the pose there. It then ends the command, by letting its time pass or
 * by stopping the timeline, and in nearly every case checks that the camera is back where it was.
 * The module and the battle camera are shared by the commands, so who holds them matters as much
 * as the pose.
 */
#include <gtest/gtest.h>

#include "battle/core/ZarvoBattleFormation.h"
#include "battle/cutscene/CmtCameraCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "camera/control/BattleCamera.h"
#include "camera/module/CameraModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Camera.h"
#include "shell/LuaHelper.h"
#include "support/MathExpect.h"

namespace {

// The battle camera rig: a parent node at the origin and the main camera under it, looking down +z
// from (0, 0, -10), with the battle camera component on the camera's node.
class CameraCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        rig = engine::SceneObject::Create("BattleCamera");
        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetParent(&rig->GetTransform(), false);
        cam->Add<engine::Camera>();
        battle = cam->Add<BattleCamera>();
        module = &dynamic_cast<CameraModule&>(
            ClientFramework::LuaHelper::GetGameManager()->GetGameModule(CameraModule::kName));
        module->SetPos({0, 0, -10});
        module->SetRot(engine::Quaternion::identity);
        runtime.Frame(0.02f);
        owner->GetTransform().SetPosition({-2, 0, 0});
        target->GetTransform().SetPosition({2, 0, 0});
        // At 30 timeline frames a second this is 10 s, well past the longest command (3 s), so a
        // command's end is never the timeline's own end.
        timeline->Length = 300;
    }
    // The small margin absorbs rounding in the summed float: one second at 0.05 gives 20 frames,
    // where a sum just under 1 would otherwise add a 21st.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            runtime.Frame(dt);
    }
    engine::SceneObject* rig = nullptr;
    BattleCamera* battle = nullptr;
    CameraModule* module = nullptr;
};

TEST_F(CameraCommandsTest, NearFarMovesAlongTheCameraAxesAndPutsItBackAtStop) {
    auto* move = AddCommand<CmtCameraNearFar>("Near", 0, 2);
    move->FirstTime = 0.5f;
    move->ThirdTime = 0.5f;
    move->Distance = 4;
    move->OffsetY = 1;
    Start();
    EXPECT_FALSE(battle->Enabled());
    // One second falls between the 0.5 s move in and the 0.5 s move back, which starts at 1.5 s.
    // From (0, 0, -10), 4 forward and 1 up give (0, 1, -6).
    Run(1.0f);
    ExpectNear(module->Pos(), engine::Vector3(0, 1, -6), 1e-3f);  // the hold
    // A pause hands the camera back to the battle camera although the command is still playing;
    // resuming takes it again.
    ZarvoBattleEngine::Pause(true);
    EXPECT_TRUE(battle->Enabled());
    ZarvoBattleEngine::Pause(false);
    EXPECT_FALSE(battle->Enabled());
    Run(1.1f);
    EXPECT_FALSE(move->IsPlaying());
    ExpectNear(module->Pos(), engine::Vector3(0, 0, -10), 1e-3f);
    EXPECT_TRUE(battle->Enabled());
}

TEST_F(CameraCommandsTest, RotateInPlaceTurnsToItsAngleAndBackWithoutMoving) {
    auto* turn = AddCommand<CmtCameraRotate>("Turn", 0, 2);
    turn->m_kRotate = {0, 90, 0};
    turn->FirstTime = 0.5f;
    turn->ThirdTime = 0.5f;
    Start();
    Run(1.0f);
    ExpectNear(module->Rot() * engine::Vector3::forward, engine::Vector3(1, 0, 0), 1e-3f);
    ExpectNear(module->Pos(), engine::Vector3(0, 0, -10), 1e-3f);
    // Stopped at 1 s, still in the hold, so the old rotation has to return at once and not through
    // the timed turn back.
    timeline->Stop();
    ExpectNear(module->Rot() * engine::Vector3::forward, engine::Vector3(0, 0, 1), 1e-3f);
}

TEST_F(CameraCommandsTest, RotateAroundTheTargetKeepsItsDistanceAndLooksAtIt) {
    auto* swing = AddCommand<CmtCameraRotate>("Swing", 0, 3);
    swing->m_kRotate = {0, -90, 0};
    swing->m_eRotationAxis = CameraRotationAxis::AroundTarget;
    swing->FirstTime = 1;
    swing->ThirdTime = 1;
    engine::SceneObject::Create("Root")->GetTransform().SetParent(&target->GetTransform(),
                                                                  false);  // the pivot
    Start();
    const float radius = engine::Vector3::Distance(module->Pos(), {2, 0, 0});
    // Twenty steps of 0.05 s cover the whole one-second swing. Checking each one rules out a
    // straight slide between the end points: with a radius of about 10.2, a 90-degree chord would
    // pass only about 7.2 from the target halfway.
    for (int i = 0; i < 20; ++i) {
        runtime.Frame(0.05f);
        const engine::Vector3 pos = module->Pos();
        EXPECT_NEAR(engine::Vector3::Distance(pos, {2, 0, 0}), radius, 1e-3f);
        const engine::Vector3 toTarget = (engine::Vector3(2, 0, 0) - pos).normalized();
        ExpectNear(module->Rot() * engine::Vector3::forward, toTarget, 1e-3f);
    }
    timeline->Stop();
    ExpectNear(module->Pos(), engine::Vector3(0, 0, -10), 1e-3f);
}

TEST_F(CameraCommandsTest, ShakeRunsItsFullLengthPastAnEarlyStopThenClearsTheOffset) {
    auto* shake = AddCommand<CmtCameraShake>("Shake", 0, 1);
    shake->Amplitude = 1;
    shake->Frequency = 3;
    // The fixture's own release deactivates the instance, which would cut the shake off at the
    // stop.
    timeline->SetReleaseFunc([](engine::SceneObject*) { return true; });  // stays active
    Start();
    Run(0.1f);
    const float moved = module->ParentPosOffset().magnitude();
    EXPECT_GT(moved, 0.1f);
    timeline->Stop();
    Run(0.3f);
    bool movedAfterStop = false;
    // The offset swings through zero, so a single sample could miss the motion; one of six is
    // enough. They end near 0.58 s, inside the shake's one second.
    for (int i = 0; i < 6; ++i) {
        runtime.Frame(0.03f);
        movedAfterStop |= module->ParentPosOffset().magnitude() > 0.05f;
    }
    EXPECT_TRUE(movedAfterStop);
    Run(1.0f);
    ExpectNear(module->ParentPosOffset(), engine::Vector3::zero, 1e-6f);

    // Parked in its pool mid-shake, the instance leaves the camera where it belongs.
    timeline->SetReleaseFunc([this](engine::SceneObject* o) {
        o->SetActive(false);
        return true;
    });
    // The first release left the instance active, so it can start again without being reactivated.
    Start();
    Run(0.1f);
    EXPECT_GT(module->ParentPosOffset().magnitude(), 0.1f);
    timeline->Stop();
    ExpectNear(module->ParentPosOffset(), engine::Vector3::zero, 1e-6f);
}

// Puts the owner on the player's side, so clips play unmirrored unless a test changes its force.
class CameraAnimTest : public CameraCommandsTest {
  protected:
    void SetUp() override {
        CameraCommandsTest::SetUp();
        owner->Get<ZarvoActorCtrl>()->ForceID = 1;
        ZarvoBattleFormation::SetPlayerForce(1);
        ZarvoBattleFormation::SetFormationSize(1, 1, 2);  // DefaultDis 2
        // A height that no command in these tests moves the rig to, so a restored pose can't be
        // mistaken for one left behind.
        module->SetParentPos({0, 5, 0});
        runtime.Frame(0.02f);
    }
    void TearDown() override {
        // The formation is class-wide state and would carry over into later tests.
        ZarvoBattleFormation::ResetClassState();
        CameraCommandsTest::TearDown();
    }
    CmtCameraAnim* Anim(const std::string& name, float start, float end) {
        auto* c = AddCommand<CmtCameraAnim>(name, start, end);
        // With no curves the clip moves nothing itself, so a change of the rig's pose comes from
        // the command. Its 5 s outlast the 2 s commands.
        c->m_kAnimClip =
            std::make_shared<engine::AnimationClip>("Cam_" + name, std::vector<engine::ClipCurve>{}, 5.0f);
        return c;
    }
    engine::Animation* CameraAnimation() const { return battle->Owner().Get<engine::Animation>(); }
};

TEST_F(CameraAnimTest, PlayHoldsTheCameraSlidesTowardTheTargetAndStopPutsEverythingBack) {
    auto* anim = Anim("A", 0, 2);
    anim->FirstTime = 0.5f;
    anim->ThirdTime = 0.5f;
    const engine::Vector3 camPos = module->Pos();
    Start();
    EXPECT_FALSE(module->Enable);
    EXPECT_FALSE(battle->Enabled());
    ASSERT_NE(CameraAnimation()->GetClip("CameraAnim"), nullptr);
    ExpectNear(module->ParentPos(), {-2, 0, 0}, 1e-4f);
    ExpectNear(module->ParentScale(), {1, 1, 1}, 1e-4f);
    Run(1.6f);
    ExpectNear(module->ParentPos(), {0, 0, 0}, 0.05f);  // DefaultDis short of the target at (2, 0, 0)
    ZarvoBattleEngine::Pause(true);
    EXPECT_FLOAT_EQ(CameraAnimation()->State("CameraAnim")->speed, 0);
    ZarvoBattleEngine::Pause(false);
    EXPECT_FLOAT_EQ(CameraAnimation()->State("CameraAnim")->speed, 1);
    timeline->Stop();
    EXPECT_EQ(CameraAnimation()->GetClip("CameraAnim"), nullptr);
    EXPECT_TRUE(module->Enable);
    EXPECT_TRUE(battle->Enabled());
    ExpectNear(module->ParentPos(), {0, 5, 0}, 1e-4f);
    ExpectNear(module->ParentScale(), {1, 1, 1}, 1e-4f);
    ExpectNear(module->Pos(), camPos, 1e-3f);
}

TEST_F(CameraAnimTest, TheOtherSideIsMirroredTheRigGrowsWithTheOwnerAndASkippedRunChangesNothing) {
    owner->Get<ZarvoActorCtrl>()->ForceID = 2;
    owner->GetTransform().SetLocalScale({2, 2, 2});
    auto* anim = Anim("A", 0, 2);
    anim->StartPos = CameraAnimStartPos::Owner;
    Start();
    // The owner's scale of 2 applies to all axes, and mirroring then negates x alone.
    ExpectNear(module->ParentScale(), {-2, 2, 2}, 1e-4f);
    ExpectNear(module->ParentRot() * engine::Vector3::forward, {1, 0, 0}, 1e-3f);  // yaw +90
    timeline->Stop();
    ExpectNear(module->ParentScale(), {1, 1, 1}, 1e-4f);

    // The stop ran the fixture's release, which deactivated the instance.
    instance->SetActive(true);
    timeline->Initialize(owner, target, PlayTimeLineMode::DEFERRED, false, CameraAnimMode::PLAY);
    RenderFrames(2);
    ExpectNear(module->ParentScale(), {2, 2, 2}, 1e-4f);  // deferred runs are never mirrored
    timeline->Stop();

    instance->SetActive(true);
    timeline->Initialize(owner, target, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::SKIP);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(module->Enable);
    EXPECT_EQ(CameraAnimation()->GetClip("CameraAnim"), nullptr);
}

TEST_F(CameraAnimTest, ASecondHolderRestoresTheFirstBeforeSavingAndTheFirstsStopLeavesItInControl) {
    auto* first = Anim("First", 0, 2);
    first->StartPos = CameraAnimStartPos::TargetFormation;
    auto* second = Anim("Second", 0.5f, 2);
    second->StartPos = CameraAnimStartPos::Target;
    // Ends the first at 1 s, while the second, running from 0.5 to 2 s, still holds the camera.
    first->End = 1;
    Start();
    // Thirty rendered frames are 15 timeline frames, or 0.5 s: the second's start here, the
    // first's end after the next batch.
    RenderFrames(2 * 15);  // the second takes the camera
    EXPECT_TRUE(second->IsPlaying());
    ExpectNear(module->ParentPos(), {2, 0, 0}, 1e-4f);
    RenderFrames(2 * 15);  // the first's stop
    EXPECT_FALSE(first->IsPlaying());
    // A stop that restored regardless of the holder would enable the module and move the rig away
    // under the second command.
    EXPECT_FALSE(module->Enable);
    ExpectNear(module->ParentPos(), {2, 0, 0}, 1e-4f);
    timeline->Stop();
    // Had the second saved its pose before the first was undone, this would be the first's
    // formation position instead.
    ExpectNear(module->ParentPos(), {0, 5, 0}, 1e-4f);  // the pose from before either
    EXPECT_TRUE(module->Enable);
}

}  // namespace
