/*
 * Checks the commands that move, turn and scale actors and those that steer the battle camera, and
 * that what they change temporarily is given back. Each test places the actors, adds commands with
 * times in seconds, starts the timeline and steps game time with Run() to moments inside and after
 * each phase. Sides matter throughout: an actor's ForceID decides whether offsets are mirrored and
 * whether the camera commands act at all. The formation is class-wide state, set up for each test
 * and reset after it.
 */
#include <gtest/gtest.h>

#include "battle/core/ZarvoBattleFormation.h"
#include "battle/cutscene/CmtCameraCommands.h"
#include "battle/cutscene/CmtMotionCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "camera/module/CameraModule.h"
#include "engine/render/Camera.h"
#include "support/MathExpect.h"

namespace {

// Owner at the origin facing +z, target at (4, 0, 0); each with a "Root" node at its feet; the
// owner on the player's side (1), the target on the other (2) whose centre is at (10, 0, 0).
class MotionCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        owner->GetTransform().SetPosition({0, 0, 0});
        for (engine::SceneObject* actor : {owner, target})
            engine::SceneObject::Create("Root")->GetTransform().SetParent(&actor->GetTransform(), false);
        ownerCtrl = owner->Get<ZarvoActorCtrl>();
        targetCtrl = target->Get<ZarvoActorCtrl>();
        ownerCtrl->ForceID = 1;
        targetCtrl->ForceID = 2;
        ZarvoBattleFormation::SetPlayerForce(1);
        ZarvoBattleFormation::SetFormationSize(1, 1, 1);
        ZarvoBattleFormation::SetFormationPos(2, 1, 0, 0, 10, 0, 0);
        timeline->Length = 300;
    }
    void TearDown() override {
        // The formation outlives the fixture, so without this reset the next test would start with
        // these sides and positions.
        ZarvoBattleFormation::ResetClassState();
        CutsceneFixture::TearDown();
    }
    void Run(float seconds, float dt = 0.05f) {
        // The margin absorbs float error in the sum, so Run(1.0f) is 20 steps of 0.05 and not 21.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            runtime.Frame(dt);
    }
    ZarvoActorCtrl* ownerCtrl = nullptr;
    ZarvoActorCtrl* targetCtrl = nullptr;
};

TEST_F(MotionCommandsTest, MoveToTheTargetSidesCentreMirrorsTheOffsetForTheOtherSide) {
    struct Case {
        int32_t ownerForce;
        engine::Vector3 expected;
    };
    // The centre is (10, 0, 0) and the offset (2, 0, 1). An owner on side 1 gets their sum, (12,
    // 0, 1); for side 2 the offset is turned round, giving (8, 0, -1).
    for (const Case& c : {Case{1, {12, 0, 1}}, Case{2, {8, 0, -1}}}) {
        ownerCtrl->ForceID = c.ownerForce;
        instance->SetActive(true);
        auto* move = AddCommand<CmtMove>("Move", 0, 1);
        move->PosType = MovePosType::TARGET_SIDE_CENTER;
        move->OffsetPos = {2, 0, 1};
        // Replaces the timeline's list, so each pass runs its own command and not the one
        // destroyed in the pass before.
        timeline->SetTimeLines({move});
        Start();
        ExpectNear(move->GetEndPos(), c.expected, 1e-4f);
        // Stopped long before its end, the move still puts the owner at the end position.
        timeline->Stop();
        ExpectNear(ownerCtrl->GetActorPosition(), c.expected, 1e-4f);
        runtime.DestroyNow(&move->Owner());
        ownerCtrl->SetActorPosition({0, 0, 0});
    }
}

