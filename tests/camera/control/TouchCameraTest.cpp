#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraFixture.h"
#include "camera/control/TouchCamera.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/TagsAndLayers.h"
#include "support/MathExpect.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The battle camera under no parent, 10 units behind the pivot at the origin.
class TouchCameraTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        engine::SceneObject* root = engine::SceneObject::Create("BattleCamera");
        pivot = engine::SceneObject::Create("Node5_BattleTactics");
        pivot->GetTransform().SetParent(&root->GetTransform(), false);
        camera = MakeCamera("Camera", false);
        camera->GetTransform().SetLocalPosition({0, 0, -10});
        camera->GetTransform().SetLocalRotation(Quaternion::Euler(40, 0, 0));
        touch = camera->Owner().Add<TouchCamera>();
        runtime.Frame();  // the module binds the camera
        touch->Active(true);
    }
    // The place the orbit gives for the touch camera's current values.
    Vector3 Orbit() const {
        const float p = touch->Pitch() * engine::Mathf::Deg2Rad;
        const float y = touch->Yaw() * engine::Mathf::Deg2Rad;
        const float d = touch->Distance();
        return {-d * std::cos(p) * std::sin(y), d * std::sin(p), -d * std::cos(p) * std::cos(y)};
    }
    void Pinch(float from, float to) {
        const float before = touch->Distance();
        input.TouchDown(0, {500, 500});
        input.TouchDown(1, {500 + from, 500});
        runtime.Frame();  // the baseline: no zoom
        EXPECT_EQ(touch->Distance(), before);
        input.TouchMove(1, {500 + to, 500});
        runtime.Frame();
        input.TouchUp(0);
        input.TouchUp(1);
        runtime.Frame();
        runtime.Frame();
    }

    engine::SceneObject* pivot = nullptr;
    engine::Camera* camera = nullptr;
    TouchCamera* touch = nullptr;
};

TEST_F(TouchCameraTest, ActivationMeasuresTheOrbitAndMovesNothing) {
    EXPECT_NEAR(touch->Distance(), 10, 1e-4f);
    EXPECT_NEAR(touch->Yaw(), 0, 1e-3f);
    EXPECT_NEAR(touch->Pitch(), 40, 1e-3f);
    ExpectNear(module->Pos(), {0, 0, -10}, 1e-5f);
    // 30 units away gives the largest distance; looking slightly up (350) the highest pitch.
    module->SetPos({0, 0, -30});
    module->SetRot(Quaternion::Euler(350, 0, 0));
    touch->Active(true);
    EXPECT_EQ(touch->Distance(), 20);
    EXPECT_EQ(touch->Pitch(), 65);
}

TEST_F(TouchCameraTest, OneFingerTurnsByATenthOfADegreePerPixelFromTheSecondFrame) {
    input.TouchDown(0, {100, 100});
    runtime.Frame();
    EXPECT_EQ(touch->State(), TouchCamera::TouchState::Rotating);
    EXPECT_NEAR(touch->Yaw(), 0, 1e-3f);  // the first frame rotates nothing
    ExpectNear(module->Pos(), {0, 0, -10}, 1e-5f);
    input.TouchMove(0, {200, 100});
    runtime.Frame();
    EXPECT_NEAR(touch->Yaw(), 10, 1e-4f);
    ExpectNear(module->Pos(), Orbit(), 1e-4f);
    ExpectSameRotation(module->Rot(), Quaternion::Euler(40, 10, 0));
    // The camera looks at the pivot.
    ExpectNear(module->Rot() * Vector3::forward, -Orbit().normalized(), 1e-5f);
    input.TouchMove(0, {200, 200});  // up the screen lowers the pitch
    runtime.Frame();
    EXPECT_NEAR(touch->Pitch(), 30, 1e-4f);
    input.TouchMove(0, {200, 1000});
    runtime.Frame();
    EXPECT_EQ(touch->Pitch(), 15);
    input.TouchMove(0, {200, -1000});
    runtime.Frame();
    EXPECT_EQ(touch->Pitch(), 65);
    // Yaw is not wrapped.
    input.TouchMove(0, {200 + 3900, -1000});
    runtime.Frame();
    EXPECT_NEAR(touch->Yaw(), 400, 1e-3f);
    input.TouchUp(0);
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(touch->State(), TouchCamera::TouchState::Idle);
}

TEST_F(TouchCameraTest, APinchTakesItsBaselineThenClampsTheDistance) {
    Pinch(100, 150);  // asks for 10 - 50
    EXPECT_EQ(touch->Distance(), 8);
    EXPECT_TRUE(touch->ZoomChanged());
    ExpectNear(module->Pos(), Orbit(), 1e-4f);
    Pinch(150, 100);  // asks for 8 + 50
    EXPECT_EQ(touch->Distance(), 20);
    // Lifting one of two fingers starts the drag afresh: no jump.
    input.TouchDown(0, {500, 500});
    input.TouchDown(1, {600, 500});
    runtime.Frame();
    runtime.Frame();
    input.TouchUp(1);
    runtime.Frame();
    runtime.Frame();
    EXPECT_NEAR(touch->Yaw(), 0, 1e-3f);
    input.TouchMove(0, {510, 500});
    runtime.Frame();
    EXPECT_NEAR(touch->Yaw(), 1, 1e-4f);
}

TEST_F(TouchCameraTest, AnObstacleStopsTheCameraAndResyncsTheDistanceOnlyAfterAZoom) {
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->SetLayer(engine::Layers::IndexOf("SceneObstacle"));
    wall->GetTransform().SetPosition({0, 0, -5});
    wall->Add<engine::BoxCollider>()->SetSize({20, 20, 1});
    input.TouchDown(0, {100, 100});
    runtime.Frame();
    input.TouchMove(0, {100, 100 - 0.001f});
    runtime.Frame();
    // At the hit point on the wall's near face, the orbit distance kept.
    EXPECT_NEAR(module->Pos().z, -4.5f, 1e-3f);
    EXPECT_NEAR(touch->Distance(), 10, 1e-4f);
    ExpectNear(module->Pos(), Orbit() * (4.5f / -Orbit().z), 1e-3f);
    input.TouchUp(0);
    runtime.Frame();
    runtime.Frame();
    // A pinch outward asks for 12; the next blocked step takes the blocked distance, clamped.
    Pinch(100, 98);
    input.TouchDown(0, {100, 100});
    runtime.Frame();
    input.TouchMove(0, {101, 100});
    runtime.Frame();
    EXPECT_EQ(touch->Distance(), 8);
    EXPECT_FALSE(touch->ZoomChanged());
    // A zoom's flag survives switching off and on, and takes effect at the next hit.
    input.TouchUp(0);
    runtime.Frames(2);
    Pinch(100, 98);
    touch->Active(false);
    touch->Active(true);
    EXPECT_TRUE(touch->ZoomChanged());
}

TEST_F(TouchCameraTest, SwitchedOffTouchesMoveNothingAndAMissingPivotIsLogged) {
    touch->Active(false);
    input.TouchDown(0, {100, 100});
    runtime.Frame();
    input.TouchMove(0, {300, 100});
    runtime.Frame();
    EXPECT_NEAR(touch->Yaw(), 0, 1e-3f);
    ExpectNear(module->Pos(), {0, 0, -10}, 1e-5f);
    runtime.DestroyNow(pivot);
    touch->Active(true);
    EXPECT_TRUE(logs.Contains("[TouchCamera]no this node:BattleCamera\\Node5_BattleTactics"));
}

}  // namespace
