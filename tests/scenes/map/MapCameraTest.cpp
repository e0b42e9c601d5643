/*
 * Checks the map camera: a plain controller turns drags and taps into look offset changes and
 * callbacks, and a scene component feeds it from markers and switches it with its own enabling.
 * Begin takes over the zoom percent and notes the yaw, and End gives the percent back, so the two
 * have to be called as a pair around the drags. The look offset lives in the configuration that
 * the controller and the fixture share, so a check can read or preset it there directly.
 */
#include "scenes/map/MapCameraCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/map/GenericMapSceneCtrl.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

// A map camera controller with the head-look camera and its configuration of a scene, the main
// camera at the origin looking along +z.
class MapCameraTest : public TownFixture {
  protected:
    // The controller is a plain member and not a component, so no engine call wires it up: its
    // configuration holder and its follow camera are set by hand. A DragSpeed of 0.008 turns 100
    // pixels into 0.8 units.
    void SetUp() override {
        TownFixture::SetUp();
        camera = UseCameraModule();
        SceneObject* rig = SceneObject::Create("CameraRig");
        holder = rig->Add<HeadLookCameraConfigObj>();
        follow = rig->Add<HeadLookCamera>();
        ctrl.DragSpeed = 0.008f;
        ctrl._headLookObj.Reset(holder);
        ctrl._camFollow.Reset(follow);
        ctrl.OnPanAction = [this](float x, float z) { pans.push_back({x, 0, z}); };
    }
    // A reference into the configuration, so tests can preset the offset as well as read it.
    Vector3& Offset() { return holder->m_Config->m_CameraLookOffset; }

    Camera* camera = nullptr;
    HeadLookCameraConfigObj* holder = nullptr;
    HeadLookCamera* follow = nullptr;
    MapCameraCtrl ctrl;
    std::vector<Vector3> pans;
};

}  // namespace

TEST_F(MapCameraTest, TheBoundTakesTheExtremesOfThePairsPlusItsOffset) {
    // Height is not bounded: y comes back as 3 while x and z go to 0.
    ExpectNear(ctrl.ClampInBound({5, 3, -7}), {0, 3, 0}, 1e-6f);  // no bound yet: everything at 0
    ctrl.BoundsOffset = {1, 0, 2};
    // Smallest and largest x are -10 and 20, smallest and largest z are -5 and 15. With the offset
    // (1, 0, 2) the corners become (-9, 0, -3) and (21, 0, 17).
    ctrl.InitSceneBound({-10, -5, 20, 15});
    ExpectNear(ctrl.MinCorner(), {-9, 0, -3}, 1e-6f);
    ExpectNear(ctrl.MaxCorner(), {21, 0, 17}, 1e-6f);
    // The same pairs in the opposite order have to give the same corners.
    ctrl.InitSceneBound({20, 15, -10, -5});
    ExpectNear(ctrl.MinCorner(), {-9, 0, -3}, 1e-6f);
    // An odd count throws and leaves the old corners in place.
    EXPECT_THROW(ctrl.InitSceneBound({1, 2, 3}), engine::Error);
    ExpectNear(ctrl.MaxCorner(), {21, 0, 17}, 1e-6f);
    // A single pair is accepted and gives a bound without extent, both corners on the same point.
    ctrl.InitSceneBound({4, 6});
    ExpectNear(ctrl.MinCorner(), ctrl.MaxCorner(), 1e-6f);
}

// Drags move the look offset opposite to the finger, turned by the yaw at Begin, inside the bound.
TEST_F(MapCameraTest, DragsMoveTheLookOffsetByTheYawWithinTheBound) {
    HeadLookCamera::SetPatch_DistancePect(40);
    // Wide enough that the bound does not cut the small drags that follow; a far tighter one is
    // set at the end.
    ctrl.InitSceneBound({-100, -100, 100, 100});
    holder->m_Config->m_YawAngle = 0;
    ctrl.Begin();
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0);
    Handle<Transform> target(&SceneObject::Create("Target")->GetTransform());
    // The target stands at the origin, so the look offset and the look point are the same numbers
    // in the checks against the bound.
    ctrl.Target = target;
    ctrl.OnPanRecognized({100, 0}, false);
    ExpectNear(Offset(), {-0.8f, 0, 0}, 1e-4f);
    ctrl.OnPanRecognized({100, 0}, true);  // over the interface: nothing
    EXPECT_EQ(pans.size(), 1u);

    struct Case {
        bool constrainX, constrainZ;
        Vector3 expected;
    };
    // Yaw 90: the same drag moves along z.
    holder->m_Config->m_YawAngle = 90;
    // The yaw is read in Begin, so writing 90 to the configuration has no effect on drags until
    // the controller has ended and begun again.
    ctrl.End();
    ctrl.Begin();
    // At yaw 90 a drag of 100 pixels to the right adds 0.8 to z. With z constrained it adds
    // nothing, and constraining x makes no difference to this drag.
    for (const Case& c : {Case{false, false, {-0.8f, 0, 0.8f}}, Case{false, true, {-0.8f, 0, 0}},
                          Case{true, true, {-0.8f, 0, 0}}, Case{true, false, {0, 0, 0.8f}}}) {
        SCOPED_TRACE(c.constrainX * 10 + c.constrainZ);
        Offset() = {0, 0, 0};
        // Where an x of -0.8 is expected it is put there first: the drag has to leave it alone,
        // not produce it.
        if (c.expected.x < 0) Offset().x = -0.8f;
        holder->m_Config->m_ConstrainX = c.constrainX;
        holder->m_Config->m_ConstrainZ = c.constrainZ;
        // An empty drag adds nothing, so the expected change comes from the second one alone.
        ctrl.OnPanRecognized({0, 0}, false);
        ctrl.OnPanRecognized({100, 0}, false);
        ExpectNear(Offset(), c.expected, 1e-4f);
    }
    // The bound stops the look point.
    holder->m_Config->m_ConstrainX = holder->m_Config->m_ConstrainZ = false;
    // The huge drag would move the point by 800 units along both axes. At yaw 90 its x part goes
    // to -z and its y part to +x, so the point stops in the corner (1, -1).
    ctrl.InitSceneBound({-1, -1, 1, 1});
    ctrl.OnPanRecognized({-100000, -100000}, false);
    ExpectNear(Offset(), {1, 0, -1}, 1e-4f);
    // Without drags wanted nothing moves and nothing is told.
    ctrl.NeedPanAction = false;
    const size_t told = pans.size();
    ctrl.OnPanRecognized({100, 0}, false);
    EXPECT_EQ(pans.size(), told);
    // Giving back the percent does not depend on drags being wanted. It is still the 40 set at the
    // top, although the controller was ended and begun again in between.
    ctrl.End();
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 40);
}