TEST_F(MotionCommandsTest, MoveEasesByItsExponentAndAZeroLengthMoveJumpsAtItsFrame) {
    auto* move = AddCommand<CmtMove>("Move", 0, 1);
    move->PosType = MovePosType::TARGET_NODE;
    // Progress is raised to this power: half-way in time gives 0.5 * 0.5 = 0.25 of the 4 units, so
    // x = 1.
    move->Acceleration = 2;
    auto* jump = AddCommand<CmtMove>("Jump", 2, 2);
    jump->PosType = MovePosType::OWNER_NODE;
    jump->IsMoveTarget = true;
    jump->OffsetPos = {0, 0, 3};
    Start();
    Run(0.55f);  // the step writes the place of the time before it: 0.5 s
    EXPECT_NEAR(ownerCtrl->GetActorPosition().x, 4 * 0.25f, 1e-3f);
    Run(0.6f);
    ExpectNear(ownerCtrl->GetActorPosition(), {4, 0, 0}, 1e-4f);
    Run(1.0f);  // frame 60: the jump is stopped without ever playing
    EXPECT_FALSE(jump->IsPlaying());
    // The owner stood at (4, 0, 0) by then, so the jump's goal was fixed when the timeline
    // started, with the owner's node still at the origin.
    ExpectNear(targetCtrl->GetActorPosition(), {0, 0, 3}, 1e-4f);
}

TEST_F(MotionCommandsTest, MoveCurrentStartsWhereTheMoverStandsAndReturnGoesHome) {
    auto* away = AddCommand<CmtMoveCurrent>("Away", 0.5f, 1.5f);
    away->PosType = MovePosType::TARGET_NODE_FACING_OWNER;
    away->OffsetPos = {0, 0, 1};  // one unit in front of the target, towards the owner
    auto* back = AddCommand<CmtReturn>("Back", 2, 3);
    Start();
    // Done after Start(), so a start point read during initialisation would still be the origin,
    // and the check at 0.55 s would fail.
    ownerCtrl->SetActorPosition({0, 5, 0});  // moved by something else before the command starts
    Run(0.55f);
    ExpectNear(ownerCtrl->GetActorPosition(), {0, 5, 0}, 0.3f);  // just set off from where it stood
    Run(1.0f);
    // The target's x of 4 less the one unit towards the owner.
    ExpectNear(ownerCtrl->GetActorPosition(), {3, 0, 0}, 1e-3f);
    Run(1.5f);
    // Home is where the owner stood when the timeline started, not the place it was pushed to
    // later.
    ExpectNear(ownerCtrl->GetActorPosition(), {0, 0, 0}, 1e-3f);
    EXPECT_FALSE(back->IsPlaying());
}

TEST_F(MotionCommandsTest, TurnToFacesTheTargetHoldsAndGivesTheStartRotationBack) {
    auto* turn = AddCommand<CmtTurnTo>("Turn", 0, 2);
    // The turn takes the first 0.5 s and the way back the last 0.5 s, which leaves a hold from 0.5
    // s to 1.5 s. The check at 1 s falls inside it.
    turn->FirstTime = 0.5f;
    turn->ThirdTime = 0.5f;
    Start();
    Run(1.0f);
    ExpectNear(owner->GetTransform().Forward(), {1, 0, 0}, 1e-3f);
    ZarvoBattleEngine::Pause(true);
    // If this second counted, the command would be at 2 s and already turned back.
    Run(1.0f);
    ExpectNear(owner->GetTransform().Forward(), {1, 0, 0}, 1e-3f);  // frozen
    ZarvoBattleEngine::Pause(false);
    Run(1.1f);
    EXPECT_FALSE(turn->IsPlaying());
    ExpectSameRotation(owner->GetTransform().Rotation(), engine::Quaternion::identity);
}

TEST_F(MotionCommandsTest, RotateAndScaleGiveBackWhatTheActorHadWhenTheTimelineStarted) {
    auto* spin = AddCommand<CmtRotate>("Spin", 0, 1);
    auto* grow = AddCommand<CmtScale>("Grow", 0, 2);
    grow->DstScale = 2;
    grow->IsSacleTarget = true;
    Start();
    // At 1.5 s the spin has ended and the scaling still plays, so the first must have restored its
    // actor at its own end and the second does so at the stop.
    Run(1.5f);
    ExpectNear(target->GetTransform().LocalScale(), {2, 2, 2}, 1e-4f);
    EXPECT_FALSE(spin->IsPlaying());
    ExpectSameRotation(owner->GetTransform().Rotation(), engine::Quaternion::identity);
    timeline->Stop();
    ExpectNear(target->GetTransform().LocalScale(), {1, 1, 1}, 1e-4f);
}

