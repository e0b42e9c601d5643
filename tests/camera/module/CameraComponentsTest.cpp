/*
 * Checks two small components that sit beside a camera: one that saves and restores the transforms
 * of the camera and its parent, and one that sets up depth rendering. The depth camera is tested
 * twice, first built in code without a replacement shader, then instantiated from a packed
 * template that refers to one in another bundle.
 */
#include <gtest/gtest.h>

#include "boot/ClientBoot.h"
#include "camera/CameraFixture.h"
#include "camera/module/RenderDepthCamera.h"
#include "camera/module/ResetCameraTransform.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Shader.h"
#include "support/MathExpect.h"
#include "support/PackedContent.h"

using engine::Quaternion;

namespace {

class CameraComponentsTest : public CameraFixture {};

TEST_F(CameraComponentsTest, SaveAndResetPutTheCameraAndItsParentBack) {
    engine::Camera* camera = MakeCamera("Cam");
    engine::Transform& t = camera->GetTransform();
    engine::Transform& parent = *t.Parent();
    t.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});
    auto* reset = camera->Owner().Add<ResetCameraTransform>();
    // Save takes the values as they stand now, including the parent's scale of 2, so everything to
    // be restored has to be set before it.
    reset->Save();
    t.SetLocalPosition({9, 9, 9});
    t.SetLocalRotation(Quaternion::Euler(0, 40, 0));
    parent.SetLocalPosition({5, 5, 5});
    parent.SetLocalScale({1, 1, 1});
    reset->Reset();
    // The second call shows that a reset does not use up the saved values. No frame is run in this
    // test, so the values checked below come from Reset and not from the module's late update.
    reset->Reset();
    ExpectNear(t.LocalPosition(), {1, 2, 3}, 0);
    ExpectSameRotation(t.LocalRotation(), Quaternion::identity);
    ExpectNear(parent.LocalPosition(), {0, 0, 0}, 0);
    ExpectNear(parent.LocalScale(), {2, 2, 2}, 0);
    // Without a parent only the camera is touched.
    engine::Camera* lone = MakeCamera("Lone", false);
    auto* loneReset = lone->Owner().Add<ResetCameraTransform>();
    loneReset->Save();
    lone->GetTransform().SetLocalPosition({4, 4, 4});
    loneReset->Reset();
    ExpectNear(lone->GetTransform().LocalPosition(), {0, 0, 0}, 0);
}

TEST_F(CameraComponentsTest, TheDepthCameraRendersAQuarterAtTheCornerUntilItGoes) {
    // The screen size is fixed first because the expected pixels derive from it: 1920 / 4 = 480
    // and 1080 / 4 = 270.
    engine::Application::Get().device.screenWidth = 1920;
    engine::Application::Get().device.screenHeight = 1080;
    engine::SceneObject* object = engine::SceneObject::Create("Depth");
    auto* camera = object->Add<engine::Camera>();
    auto* depth = object->Add<RenderDepthCamera>();
    runtime.Frame();
    EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::Depth);
    EXPECT_EQ(camera->PixelWidth(), 480);
    EXPECT_EQ(camera->PixelHeight(), 270);
    EXPECT_EQ(camera->PixelRect().x, 0);
    EXPECT_EQ(camera->ReplacementShader(), nullptr);
    // Only the component is destroyed. The camera lives on, so its depth mode can still be read
    // and must be back to None.
    runtime.DestroyNow(depth);
    EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::None);
}

// Content names the replacement shader: a shader asset of a packed bundle, named by the scene's
// depth camera, makes the camera draw with it, matched by "RenderType".
TEST_F(CameraComponentsTest, TheDepthCameraTakesItsReplacementShaderFromContent) {
    // The template names its components by text, so their types have to be registered before it is
    // instantiated.
    boot::RegisterComponentTypes();
    PackedContent content;
    content.Write("shader.vbdl/DepthReplace.shader.json", nlohmann::json{{"shader", "Hidden/Depth"}});
    content.Write(
        "cams.vbdl/Depth.template.json",
        nlohmann::json{
            {"format", 1},
            {"root",
             {{"name", "Depth"},
              {"components",
               {{{"type", "Camera"}},
                {{"type", "RenderDepthCamera"},
                 {"fields", {{"replaceShader", PackedContent::Ref("shader.vbdl", "DepthReplace")}}}}}}}}});
    // Pack returns an error text, and an empty one means success.
    ASSERT_EQ(content.Pack(), "");
    // The bundle holding the shader is opened before the template that refers to it is
    // instantiated, so that the reference can be resolved.
    ASSERT_TRUE(content.Open("shader.vbdl"));
    engine::AssetBundle* cams = content.Open("cams.vbdl");
    ASSERT_TRUE(cams);
    engine::SceneObject* made = engine::Instantiate(*cams->LoadAsset("Depth", engine::AssetKind::Template));
    ASSERT_TRUE(made);
    runtime.Frame();
    auto* camera = made->Get<engine::Camera>();
    ASSERT_TRUE(camera->ReplacementShader());
    EXPECT_EQ(camera->ReplacementShader()->GetName(), "Hidden/Depth");
    EXPECT_EQ(camera->ReplacementTag(), "RenderType");
    // The instance is destroyed while the content it was made from is still in scope.
    runtime.DestroyNow(made);
}

}  // namespace
