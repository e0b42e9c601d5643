/*
 * Checks an underwater fog effect that fades with the camera's height and draws as a full-screen
 * pass over the rendered image. FogControl moves the alpha of the effect's colour frame by frame
 * and switches the effect on and off, while OnRenderImage hands the camera's corners, the height
 * and the scene's fog settings to the material and issues one draw command. The shader has to be
 * defined before the effect is added, since the material is made on enable. Graphics support,
 * render settings and the command list are shared state, so they are set, cleared or restored
 * around the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/assets/Material.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/CameraDepthMode.h"
#include "scenes/effects/FogControl.h"
#include "scenes/effects/UnderWaterFog.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vector4;

class UnderWaterFogTest : public ::testing::Test {
  protected:
    // The order matters: the shader is defined and the camera is on the object before the fog
    // component is added, because adding it enables it and it makes its material and asks the
    // camera for depth at that moment.
    void SetUp() override {
        engine::Shader::Define(UnderWaterFog::kShaderName);
        object = engine::SceneObject::Create("FogCamera");
        camera = object->Add<engine::Camera>();
        fog = object->Add<UnderWaterFog>();
    }
    // Current() hands out a reference to shared state, and one test below switches depth textures
    // off in it. Assigning a default-made value gives later tests the normal device again.
    void TearDown() override { engine::GraphicsSupport::Current() = engine::GraphicsSupport(); }
    void PlaceCamera(float y) { object->GetTransform().SetPosition({0.0f, y, 0.0f}); }

    testing_support::TestRuntime runtime;
    engine::SceneObject* object = nullptr;
    engine::Camera* camera = nullptr;
    UnderWaterFog* fog = nullptr;
};

}  // namespace

// The alpha per frame going down into the water and up again, with the effect's switch.
TEST_F(UnderWaterFogTest, TheFogFadesWithTheCameraHeight) {
    struct Step {
        float y;
        float alpha;
        bool on;
    };
    // One fade speed with the camera heights of successive frames; a step's alpha builds on the
    // alpha the step before it left.
    struct Case {
        float fadeSpeed;
        std::vector<Step> steps;
    } cases[] = {
        // With the initial values the alpha jumps, and the effect goes off in the frame above water.
        {10.0f, {{1.0f, 1.0f, true}, {0.0f, 1.0f, true}, {1.5f, 0.0f, false}, {1.5f, 0.0f, false}}},
        // A quarter of the way under water, half of it above; off at 0.01 or less.
        {0.25f,
         {{0.0f, 0.25f, true},
          {0.0f, 0.4375f, true},
          {2.0f, 0.21875f, true},
          {2.0f, 0.109375f, true},
          {2.0f, 0.0546875f, true},
          {2.0f, 0.02734375f, true},
          {2.0f, 0.013671875f, true},
          {2.0f, 0.0068359375f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeSpeed);
        // A new camera for each case, so alpha and fade factor start over and nothing carries on
        // from the case before.
        auto* o = engine::SceneObject::Create("Cam");
        o->Add<engine::Camera>();
        auto* effect = o->Add<UnderWaterFog>();
        o->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});  // exactly at the surface: the fog starts clear
        // Added after the camera is placed, since the control picks the starting alpha from the
        // height it finds. The first step of the first case stays at height 1 and still goes to
        // full alpha, so in a frame the surface itself counts as under water.
        auto* control = o->Add<FogControl>();
        control->FadeSpeed = c.fadeSpeed;
        EXPECT_EQ(effect->fogColor.a, 0.0f);
        int frame = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(frame++);
            o->GetTransform().SetPosition({0.0f, s.y, 0.0f});
            runtime.Frame(0.02f);
            // With speed 0.25 an underwater frame covers a quarter of what is left to 1: 0 becomes
            // 0.25, then 0.25 + 0.75 * 0.25 = 0.4375. Above water a frame halves the value: 0.4375
            // becomes 0.21875, and so on down to 0.0068, the first value at or below 0.01, where
            // the effect goes off.
            EXPECT_FLOAT_EQ(effect->fogColor.a, s.alpha);
            EXPECT_EQ(effect->Enabled(), s.on);
        }
        // The factor grows from 1 by the frame time over the fade speed and is capped at the fade
        // speed. Four frames at speed 10 give 1 + 0.08 / 10 = 1.008, below the cap; at speed 0.25
        // the cap holds from the start, so the factor is 0.25.
        EXPECT_FLOAT_EQ(control->fadeFactor,
                        std::min(c.fadeSpeed, 1.0f + 0.02f * float(c.steps.size()) / c.fadeSpeed));
    }
}

// The shader's inputs for a known camera, and the quad whose vertex z names the corner row.
TEST_F(UnderWaterFogTest, TheShaderGetsTheCornersHeightAndSceneFog) {
    // Round numbers make the corners easy to work out: at the far distance 10 the half height is
    // 10 * tan(45°) = 10 and the half width is twice that, 20.
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 10.0f;
    camera->fieldOfView = 90.0f;
    camera->SetAspect(2.0f);
    PlaceCamera(0.5f);
    // Reaches the shader halved, as the 1 in the last place of _HeightParams.
    fog->heightDensity = 2.0f;
    // A negative start distance must not reach the shader; the first place of _DistanceParams is
    // expected to be 0.
    fog->startDistance = -3.0f;
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    // z and w are the expected linear fog terms, -1 / (end - start) and end / (end - start). For
    // 10 to 30 that is -1 / 20 = -0.05 and 30 / 20 = 1.5. In the second case the range is only
    // about 0.00005, so both terms must be 0 instead of huge values, and the exponential modes
    // leave them at 0 too.
    struct FogCase {
        engine::FogMode mode;
        float start, end, z, w;
    } fogCases[] = {{engine::FogMode::Linear, 10.0f, 30.0f, -0.05f, 1.5f},
                    {engine::FogMode::Linear, 5.0f, 5.00005f, 0.0f, 0.0f},
                    {engine::FogMode::Exponential, 10.0f, 30.0f, 0.0f, 0.0f},
                    {engine::FogMode::ExponentialSquared, 10.0f, 30.0f, 0.0f, 0.0f}};
    auto source = std::make_shared<engine::RenderTexture>(8, 4);
    for (const FogCase& fc : fogCases) {
        SCOPED_TRACE(int(fc.mode));
        scene.fogMode = fc.mode;
        scene.fogStartDistance = fc.start;
        scene.fogEndDistance = fc.end;
        // Without this the command of the previous case would still be in the list and the count
        // of one below would fail.
        engine::RenderSystem::Current().ClearCommands();
        fog->OnRenderImage(source, nullptr);
        const engine::Material& m = *fog->fogMaterial;
        EXPECT_EQ(m.ShaderName(), UnderWaterFog::kShaderName);
        EXPECT_EQ(m.MainTexture(), source);
        // tan(45°) = 1: every corner is (±2, ±1, 1) stretched to the far plane.
        const engine::Matrix4x4 corners = m.GetMatrix("_FrustumCornersWS");
        // Row order is top left, top right, bottom right, bottom left. The quad's vertices refer
        // to these rows by number, so the order must not change on one side alone.
        const Vector4 rows[] = {{-20, 10, 10, 0}, {20, 10, 10, 0}, {20, -10, 10, 0}, {-20, -10, 10, 0}};
        for (int r = 0; r < 4; ++r) {
            const Vector4 row = corners.GetRow(r);
            EXPECT_NEAR(row.x, rows[r].x, 1e-4f) << r;
            EXPECT_NEAR(row.y, rows[r].y, 1e-4f) << r;
            EXPECT_NEAR(row.z, rows[r].z, 1e-4f) << r;
            EXPECT_EQ(row.w, 0.0f) << r;
        }
        EXPECT_EQ(m.GetColor("_Color"), fog->fogColor);
        EXPECT_EQ(m.GetVector("_CameraWS"), Vector4(0.0f, 0.5f, 0.0f, 0.0f));
        // Fog height 1, camera height minus fog height 0.5 - 1 = -0.5, the flag 1 for a camera
        // below the surface, and half the height density.
        EXPECT_EQ(m.GetVector("_HeightParams"), Vector4(1.0f, -0.5f, 1.0f, 1.0f));
        EXPECT_EQ(m.GetVector("_DistanceParams"), Vector4(0.0f, 1.0f, 0.0f, 0.0f));
        const Vector4 params = m.GetVector("_SceneFogParams");
        // The first two numbers are the same in all four cases: neither the fog mode nor the start
        // and end distances may change them.
        EXPECT_FLOAT_EQ(params.x, 2.4022448f);
        EXPECT_FLOAT_EQ(params.y, 2.88539f);
        EXPECT_NEAR(params.z, fc.z, 1e-6f);
        EXPECT_NEAR(params.w, fc.w, 1e-5f);
        EXPECT_EQ(m.GetVector("_SceneFogMode"), Vector4(float(int(fc.mode)), 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(m.Pass(), 0);
        const auto& commands = engine::RenderSystem::Current().Commands();
        ASSERT_EQ(commands.size(), 1u);
        ASSERT_EQ(commands[0].kind, engine::DrawCommandKind::Quads);
        ASSERT_EQ(commands[0].vertices.size(), 4u);
        // Vertex 0 has uv (0, 0), the bottom left, and names row 3; vertex 2 has uv (1, 1), the
        // top right, and names row 1. A wrong number here would pair a screen corner with another
        // corner's view ray.
        const float zs[] = {3, 2, 1, 0};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(commands[0].vertices[i].position.z, zs[i]);
        EXPECT_EQ(commands[0].vertices[0].uv, engine::Vector2(0, 0));
        EXPECT_EQ(commands[0].vertices[2].uv, engine::Vector2(1, 1));
    }
    // Above the surface the fog is off by its flag: d > 0 gives k = 0.
    PlaceCamera(4.0f);
    // The height difference is now 4 - 1 = 3. The material is reused, so the flag has to be
    // written again as 0 and not left at its old 1.
    fog->OnRenderImage(source, nullptr);
    EXPECT_EQ(fog->fogMaterial->GetVector("_HeightParams"), Vector4(1.0f, 3.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::Depth);
}

// A device that cannot run the effect gets the image copied through, with the material still made
// and no depth asked of the camera.
TEST_F(UnderWaterFogTest, ADeviceWithoutDepthTexturesCopiesTheImage) {
    // Has to come before the component is added, since the check of what the device can do already
    // decides whether the camera is asked for depth on enable. The fixture's own fog was added
    // earlier and is not used here.
    engine::GraphicsSupport::Current().depthRenderTextures = false;
    auto* o = engine::SceneObject::Create("Weak");
    auto* cam = o->Add<engine::Camera>();
    auto* effect = o->Add<UnderWaterFog>();
    ASSERT_TRUE(effect->fogMaterial) << "made on enable";
    EXPECT_EQ(cam->depthTextureMode, engine::DepthTextureMode::None);
    auto source = std::make_shared<engine::RenderTexture>(4, 4);
    // A known colour, so that the comparison of pixels below shows a real copy and not two
    // untouched images.
    source->Fill(engine::Color32(10, 20, 30, 255));
    auto destination = std::make_shared<engine::RenderTexture>(4, 4);
    engine::RenderSystem::Current().ClearCommands();
    effect->OnRenderImage(source, destination);
    const auto& commands = engine::RenderSystem::Current().Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::DrawCommandKind::Blit);
    // A blit without a material is a plain copy, so no fog can have been mixed in.
    EXPECT_EQ(commands[0].material, nullptr);
    EXPECT_EQ(destination->GetPixels32(), source->GetPixels32());
    // The material exists but was not given the fog's inputs: the copy is made before any of them
    // are set.
    EXPECT_FALSE(effect->fogMaterial->HasProperty("_HeightParams"));
}

// Adding the component enables it and switches the depth mode at once, and SetEnabled does the
// same in both directions. No frame runs in between, so the change may not wait for an update.
TEST_F(UnderWaterFogTest, CameraDepthModeFollowsItsEnabledFlag) {
    auto* o = engine::SceneObject::Create("Depth");
    auto* cam = o->Add<engine::Camera>();
    auto* mode = o->Add<CameraDepthMode>();
    EXPECT_EQ(cam->depthTextureMode, engine::DepthTextureMode::Depth);
    mode->SetEnabled(false);
    EXPECT_EQ(cam->depthTextureMode, engine::DepthTextureMode::None);
    mode->SetEnabled(true);
    EXPECT_EQ(cam->depthTextureMode, engine::DepthTextureMode::Depth);
}

// The client defines the fog's shader with its components: a camera under water finds it, and its
// frames log no missing shader.
TEST(UnderWaterFogShader, TheClientDefinesItsPass) {
    // The fixture is left out here because its SetUp defines the shader itself, which would hide a
    // client that fails to do so.
    boot::RegisterComponentTypes();
    testing_support::TestRuntime runtime;
    // Capturing starts before the fog is added, so a complaint made while it is being enabled is
    // caught as well as one from the frames.
    engine::LogCapture logs;
    auto* object = engine::SceneObject::Create("FogCamera");
    object->Add<engine::Camera>();
    auto* fog = object->Add<UnderWaterFog>();
    object->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // below the surface at 1
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_NE(fog->fogShader, nullptr);
    EXPECT_FALSE(logs.Contains("is not defined"));
}
