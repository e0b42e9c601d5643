/*
 * Checks the head-look camera together with its configuration: the curve it travels on, the zoom
 * along that curve, the pose it hands to the camera module, and the object's sound. The zoom
 * percentage belongs to the class and not to one camera, so it is reset around each test. A test
 * sets a target and a configuration, runs frames, and reads position, rotation and field of view
 * back from the module. Angles are set to zero where a pose is checked, so the expected positions
 * can be worked out by hand.
 */
#include "scenes/town/HeadLookCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/world/TagsAndLayers.h"
#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"
#include "ui/helpers/BezierCurve.h"
#include "ui/helpers/BezierPoint.h"

using namespace engine;

namespace {

// Takes the place of the game's sound service and records what it is asked to play.
struct RecordingSounds : SceneSoundPort {
    std::vector<std::pair<int32_t, float>> played;
    int stops = 0;
    // Handed back as the playing sound. It is null until a test sets it and is not owned here.
    Component* source = nullptr;
    Component* PlaySound(int32_t, int32_t id, const Vector3&, float distance) override {
        played.emplace_back(id, distance);
        return source;
    }
    void StopSound(Component&) override { ++stops; }
};

class HeadLookCameraTest : public TownFixture {
  protected:
    // The configuration is on the rig before the camera is added, since adding the camera builds
    // the default path on it. The first test relies on this and finds the curve without running a
    // frame.
    void SetUp() override {
        TownFixture::SetUp();
        HeadLookCamera::ResetClassState();
        UseCameraModule();
        rig = SceneObject::Create("TownCtrl");
        config = rig->Add<HeadLookCameraConfigObj>();
        camera = rig->Add<HeadLookCamera>();
        target = SceneObject::Create("Target");
    }
    // The sound port is shared by the whole process, so it is emptied here to keep one test's
    // recorder from serving the next.
    void TearDown() override {
        HeadLookCamera::ResetClassState();
        shell::Port<SceneSoundPort>::Set(nullptr);
        TownFixture::TearDown();
    }

    SceneObject* rig = nullptr;
    HeadLookCameraConfigObj* config = nullptr;
    HeadLookCamera* camera = nullptr;
    SceneObject* target = nullptr;
};

}  // namespace

TEST_F(HeadLookCameraTest, TheCameraBuildsTheDefaultPathAndTheZoomStartsAtItsInitialPercent) {
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 50);
    SceneObject* root = config->CurveRootObj();
    EXPECT_EQ(root->GetName(), "CurveRoot");
    EXPECT_EQ(rig->GetTransform().Child(0), &root->GetTransform()) << "the first child";
    ASSERT_TRUE(config->Curve());
    ASSERT_EQ(config->Curve()->pointCount(), 3);
    ExpectNear(config->Curve()->Item(2)->localPosition(), {0, 0, -30}, 1e-5f);
    ExpectNear(config->Curve()->Item(0)->handle1(), {0, 3, 4}, 1e-5f);
    config->SetHasCurve(true);
    EXPECT_EQ(config->Curve()->pointCount(), 3) << "again: nothing changes";

    // Lerping moves each point and handle a share of the way; wrong lengths move nothing.
    const std::vector<Vector3> six = {{0, 0, 0}, {0, 3, 4},    {0, -3, -18},
                                      {0, 0, 2}, {0, 10, -30}, {0, -2, 0}};
    // Four vectors do not match the six that a three-point curve needs, so nothing moves even
    // though the share is 1.
    config->LerpToNewCurve({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 1);
    ExpectNear(config->Curve()->Item(2)->localPosition(), {0, 0, -30}, 1e-5f);
    // The list holds a position and a handle for each point in turn, so the fifth entry, (0, 10,
    // -30), is the goal of the last point. Halfway from y 0 to 10 is 5.
    config->LerpToNewCurve(six, 0.5f);
    ExpectNear(config->Curve()->Item(2)->localPosition(), {0, 5, -30}, 1e-4f);
    // The share is capped at 1. Uncapped, 2 would carry y from 5 past the goal to 15.
    config->LerpToNewCurve(six, 2);
    ExpectNear(config->Curve()->Item(2)->localPosition(), {0, 10, -30}, 1e-4f);
    config->SetHasCurve(false);
    runtime.Frame();
    EXPECT_FALSE(rig->GetTransform().FindChildPath("CurveRoot"));
}

