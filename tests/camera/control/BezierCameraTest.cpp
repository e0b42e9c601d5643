#include <gtest/gtest.h>

#include "camera/CameraFixture.h"
#include "camera/control/BezierCamera.h"
#include "support/MathExpect.h"
#include "ui/helpers/BezierCurve.h"
#include "ui/helpers/BezierPoint.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// A straight curve from (0, 0, 0) to (10, 0, 0) whose direction turns from 0 to 90 degrees of yaw.
class BezierCameraTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        curve = engine::SceneObject::Create("Curve")->Add<BezierCurve>();
        curve->AddPointAt({0, 0, 0}, false)->SetDirection({0, 0, 0});
        curve->AddPointAt({10, 0, 0}, false)->SetDirection({0, 90, 0});
        camera = MakeCamera("Camera", false);
        runtime.Frame();
        path = camera->Owner().Add<BezierCamera>();
        path->SetCurve(curve);
        path->SetBeginPercent(0.5f);
        runtime.Frame();  // starts at the begin percent
    }
    BezierCurve* curve = nullptr;
    engine::Camera* camera = nullptr;
    BezierCamera* path = nullptr;
};

TEST_F(BezierCameraTest, StartPutsTheCameraOnTheCurveAndSetPosClampsToTheEnds) {
    ExpectNear(module->Pos(), {5, 0, 0}, 1e-3f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(0, 45, 0), 0.01f);
    path->SetPos(-1);
    ExpectNear(module->Pos(), {0, 0, 0}, 1e-4f);
    path->SetPos(2);
    ExpectNear(module->Pos(), {10, 0, 0}, 1e-4f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(0, 90, 0), 0.01f);
}

TEST_F(BezierCameraTest, ASweepArrivesWithinAThousandthAtItsTimeAndTheCameraFollows) {
    path->SetPos(0);
    path->MoveTo(1);  // PercentTime 2: half the path per second
    runtime.Frames(99, 0.02f);
    EXPECT_NEAR(path->CurPercent(), 0.99f, 1e-4f);
    runtime.Frame(0.02f);
    EXPECT_NEAR(path->CurPercent(), 1, 0.001f);
    // The camera trails by about MoveTime and then lands on the last sample.
    EXPECT_LT(module->Pos().x, 10);
    runtime.Frames(30, 0.02f);
    ExpectNear(module->Pos(), {10, 0, 0}, 1e-3f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(0, 90, 0), 0.01f);
    // A sweep to where it stands sets no speed.
    path->MoveTo(path->CurPercent());
    runtime.Frames(5, 0.02f);
    ExpectNear(module->Pos(), {10, 0, 0}, 1e-3f);
}

TEST_F(BezierCameraTest, TheChaseClosesTheGapInMoveTime) {
    path->SetPos(0);
    path->MoveTo(1);
    module->SetPos({0, 10, 0});  // 10 units off the sample
    runtime.Frame(0.0001f);
    EXPECT_NEAR(path->MoveSpeed(), 20, 0.01f);
}

TEST_F(BezierCameraTest, InDebugModeAnArrivedCameraFollowsAMovedCurve) {
    path->SetPos(1);
    path->MoveTo(1);  // the sweep's target is where it stands: arrived
    runtime.Frames(3, 0.02f);
    ExpectNear(module->Pos(), {10, 0, 0}, 1e-3f);
    curve->Item(1)->SetPosition({10, 4, 0});
    runtime.Frames(30, 0.02f);
    ExpectNear(module->Pos(), {10, 0, 0}, 1e-3f);  // arrived: the curve is not sampled again
    // Sampled every frame, the speed follows the gap: the camera closes in on the moved point.
    path->Debug = true;
    runtime.Frames(150, 0.02f);
    ExpectNear(module->Pos(), {10, 4, 0}, 2e-2f);
}

}  // namespace
