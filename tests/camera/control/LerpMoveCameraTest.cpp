/*
 * Drives a gliding camera component through simulated frames and finger input, and checks the
 * poses it writes to the camera module. The fixture builds a parentless camera 10 units from the
 * origin, hooks recording callbacks onto the component and runs one frame. Each test then starts a
 * move or a pan, steps frames itself and reads the result from the module rather than from the
 * camera transform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "camera/CameraFixture.h"
#include "camera/control/LerpMoveCamera.h"
#include "support/MathExpect.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

class LerpMoveCameraTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = MakeCamera("Camera", false);
        // The position has to be set before the frame below, because binding takes the camera's
        // current pose as the module's baseline.
        camera->GetTransform().SetLocalPosition({0, 0, 10});
        lerp = camera->Owner().Add<LerpMoveCamera>();
        lerp->OnMoveFinished = finished;
        lerp->OnPanFinished = panned;
        runtime.Frame();
    }
    // One finger down, moved and lifted, a frame each.
    void Pan(engine::Vector2 from, engine::Vector2 to) {
        // Each touch event gets its own frame, so the gesture is seen to begin, move and end
        // separately.
        input.TouchDown(7, from);
        runtime.Frame();
        input.TouchMove(7, to);
        runtime.Frame();
        input.TouchUp(7);
        runtime.Frame();
    }
    engine::Camera* camera = nullptr;
    LerpMoveCamera* lerp = nullptr;
    std::shared_ptr<RecordingFunction> finished = std::make_shared<RecordingFunction>();
    std::shared_ptr<RecordingFunction> panned = std::make_shared<RecordingFunction>();
};

TEST_F(LerpMoveCameraTest, AGlideArcsAboutTheOriginSpeedsUpNearTheGoalAndArrivesOnce) {
    const Vector3 goal{10, 0, 0};
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    lerp->MoveTo(goal, turn);
    runtime.Frame(0.02f);
    // A hundredth of the way along the arc: the distance from the origin stays 10.
    EXPECT_NEAR(module->Pos().magnitude(), 10, 1e-3f);
    // A straight line would fail both checks: a hundredth of the way along it is (0.1, 0, 9.9),
    // about 9.90 from the origin and only 0.58 degrees round instead of 0.9.
    EXPECT_NEAR(Vector3::Angle(module->Pos(), {0, 0, 10}), 0.9f, 1e-2f);
    EXPECT_NEAR(lerp->CurrentSpeed(), 0.01f, 1e-7f);
    int frames = 1;
    // The frame limit ends the loop if the glide never arrives, so the test fails instead of
    // hanging.
    while (lerp->Moving() && frames < 2000) {
        runtime.Frame(0.02f);
        ++frames;
    }
    EXPECT_FALSE(lerp->Moving());
    EXPECT_EQ(finished->calls.size(), 1u);
    ExpectNear(module->Pos(), goal, 0.005f);
    EXPECT_GT(lerp->CurrentSpeed(), 0.01f);
    runtime.Frames(3);
    EXPECT_EQ(finished->calls.size(), 1u);
}

TEST_F(LerpMoveCameraTest, AGoalWithinTheBandFinishesInTheFirstStepAndAMoveInsideTheCallbackDoesNotGlide) {
    // The callback asks for a far goal while the finishing step is still running. Moving() must
    // nevertheless be false afterwards.
    finished->onCall = [this] { lerp->MoveTo(Vector3{50, 0, 0}, Quaternion::identity); };
    lerp->MoveTo(Vector3{0.004f, 0, 10}, Quaternion::Euler(0, 90, 0));
    runtime.Frame();
    EXPECT_EQ(finished->calls.size(), 1u);
    EXPECT_FALSE(lerp->Moving());
    // The rotation went only a hundredth of the way.
    EXPECT_NEAR(Quaternion::Angle(module->Rot(), Quaternion::identity), 0.9f, 1e-2f);
    // The position too moved a hundredth of the way, and stays there.
    runtime.Frames(2);
    ExpectNear(module->Pos(), {0.00004f, 0, 10}, 1e-5f);
}

TEST_F(LerpMoveCameraTest, SetTargetPlacesAtOnceAndTheModuleFlagIsWritable) {
    engine::SceneObject* spot = engine::SceneObject::Create("Spot");
    spot->GetTransform().SetPosition({1, 2, 3});
    spot->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    lerp->MoveTo(Vector3{40, 0, 0}, Quaternion::identity);
    lerp->SetTarget(nullptr);  // ignored: the glide runs on
    EXPECT_TRUE(lerp->Moving());
    // No frame runs between this call and the checks, so the pose read back was written by
    // SetTarget itself.
    lerp->SetTarget(&spot->GetTransform());
    EXPECT_FALSE(lerp->Moving());
    ExpectNear(module->Pos(), {1, 2, 3}, 1e-5f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(0, 30, 0));
    lerp->SetEnableCameraModule(false);
    EXPECT_FALSE(module->Enable);
}

TEST_F(LerpMoveCameraTest, AFinishedPanReportsItsTranslationWhileEnabled) {
    Pan({100, 100}, {300, 150});
    ASSERT_EQ(panned->calls.size(), 1u);
    ASSERT_EQ(panned->calls[0].size(), 1u);
    auto held = std::get<std::shared_ptr<const shell::ScriptHeld>>(panned->calls[0][0]);
    // The vector arrives as a held script object, so its concrete type is checked before it is
    // read. The expected value is end minus start: (300 - 100, 150 - 100, 0).
    auto* vector = dynamic_cast<const shell::ScriptVector3*>(held.get());
    ASSERT_NE(vector, nullptr);
    ExpectNear(vector->value, {200, 50, 0}, 1e-4f);
    // A short pan is no pan; a disabled component hears nothing.
    Pan({100, 100}, {101, 100});
    lerp->SetEnabled(false);
    Pan({100, 100}, {400, 100});
    EXPECT_EQ(panned->calls.size(), 1u);
}

}  // namespace
