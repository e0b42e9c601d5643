/*
 * Checks how the camera module follows the main camera, keeps a wanted pose and writes it to the
 * camera and its parent nodes. Binding a camera takes its current pose as the baseline, and from
 * the next late update on the stored values win over whatever is on the transforms. Setters mostly
 * change stored values only, so tests run a frame or call OnLateUpdate before they look at the
 * camera itself. Offsets are kept apart from the stored values and added on writing. The culling
 * mask, the animation owner and the black camera have small states of their own, tested
 * separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraFixture.h"
#include "camera/CameraPorts.h"
#include "camera/adapt/CameraFovAdapter.h"
#include "camera/module/CameraModule.h"
#include "camera/module/ResetCameraTransform.h"
#include "engine/render/CameraEffects.h"
#include "shell/LuaHelper.h"
#include "support/MathExpect.h"

using engine::Camera;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

class CameraModuleTest : public CameraFixture {};

// Stands in for the audio listener service and keeps each position the module reports, so that a
// test can count the reports as well as compare them.
struct RecordingListener : AudioListenerPort {
    std::vector<Vector3> positions;
    void SetAudioListenerPosCameraModule(const Vector3& p) override { positions.push_back(p); }
};

TEST_F(CameraModuleTest, TheGameManagerRegistersTheCameraModuleAndDrivesItAfterEveryUpdate) {
    auto* gm = ClientFramework::LuaHelper::GetGameManager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(&gm->GetGameModule("CameraModule"), module.get());
    auto listener = Install<AudioListenerPort>(std::make_shared<RecordingListener>());
    Camera* camera = MakeCamera("Cam");
    camera->GetTransform().SetLocalPosition({1, 2, 3});
    runtime.Frame();  // binds: writes nothing
    EXPECT_EQ(module->GetCamera(), camera);
    EXPECT_TRUE(listener->positions.empty());
    // SetPos takes a world position, so the wanted local position is first carried through the
    // parent.
    module->SetPos(camera->GetTransform().Parent()->TransformPoint({4, 5, 6}));
    runtime.Frame();
    ExpectNear(camera->GetTransform().LocalPosition(), {4, 5, 6}, 1e-5f);
    // There is one report for two frames, because the frame that bound the camera sent none.
    ASSERT_EQ(listener->positions.size(), 1u);
    ExpectNear(listener->positions[0], {4, 5, 6}, 1e-5f);
}

TEST_F(CameraModuleTest, ACameraChangeResetsTheOldAdaptsTheNewTakesTheBaselineAndWritesNothingThatFrame) {
    engine::Application::Get().device.screenWidth = 1024;
    engine::Application::Get().device.screenHeight = 768;
    Camera* first = MakeCamera("First");
    auto* reset = first->Owner().Add<ResetCameraTransform>();
    first->GetTransform().SetLocalPosition({1, 0, 0});
    first->GetTransform().Parent()->SetLocalPosition({0, 10, 0});
    runtime.Frame();
    ASSERT_EQ(module->GetCamera(), first);
    // The module drives the first camera elsewhere, with offsets and a switched-off drawing.
    module->SetPos({5, 5, 5});
    module->SetParentPosOffset({0, 1, 0});
    module->SetFovOffset(3);
    module->ActiveCamera(false);
    const uint32_t savedMask = module->MaskCache();
    EXPECT_EQ(first->cullingMask, 0u);
    // The parent is at height 10, so world height 5 is stored as local -5. The offset raises the
    // parent to 11, and 11 - 5 = 6.
    runtime.Frame();
    // Written relative to the parent node, which the offset then moved up by one.
    ExpectNear(first->GetTransform().Position(), {5, 6, 5}, 1e-4f);
    EXPECT_NE(reset, nullptr);

    // A new main camera: the first one goes back to its saved transforms and drawing.
    first->Owner().SetTag("Untagged");
    Camera* second = MakeCamera("Second");
    second->fieldOfView = 30;
    second->Owner().Add<AdjustCamFovCfg>();
    second->GetTransform().SetLocalPosition({7, 0, 0});
    second->GetTransform().Parent()->SetLocalPosition({0, 0, 9});
    module->SetPos({100, 100, 100});  // refreshes: the change happens here
    EXPECT_EQ(module->GetCamera(), second);
    ExpectNear(first->GetTransform().LocalPosition(), {1, 0, 0}, 1e-6f);
    ExpectNear(first->GetTransform().Parent()->LocalPosition(), {0, 10, 0}, 1e-6f);
    EXPECT_EQ(first->cullingMask, savedMask);
    EXPECT_EQ(module->MaskCache(), 0u);
    // The screen is 4:3, and 2 × atan(tan(15°) × (16/9) / (4/3)) is about 39.3: the vertical angle
    // that keeps the width a 16:9 screen shows at 30 degrees.
    EXPECT_NEAR(second->fieldOfView, 39.3f, 0.05f);
    // Taking the baseline again gives the new camera's own pose back.
    module->OnStart();
    ExpectNear(module->Pos(), {7, 0, 9}, 1e-5f);
    // The baseline is the adapted angle and not the configured 30, so adapting has to come before
    // the baseline is taken.
    EXPECT_NEAR(module->Fov(), second->fieldOfView, 1e-6f);
    ExpectNear(module->ParentPosOffset(), {0, 0, 0}, 0);
    EXPECT_EQ(module->FovOffset(), 0);

    // A change found by the late update itself writes nothing in its frame.
    second->Owner().SetTag("Untagged");
    Camera* third = MakeCamera("Third");
    third->GetTransform().SetLocalPosition({2, 2, 2});
    // Unlike SetPos, this does not look for a new camera, so the change is left to the late
    // update. Binding then drops the offset of 50 instead of applying it to the new parent.
    module->SetParentPosOffset({0, 50, 0});
    Transform* thirdParent = third->GetTransform().Parent();
    thirdParent->SetLocalPosition({0, 0, 1});
    module->OnLateUpdate();
    EXPECT_EQ(module->GetCamera(), third);
    ExpectNear(thirdParent->LocalPosition(), {0, 0, 1}, 0);
    ExpectNear(module->ParentPosOffset(), {0, 0, 0}, 0);
    // From the second update on the module owns the pose, and a position set by hand lasts only
    // until the next write.
    third->GetTransform().SetLocalPosition({8, 8, 8});
    module->OnLateUpdate();
    ExpectNear(third->GetTransform().LocalPosition(), {2, 2, 2}, 0);  // the baseline holds it
}

TEST_F(CameraModuleTest, ADestroyedOldCameraOnlyClearsTheSavedMask) {
    Camera* first = MakeCamera("First", false);
    module->OnLateUpdate();
    module->ActiveCamera(false);
    EXPECT_NE(module->MaskCache(), 0u);
    // With the old camera gone there is nothing to give the saved mask back to. It still has to be
    // forgotten, or the next switch-on would write the first camera's mask into the second.
    runtime.DestroyNow(&first->Owner());
    Camera* second = MakeCamera("Second", false);
    module->OnLateUpdate();
    EXPECT_EQ(module->GetCamera(), second);
    EXPECT_EQ(module->MaskCache(), 0u);
    EXPECT_EQ(second->cullingMask, 0xFFFFFFFFu);
}

TEST_F(CameraModuleTest, PositionsAndRotationsCarryThroughTheParentAndGrandparent) {
    // Both nodes above the camera are moved and turned, so a conversion that skipped either level
    // would give a visibly wrong position or rotation.
    Camera* camera = MakeCamera("Cam", true, true);
    Transform* parent = camera->GetTransform().Parent();
    Transform* grand = parent->Parent();
    grand->SetLocalPosition({0, 0, 100});
    grand->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Binds after the nodes are placed, so that the baseline includes their poses.
    module->OnLateUpdate();

    module->SetPos({3, 4, 5});
    // Read back before any late update: the getter converts the stored local value to world space
    // through the parent.
    ExpectNear(module->Pos(), {3, 4, 5}, 1e-4f);
    const Quaternion wanted = Quaternion::Euler(10, 20, 0);
    module->SetRot(wanted);
    ExpectSameRotation(module->Rot(), wanted);
    module->SetParentPos({9, 0, 9});
    ExpectNear(module->ParentPos(), {9, 0, 9}, 1e-4f);
    // The parent's position is stored relative to the grandparent, the space in which the node is
    // later written.
    ExpectNear(module->ParentLocalPos(), grand->InverseTransformPoint({9, 0, 9}), 1e-5f);
    module->SetParentPosOffset({0, 2, 0});
    module->OnLateUpdate();
    // The offset moves the node, not what ParentPos reads.
    ExpectNear(module->ParentPos(), {9, 0, 9}, 1e-4f);
    ExpectNear(parent->LocalPosition(), module->ParentLocalPos() + Vector3{0, 2, 0}, 1e-5f);
    // The stored position is relative to the parent node: the camera moves with it.
    module->SetParentPosOffset({0, 0, 0});
    module->OnLateUpdate();
    const Vector3 before = module->Pos();
    ExpectNear(camera->GetTransform().Position(), before, 1e-4f);
    module->SetParentPos(Vector3{9, 0, 9} + Vector3{0, 10, 0});
    module->OnLateUpdate();
    ExpectNear(module->Pos(), camera->GetTransform().Position(), 1e-4f);
    ExpectNear(module->Pos(), before + Vector3{0, 10, 0}, 1e-4f);
    // The scale is set on the node at once and never stored.
    module->SetParentScale({2, 2, 2});
    ExpectNear(parent->LocalScale(), {2, 2, 2}, 0);
    ExpectNear(module->ParentScale(), {2, 2, 2}, 0);
}

TEST_F(CameraModuleTest, WithoutParentNodeTheCameraOwnValuesAreUsed) {
    Camera* camera = MakeCamera("Cam", false);
    module->OnLateUpdate();
    module->SetPos({1, 2, 3});
    ExpectNear(module->LocalPos(), {1, 2, 3}, 0);
    ExpectNear(module->ParentPos(), {0, 0, 0}, 0);
    // With no parent node there is nothing to move, so the parent setters are ignored and the
    // getters keep giving zero and identity.
    module->SetParentPos({5, 5, 5});
    ExpectNear(module->ParentPos(), {0, 0, 0}, 0);
    const Quaternion q = Quaternion::Euler(0, 45, 0);
    module->SetParentRot(q);
    ExpectSameRotation(module->ParentRot(), Quaternion::identity);
    module->SetRot(q);
    ExpectSameRotation(module->GetFinalRot(), q);  // no tilt configuration
    module->OnLateUpdate();
    ExpectNear(camera->GetTransform().LocalPosition(), {1, 2, 3}, 0);
    ExpectSameRotation(camera->GetTransform().LocalRotation(), q);
}

TEST_F(CameraModuleTest, DisabledTheModuleStillPlacesTheParentNode) {
    Camera* camera = MakeCamera("Cam");
    module->OnLateUpdate();
    // Switched off only after binding, so the module knows its camera and merely stops writing the
    // pose to it. The parent node is still written, offset included.
    module->Enable = false;
    module->SetPos({9, 9, 9});
    module->SetParentPosOffset({0, 3, 0});
    camera->GetTransform().SetLocalPosition({-1, -1, -1});
    module->OnLateUpdate();
    ExpectNear(camera->GetTransform().LocalPosition(), {-1, -1, -1}, 0);
    ExpectNear(camera->GetTransform().Parent()->LocalPosition(), {0, 3, 0}, 0);
}

TEST_F(CameraModuleTest, TheRenderingSwitchSavesTheMaskOnceAndWarnsOnASecondSwitchOff) {
    Camera* camera = MakeCamera("Cam");
    camera->cullingMask = 0x0F;
    module->OnLateUpdate();
    module->ActiveCamera(true);  // nothing saved: nothing happens
    EXPECT_EQ(camera->cullingMask, 0x0Fu);
    module->ActiveCamera(false);
    EXPECT_EQ(camera->cullingMask, 0u);
    // The camera's mask is already 0, so this call saves 0 over the 0x0F kept by the first one,
    // and the later switch-on has nothing to bring back.
    module->ActiveCamera(false);
    EXPECT_TRUE(logs.Contains("[ActiveCamera]MaskCache not zero"));
    module->ActiveCamera(true);  // the second switch-off saved 0
    EXPECT_EQ(camera->cullingMask, 0u);
    camera->cullingMask = 0x0F;
    module->ActiveCamera(false);
    // Drops the saved 0x0F without writing it to the camera, so the switch-on below finds nothing
    // saved and the mask stays 0.
    module->ClearMaskCache();
    module->ActiveCamera(true);
    EXPECT_EQ(camera->cullingMask, 0u);
}

TEST_F(CameraModuleTest, SaveAndLoadFovAndThePostProcessingSwitch) {
    Camera* camera = MakeCamera("Cam");
    auto* bloom = camera->Owner().Add<engine::Bloom>();
    auto* layer = camera->Owner().Add<engine::PostProcessLayer>();
    camera->fieldOfView = 50;
    module->OnLateUpdate();  // binds and switches post-processing off
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_FALSE(layer->Enabled());
    module->IsPostProcessOn = true;
    // Setting the flag alone changes nothing on the components; this call applies it to them.
    module->PostProcessSwitch();
    EXPECT_TRUE(bloom->Enabled());
    EXPECT_TRUE(layer->Enabled());

    module->SetFovOffset(5);
    module->OnLateUpdate();
    module->SaveFov();
    // The saved value is the total, 50 + 5, and not the base alone.
    EXPECT_EQ(module->LoadFov(), 55);
    module->SetFov(20);
    // The loaded total becomes the new base and the offset of 5 is still in force, so the camera
    // ends at 55 + 5 = 60.
    module->SetFov(module->LoadFov());
    module->OnLateUpdate();
    EXPECT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraModuleTest, AnimationOwnershipRunsEachRestoreExactlyOnce) {
    int restoresA = 0;
    int restoresB = 0;
    module->SetAnimOwner(1, [&] { ++restoresA; });
    // A new owner takes over without the old one releasing first, so the old one's restore has to
    // run now, once.
    module->SetAnimOwner(2, [&] { ++restoresB; });
    EXPECT_EQ(restoresA, 1);
    EXPECT_EQ(restoresB, 0);
    // A release counts only from the current owner, so a late call by owner 1 cannot end the
    // animation of owner 2.
    module->ReleaseAnimOwner(1);  // taken over: nothing
    EXPECT_EQ(restoresA, 1);
    module->ReleaseAnimOwner(2);
    EXPECT_EQ(restoresB, 1);
    // Id 0 means that nobody owns the camera, which is why the repeated release below runs
    // nothing.
    EXPECT_EQ(module->AnimOwnerId(), 0);
    module->ReleaseAnimOwner(2);
    EXPECT_EQ(restoresB, 1);
}

TEST_F(CameraModuleTest, TheBlackCameraIsMadeOnceThroughTheSubCameraService) {
    // Counts creations and records the show calls. It returns a real camera component, so the
    // module has an object to keep and to pass back to ShowSubCamera.
    struct FakeSub : SubCameraPort {
        int made = 0;
        std::vector<bool> shows;
        engine::Component* CreateSubCamera(const std::string& path,
                                           const std::vector<std::string>* layers) override {
            ++made;
            EXPECT_EQ(path, "BattleCamera/CameraNode/Camera/BlackCamera");
            EXPECT_EQ(layers, nullptr);
            return engine::SceneObject::Create("BlackCamera")->Add<engine::Camera>();
        }
        void ShowSubCamera(engine::Component&, bool show) override { shows.push_back(show); }
    };
    auto sub = Install<SubCameraPort>(std::make_shared<FakeSub>());
    // Asked to show before the camera exists, the module sends nothing to the service and does not
    // create the camera on its own.
    module->ShowBlackCamera(true);
    EXPECT_TRUE(sub->shows.empty());
    module->CreateBlackCamera();
    // The second request keeps the camera from the first, so the service is called once.
    module->CreateBlackCamera();
    EXPECT_EQ(sub->made, 1);
    module->ShowBlackCamera(true);
    module->ShowBlackCamera(false);
    EXPECT_EQ(sub->shows, (std::vector<bool>{true, false}));
}

TEST_F(CameraModuleTest, TheGameManagersResetForgetsTheSavedMask) {
    MakeCamera("Cam");
    module->OnLateUpdate();
    module->ActiveCamera(false);
    // The mask is cleared through the reset interface, not through the module's own type, so this
    // also covers that the module implements it.
    ICameraModuleReset* reset = module.get();
    reset->ForgetCullingMask();
    EXPECT_EQ(module->MaskCache(), 0u);
}

}  // namespace