// The focus and the zoom only serve owners on the player's side.
TEST_F(MotionCommandsTest, FocusAndScaleActOnlyForThePlayersSide) {
    engine::SceneObject* rig = engine::SceneObject::Create("BattleCamera");
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetParent(&rig->GetTransform(), false);
    cam->Add<engine::Camera>();
    // The module is looked up after a frame has run with the tagged camera in the scene.
    runtime.Frame(0.02f);
    auto module = CameraModule::Find();
    ASSERT_NE(module, nullptr);
    module->SetFov(40);
    // Side 2 goes first and must leave the camera untouched; side 1 then shows that the same
    // commands do act.
    for (int32_t force : {2, 1}) {
        ownerCtrl->ForceID = force;
        instance->SetActive(true);
        auto* focus = AddCommand<CmtCameraFocus>("Focus", 0, 2);
        focus->TargetPos = CameraFocusTargetPos::TargetFormation;
        focus->FirstTime = 0.5f;
        focus->ThirdTime = 0.5f;
        auto* zoom = AddCommand<CmtCameraScale>("Zoom", 0, 2);
        zoom->Fov = 20;
        timeline->SetTimeLines({focus, zoom});
        Start();
        // One second is inside the focus command's hold, between 0.5 s and 1.5 s, so the camera
        // has arrived and not yet left.
        Run(1.0f);
        if (force == 1) {
            ExpectNear(module->ParentPos(), {10, 0, 0}, 1e-3f);
            EXPECT_NEAR(module->Fov(), 20, 1.0f);
        } else {
            ExpectNear(module->ParentPos(), {0, 0, 0}, 1e-3f);
            EXPECT_FLOAT_EQ(module->Fov(), 40);
        }
        timeline->Stop();
        ExpectNear(module->ParentPos(), {0, 0, 0}, 1e-3f);
        EXPECT_FLOAT_EQ(module->Fov(), 40);
        runtime.DestroyNow(&focus->Owner());
        runtime.DestroyNow(&zoom->Owner());
    }
}

// A command whose Init fails sits the run out: it is never played or stopped, and the commands
// after it are still initialised and play (before, they played without a timeline and crashed).
TEST_F(MotionCommandsTest, ACommandWhoseInitFailsSitsTheRunOut) {
    auto* move = AddCommand<CmtMove>("Move", 0, 1);
    move->PosType = MovePosType::TARGET_NODE;  // no target: its Init throws
    AddCommand("A", 0, 0.5f);
    auto* spin = AddCommand<CmtRotate>("Spin", 0, 1);
    spin->RotateSpeed = 90;
    // 45 frames are 1.5 s, so the timeline outlasts its commands and then ends by itself.
    timeline->Length = 45;
    // Away from the origin, so that a move that did end somewhere would show.
    ownerCtrl->SetActorPosition({1, 0, 0});
    timeline->Initialize(owner, nullptr, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[CmtTimeLineCtrl.Initialize]Skill_Test error"));
    Run(0.5f);
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_TRUE(spin->IsPlaying());
    // At 90 degrees a second the owner has turned by roughly 45 by now; the check just needs a
    // clear turn.
    EXPECT_GT(engine::Quaternion::Angle(owner->GetTransform().Rotation(), engine::Quaternion::identity), 1);
    Run(1.5f);
    // The recorder's 0.5 s end is frame 15, so the failed command before it has not shifted its
    // timing.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Init@0", "A.Play@0", "A.Stop@15"}));
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(releases, 1);
    ExpectSameRotation(owner->GetTransform().Rotation(), engine::Quaternion::identity);
    ExpectNear(ownerCtrl->GetActorPosition(), {1, 0, 0}, 1e-5f);  // the move never ended anywhere
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception), 1u);       // the failed Init's reason only
}

}  // namespace