TEST_F(HeadLookCameraTest, ZoomingIsBoundedByOneHundredAndTheTargetsMinimum) {
    HeadLookCamera::SetPatch_DistancePect(50);
    // 50 units of offset make one percent, so -5000 takes 100 off the 50.
    camera->ChangeCameraDistanceByOffset(-5000);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), -50) << "no lower bound without a target";
    camera->SetTarget(&target->GetTransform(), nullptr);
    HeadLookCamera::SetPatch_DistancePect(95);
    // 500 units are 10 percent: 95 would become 105 and is held at 100. Below, 25 would drop to 15
    // and is held at the target's minimum of 20.
    camera->ChangeCameraDistanceByOffset(500);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 100);
    HeadLookCamera::SetPatch_DistancePect(25);
    camera->ChangeCameraDistanceByOffset(-500);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 20);
}

TEST_F(HeadLookCameraTest, AnImmediateChangePutsTheCameraOnItsPathLookingAtTheTarget) {
    target->GetTransform().SetPosition({5, 0, 5});
    config->m_Config->m_PitchAngle = 0;
    config->m_Config->m_YawAngle = 0;
    runtime.Frame();  // the module takes the main camera
    camera->SetTarget(&target->GetTransform(), nullptr);
    camera->SetChangeCameraImmediately(true);
    HeadLookCamera::SetPatch_DistancePect(100);
    // An arbitrary value set just before the step, so any write to the field of view would show.
    module->SetFov(33);
    runtime.Frame();
    EXPECT_FALSE(camera->ChangeCameraImmediately());
    // At 100 percent the last point: 30 behind the target, at its height.
    ExpectNear(module->Pos(), {5, 0, -25}, 1e-3f);
    ExpectNear(module->Rot() * Vector3::forward, {0, 0, 1}, 1e-4f);
    EXPECT_FLOAT_EQ(module->Fov(), 33) << "the field of view is not touched in that step";
    EXPECT_EQ(camera->LastConfigType(), HeadLookCameraType::Player);
}

TEST_F(HeadLookCameraTest, AFixedTargetConfigurationIsApproachedAndBlockingGeometryStopsTheCamera) {
    auto fixed = std::make_shared<HeadLookCameraConfig>();
    fixed->m_HeadLookCameraType = HeadLookCameraType::TargetObj;
    fixed->m_PitchAngle = 0;
    fixed->m_YawAngle = 0;
    fixed->m_Distance = 10;
    fixed->m_ChangeSpeed = 100;  // k reaches 1 in a frame
    camera->SetTarget(&target->GetTransform(), fixed);
    camera->tempCameraChangeSpeed = 1000;
    runtime.Frames(3);
    // With both angles zero, a distance of 10 puts the camera straight behind the target at the
    // origin.
    ExpectNear(module->Pos(), {0, 0, -10}, 1e-3f);
    EXPECT_EQ(camera->LastConfigType(), HeadLookCameraType::TargetObj);

    camera->IsUseCameraBlock = true;
    // Tags outlive a single test, so the tag is defined only if it is not there yet.
    if (!Tags::IsDefined("Block_01")) Tags::Define("Block_01");
    SceneObject* wall = SceneObject::Create("Wall");
    wall->SetTag("Block_01");
    wall->GetTransform().SetPosition({0, 0, -5});
    // The wall is 1 deep around z -5 and spans -5.5 to -4.5. Seen from the target, the face at
    // -4.5 comes first, and the camera is held there instead of at -10.
    wall->Add<BoxCollider>()->SetSize({4, 4, 1});
    runtime.Frame();
    EXPECT_TRUE(camera->IsBlock());
    ExpectNear(module->Pos(), {0, 0, -4.5f}, 1e-2f);
}

TEST_F(HeadLookCameraTest, TheObjectsSoundPlaysOnceUntilStopped) {
    auto sounds = std::make_shared<RecordingSounds>();
    shell::Port<SceneSoundPort>::Set(sounds);
    SceneObject* speaker = SceneObject::Create("Speaker");
    sounds->source = speaker->Add<HeadLookCameraConfigObj>();  // any live component stands for the source
    config->m_Config->m_AudioID = 0;
    config->PlaySound();
    EXPECT_TRUE(sounds->played.empty()) << "id 0 plays nothing";
    config->m_Config->m_AudioID = 12;
    config->PlaySound();
    // The sound is still held from the call before, so this call must not start another.
    config->PlaySound();
    ASSERT_EQ(sounds->played.size(), 1u) << "the first sound is kept";
    EXPECT_EQ(sounds->played[0], (std::pair<int32_t, float>{12, -1}));
    config->StopSound();
    EXPECT_EQ(sounds->stops, 1);
    // Stopping lets go of the held sound, so the same id plays a second time.
    config->PlaySound();
    EXPECT_EQ(sounds->played.size(), 2u);
}
