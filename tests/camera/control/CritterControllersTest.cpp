/*
 * Checks touch controllers that act on one chosen critter, and the projection of points onto a
 * camera's near plane. The touch tests convert a world point to a screen point through the
 * top-down camera, feed it to the input system and run frames so that the controllers can react.
 * The near-plane test uses a camera of its own and needs no input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "camera/CameraFixture.h"
#include "camera/control/CameraNearPlane.h"
#include "camera/control/CritterRotateController.h"
#include "camera/control/CritterTapController.h"
#include "engine/physics/BoxCollider.h"
#include "support/MathExpect.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// A camera 10 units above a critter at the origin, looking down; the critter's body collider sits
// on a child.
class CritterControllersTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = MakeTopDownCamera();
        critter = engine::SceneObject::Create("Critter");
        body = engine::SceneObject::Create("Body");
        body->GetTransform().SetParent(&critter->GetTransform(), false);
        body->Add<engine::BoxCollider>();
        runtime.Frame();
    }
    // Hides the inherited two-argument helper of the same name, so the base version has to be
    // called with its class name.
    Vector2 Screen(Vector3 world) const { return CameraFixture::Screen(*camera, world); }
    void Tap(Vector2 at) {
        input.TouchDown(3, at);
        runtime.Frame(0.05f);
        input.TouchUp(3);
        runtime.Frame(0.05f);
    }
    engine::Camera* camera = nullptr;
    engine::SceneObject* critter = nullptr;
    engine::SceneObject* body = nullptr;
};

TEST_F(CritterControllersTest, ATapOnAChildColliderReportsTheCritterAndOnlyTheLastHandler) {
    auto* tap = engine::SceneObject::Create("Tap")->Add<CritterTapController>();
    tap->layer = -1;
    tap->tapGameObject.Reset(critter);
    auto first = std::make_shared<RecordingFunction>();
    auto second = std::make_shared<RecordingFunction>();
    tap->AddClickEvent(first);
    tap->AddClickEvent(second);
    // Aims at the centre of the top face of the body's unit box. The ray hits the body, but the
    // handler receives its parent, the critter. Adding the second handler replaced the first,
    // which therefore stays silent.
    Tap(Screen({0, 0.5f, 0}));
    EXPECT_TRUE(first->calls.empty());
    ASSERT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(std::get<engine::Handle<engine::Object>>(second->calls[0][0]).Get(), critter);
    // The critter's own collider, or one two levels down, is no match.
    runtime.DestroyNow(body->Get<engine::BoxCollider>());
    // With the collider on the critter itself the tap still hits, but the match is made on the
    // parent of the hit object, so the count stays at 1.
    critter->Add<engine::BoxCollider>();
    Tap(Screen({0, 0.5f, 0}));
    EXPECT_EQ(second->calls.size(), 1u);
    tap->ClearClickEvent();
}

TEST_F(CritterControllersTest, ADragThatBeganOnTheCritterTurnsItAboutItsUpAxis) {
    auto* rotate = engine::SceneObject::Create("Rotate")->Add<CritterRotateController>();
    rotate->rotateGameObject.Reset(critter);
    input.TouchDown(4, Screen({0, 0.5f, 0}));
    runtime.Frame(0.05f);
    EXPECT_TRUE(rotate->IsRotating());
    const Vector2 start = Screen({0, 0.5f, 0});
    // Positions are measured from the start point, not from the previous step, so the finger ends
    // 200 pixels to the right.
    for (int i = 1; i <= 5; ++i) {
        input.TouchMove(4, start + Vector2{40.0f * i, 0});
        runtime.Frame(0.05f);
    }
    // A drag to the right turns by a negative angle: −0.4 degrees per pixel after recognition.
    const float yaw = critter->GetTransform().LocalEulerAngles().y;
    // At most 200 pixels times -0.4 gives -80 degrees, which Euler angles report as 280. Movement
    // spent before the drag is recognized turns nothing and leaves the yaw closer to 360, hence a
    // range and not an exact value.
    EXPECT_GT(yaw, 270);
    EXPECT_LT(yaw, 360);
    input.TouchUp(4);
    runtime.Frame(0.05f);
    EXPECT_FALSE(rotate->IsRotating());
    // A touch that begins on nothing starts nothing.
    input.TouchDown(4, Screen({5, 0, 0}));
    runtime.Frame(0.05f);
    EXPECT_FALSE(rotate->IsRotating());
}

TEST_F(CritterControllersTest, TheNearPlaneProjectsOnlyPointsBehindIt) {
    auto* eye = engine::SceneObject::Create("Eye")->Add<engine::Camera>();
    eye->nearClipPlane = 0.3f;
    CameraNearPlane near(*eye);
    ExpectNear(near.nearPoint, {0, 0, 0.3f}, 1e-6f);
    Vector3 result{9, 9, 9};
    EXPECT_TRUE(near.ProjectToNearPlane({1, 2, -5}, result));
    ExpectNear(result, {1, 2, 0.3f}, 1e-5f);
    // A point exactly on the plane counts as not behind it.
    EXPECT_FALSE(near.ProjectToNearPlane({0, 0, 0.3f}, result));
    EXPECT_FALSE(near.ProjectToNearPlane({0, 0, 5}, result));
    // A refused call overwrites the output with zero instead of keeping the earlier (1, 2, 0.3),
    // so callers must look at the return value before using the result.
    ExpectNear(result, {0, 0, 0}, 0);
}

}  // namespace
