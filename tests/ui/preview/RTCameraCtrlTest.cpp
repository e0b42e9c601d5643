/*
 * Stores preview cameras by integer key, builds each one from a bundle template and sets them out
 * in a row under a shared root. The getters create a camera for a key that has none, while adding,
 * hiding and deleting work on the same store. SetUp registers the component types and installs the
 * bundles first, because a camera can only be built from the template they hold.
 */
#include "ui/preview/RTCameraCtrl.h"

#include <gtest/gtest.h>

#include <memory>

#include "boot/ClientBoot.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/RenderTexture.h"
#include "engine/world/SceneObject.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Bundles that hold the camera template: a camera with a disabled bloom effect.
class RTCameraCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::RegisterComponentTypes();
        auto bundles = std::make_shared<FakeResourceBundles>();
        nlohmann::json doc = {
            {"format", 1},
            {"root",
             {{"name", "RTCamera"},
              {"components", {{{"type", "Camera"}}, {{"type", "Bloom"}, {"enabled", false}}}}}}};
        bundles->templates["RTCamera"] = std::make_shared<JsonAsset>(AssetKind::Template, "RTCamera", doc);
        ResourceBundles::Set(bundles);
    }
    void TearDown() override { testing_support::ResetShellState(); }
    // Reading a position goes through the creating getter, so X(8), X(9) and X(10) below each add
    // a camera before they read it.
    static float X(int key) { return RTCameraCtrl::GetRTCamreaObj(key)->GetTransform().LocalPosition().x; }

    testing_support::TestRuntime rt;
};

}  // namespace

TEST_F(RTCameraCtrlTest, CamerasTakeTheirSpotsInCreationOrderUntilThePoolIsEmpty) {
    RTCameraCtrl::AddRTCamrea(5);
    RTCameraCtrl::AddRTCamrea(5, false);
    EXPECT_EQ(RTCameraCtrl::Count(), 1u) << "a key has one camera";
    RTCameraCtrl::AddRTCamrea(6);
    RTCameraCtrl::AddRTCamrea(7);
    EXPECT_EQ(X(5), 10);
    EXPECT_EQ(X(6), 20);
    EXPECT_EQ(X(7), 30);
    EXPECT_EQ(RTCameraCtrl::GetRTCamreaObj(5)->GetTransform().LocalPosition().y, -200);
    EXPECT_EQ(RTCameraCtrl::GetRTCamreaObj(5)->GetTransform().Parent(),
              &RTCameraCtrl::Root()->GetTransform());
    RTCameraCtrl::DeleteRTCameraObj(6);
    rt.Frame();
    EXPECT_EQ(X(8), 40) << "a deleted camera's spot is not reused";
    for (int key : {5, 7, 8})
        RTCameraCtrl::DeleteRTCameraObj(key);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
    EXPECT_EQ(X(9), 10) << "an empty pool starts its row again";
    // The spot number is multiplied by the step: key 10 takes the second spot, and 2 * 0 is 0.
    // Adding the step to key 9's position would give 10.
    RTCameraCtrl::OneOffset = 0;
    EXPECT_EQ(X(10), 0);
}

TEST_F(RTCameraCtrlTest, TheGettersMakeABloomingCameraAndTheTextureSwitchesItOn) {
    Camera* camera = RTCameraCtrl::GetRTCamrea(1);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Owner().Get<Bloom>()->Enabled());
    // With false the bloom is left as the template has it, and the getter on the next line finds
    // the stored entry without switching the effect on.
    RTCameraCtrl::AddRTCamrea(2, false);
    EXPECT_FALSE(RTCameraCtrl::GetRTCamreaObj(2)->Get<Bloom>()->Enabled()) << "the template's state stays";

    auto texture = std::make_shared<RenderTexture>(64, 64, 16, RenderTextureFormat::ARGB32);
    // Switched off first, so the check after the call proves that assigning a texture enables the
    // camera.
    camera->SetEnabled(false);
    RTCameraCtrl::SetRTCameraTexture(1, texture, 1u << 9);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(camera->cullingMask, 1u << 9);
    // A null texture detaches the target but still leaves the camera enabled.
    RTCameraCtrl::SetRTCameraTexture(1, nullptr, 1u << 9);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);

    RTCameraCtrl::HideRTCameraObj(1);
    SceneObject* hidden = RTCameraCtrl::GetRTCamreaObj(1);
    EXPECT_EQ(hidden, &camera->Owner()) << "hiding keeps the entry";
    EXPECT_FALSE(hidden->ActiveSelf());
    RTCameraCtrl::HideRTCameraObj(99);
    RTCameraCtrl::DeleteRTCameraObj(99);
    EXPECT_EQ(RTCameraCtrl::Count(), 2u) << "unknown keys are ignored";
}

TEST_F(RTCameraCtrlTest, WithoutTheTemplateNothingIsStored) {
    // Replaces the bundles from SetUp with empty ones. Both getters then try to build a camera and
    // fail, and the count of 0 shows that a failed build leaves no null entry behind.
    ResourceBundles::Set(std::make_shared<FakeResourceBundles>());
    EXPECT_EQ(RTCameraCtrl::GetRTCamrea(3), nullptr);
    EXPECT_EQ(RTCameraCtrl::GetRTCamreaObj(3), nullptr);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
}
