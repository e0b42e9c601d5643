/*
 * Checks how a battle camera picks its framing for a target and then moves there, at once or by
 * easing. CameraLook takes the target, a flag for the evolution record and a flag for immediate
 * placement; later frames carry on the follow. The follow writes its pose to the camera module,
 * which passes it on to the main camera, so most checks read the module and a few read the
 * camera's transform.
 */
#include <gtest/gtest.h>

#include "boot/ClientBoot.h"
#include "camera/CameraFixture.h"
#include "camera/control/BattleCamera.h"
#include "support/MathExpect.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

class BattleCameraTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = MakeCamera("Camera", false);
        battle = camera->Owner().Add<BattleCamera>();
        battle->CritterDefaultOffset_ = {{0, -2, 5}, {10, 0, 0}, 0.6f, 8};
        battle->CritterEvolutionOffset_ = {{0, 0, 20}, {0, 0, 0}, 1.0f, 0};
        battle->PlayerTargetOffset = {0, 1, 0};
        target = engine::SceneObject::Create("Actor");
        target->GetTransform().SetPosition({3, 0, 3});
        // A yaw of 90 degrees points the target's forward axis along +x, so an offset applied in
        // world axes instead of the target's would give a visibly different position.
        target->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        runtime.Frame();
    }
    engine::Camera* camera = nullptr;
    BattleCamera* battle = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(BattleCameraTest, TheFramingComesFromTheEvolutionRecordThenTheNodeThenTheDefault) {
    auto* cfg = target->Add<CamCfg>();
    cfg->offset_config = {0, 0, 7};
    cfg->vectorSmooth = 0.3f;
    cfg->rotationSmooth = 2;
    // The target carries a CamCfg throughout, yet the evolution flag wins over it. The same call
    // without the flag uses the CamCfg, whose framing also drops the (0, 1, 0) look offset.
    battle->CameraLook(&target->GetTransform(), true, false);
    ExpectNear(battle->VectorOffset(), {0, 0, 20}, 0);
    EXPECT_EQ(battle->RotationSmooth(), 0.01f);  // 0 becomes 0.01
    ExpectNear(battle->LookOffset(), {0, 1, 0}, 0);
    battle->CameraLook(&target->GetTransform(), false, false);
    ExpectNear(battle->VectorOffset(), {0, 0, 7}, 0);
    EXPECT_EQ(battle->VectorSmooth(), 0.3f);
    ExpectNear(battle->LookOffset(), {0, 0, 0}, 0);
    ExpectNear(battle->RotationOffset(), {0, 0, 0}, 0);
    // The node's framing: the camera looks at the node from behind it in the node's axes.
    battle->CameraLook(&target->GetTransform(), false, true);
    ExpectNear(module->Pos(), {3 - 7, 0, 3}, 1e-4f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(0, 90, 0));
    ExpectNear(camera->GetTransform().Position(), {-4, 0, 3}, 1e-4f);  // applied in this frame
    runtime.DestroyNow(cfg);
    battle->CameraLook(&target->GetTransform(), false, false);
    ExpectNear(battle->VectorOffset(), {0, -2, 5}, 0);
    ExpectNear(battle->RotationOffset(), {10, 0, 0}, 0);
    ExpectNear(battle->LookOffset(), {0, 1, 0}, 0);
}

TEST_F(BattleCameraTest, ImmediatePlacementStopsTheGlideAndTheFollowHoldsAStillTarget) {
    battle->CameraLook(&target->GetTransform(), false, true);
    // Look point: target + its rotation × (0, 1, 0); framing rotation: local angles + (10, 0, 0).
    const Vector3 look{3, 1, 3};
    // The rotated offset is about (4.58, -2.84, 0), which puts the camera near (-1.58, 3.84, 3),
    // behind the target and above it.
    const Vector3 desired = look - Quaternion::Euler(10, 90, 0) * Vector3{0, -2, 5};
    ExpectNear(module->Pos(), desired, 1e-4f);
    ExpectNear(battle->Velocity(), {0, 0, 0}, 0);
    runtime.Frames(5);
    ExpectNear(module->Pos(), desired, 1e-4f);
    // The 10 degrees of the framing only swing the offset. The camera itself aims at the look
    // point, here about 32 degrees downward.
    ExpectSameRotation(module->Rot(), Quaternion::LookRotation(look - desired), 1e-2f);
}

TEST_F(BattleCameraTest, TheFollowEasesWithDampingAndTurnsAFractionOfTheWay) {
    module->SetPos({0, 0, -50});
    module->SetRot(Quaternion::identity);
    battle->CameraLook(&target->GetTransform(), false, false);
    const Vector3 look{3, 1, 3};
    const Vector3 desired = look - Quaternion::Euler(10, 90, 0) * Vector3{0, -2, 5};
    const Quaternion wanted = Quaternion::LookRotation(look - desired);
    // The share of the turn is frame time over rotation smooth, 0.02 / 8 = 0.0025, so a larger
    // smooth value turns more slowly.
    runtime.Frame(0.02f);
    // Rotation smooth 8 at 0.02 s: 0.0025 of the remaining way.
    ExpectSameRotation(module->Rot(), Quaternion::Lerp(Quaternion::identity, wanted, 0.0025f), 1e-3f);
    const Vector3 first = module->Pos();
    EXPECT_GT(Vector3::Distance(first, {0, 0, -50}), 0);
    EXPECT_GT(battle->Velocity().magnitude(), 0);
    // Four seconds are enough for the position to settle. The rotation is not checked here,
    // because 200 steps of 0.0025 cover only about 40 percent of a turn.
    runtime.Frames(200, 0.02f);
    ExpectNear(module->Pos(), desired, 1e-2f);
    // A destroyed target leaves the camera where it is.
    const Vector3 last = module->Pos();
    runtime.DestroyNow(target);
    runtime.Frames(3);
    ExpectNear(module->Pos(), last, 0);
}

TEST_F(BattleCameraTest, InTheClientTheFollowIsOnTheCameraInTheSameFrame) {
    boot::RegisterComponentTypes();
    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    auto* follow = rig->Add<BattleCamera>();
    follow->CritterDefaultOffset_ = {{0, 0, 5}, {0, 0, 0}, 0.1f, 0};
    follow->CameraLook(&target->GetTransform(), false, false);
    // One frame is run on purpose: if the module passed the pose on a frame late, the camera would
    // lag behind the easing follow. The follow sits on a separate rig, so the camera can only move
    // through the module.
    runtime.Frame(0.02f);
    ExpectNear(camera->GetTransform().Position(), module->Pos(), 1e-5f);
    ExpectSameRotation(camera->GetTransform().Rotation(), module->Rot());
}

}  // namespace