TEST_F(MapCameraTest, FollowingTweeningAndTapping) {
    Handle<Transform> target(&SceneObject::Create("Target")->GetTransform());
    ctrl._playerLookPoint = {0, 3, 1};
    holder->m_Config->m_CameraSpeed = 7;
    // Following replaces the whole offset with _playerLookPoint and copies the configured camera
    // speed to the follow camera. The second argument makes the change immediate.
    ctrl.CameraFollowTarget(target.Get(), true);
    EXPECT_EQ(ctrl.Target.Get(), target.Get());
    ExpectNear(Offset(), {0, 3, 1}, 1e-6f);
    EXPECT_FLOAT_EQ(follow->tempCameraChangeSpeed, 7);
    EXPECT_TRUE(follow->ChangeCameraImmediately());

    int completed = 0;
    // The movement is added to the current offset: (0, 3, 1) plus (2, 0, 0) ends at (2, 3, 1).
    // Half a second is ten frames of 0.05 s.
    ctrl.MoveCameraOffset({2, 0, 0}, 0.5f, false, [&] { ++completed; });
    runtime.Frames(10, 0.05f);
    ExpectNear(Offset(), {2, 3, 1}, 1e-4f);
    // Some frames beyond the end, to see that the completion callback has run and has run just
    // once.
    runtime.Frames(5, 0.05f);
    EXPECT_EQ(completed, 1);

    // A tap reports the object its ray hits on the event layers, or none.
    SceneObject* hit = SceneObject::Create("Rock");
    hit->GetTransform().SetPosition({0, 0, 10});
    hit->Add<BoxCollider>();
    ctrl.EventLayer = 1;
    std::vector<SceneObject*> taps;
    ctrl.OnTapAction = [&](SceneObject* o) { taps.push_back(o); };
    // Worked out from the rock's world position, so the tap hits it whatever the size of the
    // screen.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    ctrl.OnTapRecognized({centre.x, centre.y}, false);
    // This tap misses and is still reported, with null. The one after it is over the interface and
    // is not reported, so three taps leave two entries.
    ctrl.OnTapRecognized({1, 1}, false);
    ctrl.OnTapRecognized({centre.x, centre.y}, true);
    EXPECT_EQ(taps, (std::vector<SceneObject*>{hit, nullptr}));

    // Without its objects the controller fails as a script would see it.
    MapCameraCtrl bare;
    // A controller with no configuration or follow camera set throws an engine error instead of
    // reading through an empty handle.
    EXPECT_THROW(bare.CameraFollowTarget(target.Get()), engine::Error);
}

TEST_F(MapCameraTest, TheMapSceneBindsTheCameraToItsMarkersAndEnabling) {
    SceneObject* scene = SceneObject::Create("Map");
    // Kept inactive until markers and camera objects are set, because enabling the scene begins
    // the camera control, which needs them.
    scene->SetActive(false);
    auto* map = scene->Add<GenericMapSceneCtrl>();
    SceneObject* lb = SceneObject::Create("PointLB");
    lb->GetTransform().SetPosition({-50, 0, -30});
    SceneObject* rt = SceneObject::Create("PointRT");
    rt->GetTransform().SetPosition({70, 0, 40});
    map->_PointLB.Reset(&lb->GetTransform());
    map->_PointRT.Reset(&rt->GetTransform());
    map->CameraCtrl->_headLookObj.Reset(holder);
    map->CameraCtrl->_camFollow.Reset(follow);
    HeadLookCamera::SetPatch_DistancePect(40);
    scene->SetActive(true);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0);  // enabled: begun
    // The bound is checked after a frame has run, while the zoom percent is already taken over by
    // the activation above.
    runtime.Frame();
    ExpectNear(map->CameraCtrl->MinCorner(), {-50, 0, -30}, 1e-5f);
    ExpectNear(map->CameraCtrl->MaxCorner(), {70, 0, 40}, 1e-5f);
    // Disabling ends the camera control and gives back the 40, and enabling begins it again, so
    // the percent is lent for as long as the scene is enabled.
    map->SetEnabled(false);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 40);
    map->SetEnabled(true);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0);

    std::vector<std::string> seen;
    map->SetRayActions([&](SceneObject*) { seen.push_back("tap 1"); },
                       [&](float, float) { seen.push_back("pan 1"); });
    // Setting actions again replaces the earlier pair, unlike handlers that add up: the first tap
    // and pan must stay silent.
    map->SetRayActions([&](SceneObject*) { seen.push_back("tap 2"); },
                       [&](float, float) { seen.push_back("pan 2"); });
    map->CameraCtrl->OnTapRecognized({1, 1}, false);
    map->CameraCtrl->OnPanRecognized({1, 1}, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap 2", "pan 2"}));
}
