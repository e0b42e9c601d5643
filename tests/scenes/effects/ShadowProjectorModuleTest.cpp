#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "scenes/effects/ShadowProjector.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "shell/DebugLog.h"
#include "shell/display/DisplayHelpers.h"
#include "support/BuiltInMaterials.h"
#include "support/ScriptFixture.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

using engine::Layers;
using engine::SceneObject;
using engine::Vector3;

class ShadowProjectorModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Shader::Define(ShadowProjectorModule::kReplaceShaderName, "Opaque");
        testing_support::WriteBuiltInMaterials(builtin, {ShadowProjectorModule::kMaterialPath},
                                               "Projector/Shadow");
    }
    void TearDown() override {
        runtime.DestroyAllRoots();
        ShadowProjectorModule::ResetClassState();
        engine::BuiltInResources::Reset();
        engine::Application::Get().Reset();
    }
    // A character: a body renderer with a box at its place, a weapon renderer, and a simple
    // "Shadow" child with a renderer of its own.
    SceneObject* Character(const std::string& name, Vector3 at) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->Add<engine::MeshRenderer>()->localBounds = engine::Bounds({0, 1, 0}, {1, 2, 1});
        auto* weapon = SceneObject::Create(name + "Weapon");
        weapon->GetTransform().SetParent(&o->GetTransform(), false);
        weapon->Add<engine::MeshRenderer>()->localBounds = engine::Bounds({0.5f, 1, 0}, {0.2f, 1, 0.2f});
        auto* shadow = SceneObject::Create("Shadow");
        shadow->GetTransform().SetParent(&o->GetTransform(), false);
        shadow->Add<engine::MeshRenderer>();
        return o;
    }
    SceneObject* ShadowOf(SceneObject* o) { return &o->GetTransform().Children()[1]->Owner(); }

    testing_support::TestRuntime runtime;
    TempFolder builtin;
};

}  // namespace

// The first caster makes the module; the next frame builds the texture and fits camera and
// projector; a second caster and a repeated one only grow the lists; removal goes back to idle.
TEST_F(ShadowProjectorModuleTest, CastersGoFromPendingToCastingAndBackToIdle) {
    SceneObject* hero = Character("Hero", {2, 0, 3});
    ASSERT_TRUE(ShadowProjectorModule::AddShadowCasterList(hero, true, true));
    ShadowProjectorModule* m = ShadowProjectorModule::GetInstance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Owner().GetName(), "ShadowProjectorModule");
    engine::Projector* projector = m->m_Projector.Get();
    ASSERT_TRUE(projector);
    EXPECT_TRUE(projector->orthographic);
    EXPECT_EQ(projector->orthographicSize, 5.0f);
    ASSERT_TRUE(projector->material);
    EXPECT_EQ(hero->Layer(), Layers::IndexOf("ShadowCaster"));
    EXPECT_FALSE(ShadowOf(hero)->ActiveSelf());
    EXPECT_EQ(m->m_shadowCasterList.size(), 2u) << "the hidden simple shadow is not collected";
    EXPECT_TRUE(m->m_TextureDirty);

    runtime.Frame();
    engine::Camera* camera = m->m_ShadowCamera.Get();
    ASSERT_TRUE(camera);
    auto texture = m->m_ShadowTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_EQ(texture->RenderFormat(), engine::RenderTextureFormat::R8);
    EXPECT_EQ(texture->DepthBits(), 0);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), texture);
    EXPECT_FLOAT_EQ(projector->material->GetFloat("_bulerWidth"), 1.0f);
    EXPECT_FLOAT_EQ(projector->material->GetFloat("_shadowfactor"), 0.338f);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(projector->Enabled());
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(camera->cullingMask, Layers::MaskOf({"ShadowCaster"}));
    EXPECT_EQ(camera->ReplacementTag(), "RenderType");
    ASSERT_TRUE(camera->ReplacementShader());
    EXPECT_EQ(camera->ReplacementShader()->GetName(), ShadowProjectorModule::kReplaceShaderName);
    EXPECT_FALSE(camera->allowHDR);
    EXPECT_EQ(projector->ignoreLayers, ~Layers::MaskOf({"ShadowReceive", "NearWater"}));
    EXPECT_EQ(projector->orthographicSize, camera->orthographicSize);
    EXPECT_EQ(projector->farClipPlane, camera->farClipPlane);
    EXPECT_EQ(projector->nearClipPlane, 0.0f);

    SceneObject* friendObject = Character("Friend", {-4, 0, 0});
    ASSERT_TRUE(ShadowProjectorModule::AddShadowCasterList(friendObject, false, true));
    ASSERT_TRUE(ShadowProjectorModule::AddShadowCasterList(friendObject, false, true));
    EXPECT_FALSE(m->m_TextureDirty) << "a second caster does not rebuild";
    EXPECT_EQ(m->m_shadowCasterList.size(), 5u) << "the friend's three renderers, once";
    EXPECT_EQ(m->m_CasterObjList.size(), 3u);
    EXPECT_TRUE(ShadowOf(friendObject)->ActiveSelf());
    runtime.Frame();
    EXPECT_EQ(m->m_ShadowTexture, texture);

    // New sizes take effect at the next frame; the old texture keeps no storage.
    ShadowProjectorModule::SetProperty(nullptr, 128, 64, 2.0f, 0.5f, nullptr);
    runtime.Frame();
    ASSERT_NE(m->m_ShadowTexture, texture);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(m->m_ShadowTexture->Width(), 128);
    EXPECT_EQ(m->m_ShadowTexture->Height(), 64);
    EXPECT_FLOAT_EQ(projector->material->GetFloat("_shadowfactor"), 0.5f);

    m->RemoveShadowCasterList();
    EXPECT_FALSE(m->m_ShadowTexture);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(projector->Enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), engine::Texture::Black());
    EXPECT_EQ(hero->Layer(), Layers::IndexOf("Character"));
    EXPECT_EQ(friendObject->Layer(), Layers::IndexOf("Character"));
    EXPECT_FALSE(ShadowOf(hero)->ActiveSelf()) << "only the full removal shows the simple shadows";
    ShadowProjectorModule::RemoveAllShadowCasterList();
    EXPECT_TRUE(ShadowOf(hero)->ActiveSelf());
    EXPECT_TRUE(m->m_ShadowObjList.empty());
}

// The box starts from the first live renderer: a destroyed first caster does not pull the world
// origin into the fitted view.
TEST_F(ShadowProjectorModuleTest, TheShadowBoxStartsFromTheFirstLiveRenderer) {
    SceneObject* gone = Character("Gone", {0, 0, 0});
    SceneObject* far = Character("Far", {40, 0, 40});
    ShadowProjectorModule::AddShadowCasterList(gone, true, true);
    ShadowProjectorModule::AddShadowCasterList(far, true, true);
    ShadowProjectorModule* m = ShadowProjectorModule::GetInstance();
    runtime.DestroyNow(gone);
    runtime.Frame();

    engine::Bounds box = far->Get<engine::Renderer>()->WorldBounds();
    box.Encapsulate(far->GetTransform().Children()[0]->Owner().Get<engine::Renderer>()->WorldBounds());
    auto* reference = SceneObject::Create("Reference")->Add<engine::Camera>();
    reference->GetTransform().SetRotation(m->GetTransform().Rotation());
    ShadowCameraFitter::FitToBounds(box, *reference);
    const engine::Camera* camera = m->m_ShadowCamera.Get();
    EXPECT_FLOAT_EQ(camera->orthographicSize, reference->orthographicSize);
    const Vector3 at = camera->GetTransform().Position(), expected = reference->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    EXPECT_LT(camera->orthographicSize, 5.0f) << "a box reaching the origin would be far larger";
}

// The whole path on screen: a registered character casts through the module's camera, its
// single-channel texture and its projector (the built-in material) onto the receiving ground it
// stands on, seen from above; the ground away from it, and a layer the projector ignores, keep
// their colour.
TEST_F(ShadowProjectorModuleTest, ARegisteredCasterDarkensTheGroundUnderIt) {
    engine::Application::Get().device.screenWidth = 100;
    engine::Application::Get().device.screenHeight = 100;
    auto* light = SceneObject::Create("Directional_cha");
    light->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    auto white = std::make_shared<engine::Material>("Ground", "Unlit/Color");
    white->SetColor("_Color", engine::Color::white);
    auto place = [&](const char* name, const char* mesh, Vector3 at, Vector3 scale, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetLocalScale(scale);
        o->Add<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Find(mesh));
        o->Add<engine::MeshRenderer>()->SetSharedMaterial(white);
        return o;
    };
    const int receive = Layers::IndexOf("ShadowReceive");
    place("Ground", "Plane", {0, 0, 0}, {10, 1, 10}, receive);
    place("Step", "Plane", {0, 0.01f, 0}, {0.4f, 1, 0.4f}, 0);  // a layer the projector ignores
    // Its feet a little above the ground, which lies past the end of the box the camera fits.
    SceneObject* hero = place("Hero", "Cube", {0, 1.05f, 0}, {2, 2, 2}, 0);
    auto* eye = SceneObject::Create("Eye")->Add<engine::Camera>();
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});
    eye->orthographic = true;
    eye->orthographicSize = 5;
    eye->clearFlags = engine::CameraClearFlags::SolidColor;
    eye->backgroundColor = engine::Color::black;
    eye->cullingMask = Layers::MaskOf({"ShadowReceive", "Default"});
    eye->depth = 10;
    auto at = [](int x, int y) { return engine::RenderSystem::Current().ScreenPixels()->GetPixel(x, y); };

    ASSERT_TRUE(ShadowProjectorModule::AddShadowCasterList(hero, true, true));
    runtime.Frames(2);
    // The hero is on the caster layer, which the eye does not see: its shadow shows, 2 units
    // (20 pixels) wide in the middle, the ground darkened by the shadow factor 0.338.
    EXPECT_NEAR(at(44, 50).r, 255 * (1 - 0.338), 2);
    EXPECT_NEAR(at(42, 57).g, 255 * (1 - 0.338), 2);
    EXPECT_NEAR(at(58, 42).b, 255 * (1 - 0.338), 2);
    EXPECT_EQ(at(50, 50), engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(at(20, 50), engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(at(50, 80), engine::Color32(255, 255, 255, 255));
    // Back on the character layer, casting nothing.
    ShadowProjectorModule::RemoveAllShadowCasterList();
    runtime.Frames(1);
    EXPECT_EQ(at(44, 50), engine::Color32(255, 255, 255, 255));
}

// A settings component hands over its object for a missing light and reapplies only on a change;
// an object named "ShadowProjectorMgr" without a module leaves no module.
TEST_F(ShadowProjectorModuleTest, SettingsReachTheModuleOnEnableAndOnChange) {
    DebugLog::SetEnableState(true, false);
    engine::LogCapture logs;
    auto* settingsObject = SceneObject::Create("Settings");
    auto* settings = settingsObject->Add<ShadowProjector>();
    EXPECT_TRUE(logs.Contains("[ShadowProjector]OnEnable:root,not set lightObject"));
    ShadowProjectorModule* m = ShadowProjectorModule::GetInstance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_LightObject.Get(), settingsObject);
    EXPECT_EQ(m->m_nowConfig.Get(), settings);
    m->m_TextureDirty = false;
    settings->SetShadowFactor(0.338f);
    EXPECT_FALSE(m->m_TextureDirty);
    settings->SetTextureWidth(64);
    EXPECT_TRUE(m->m_TextureDirty);
    EXPECT_EQ(m->m_TexWidth, 64);
    DebugLog::SetEnableState(false, false);

    runtime.DestroyNow(&m->Owner());
    EXPECT_FALSE(ShadowProjectorModule::GetInstance() == m);
    runtime.DestroyAllRoots();
    ShadowProjectorModule::ResetClassState();
    SceneObject::Create(ShadowProjectorModule::kExistingName);
    EXPECT_EQ(ShadowProjectorModule::GetInstance(), nullptr);
    EXPECT_FALSE(ShadowProjectorModule::AddShadowCasterList(Character("Nobody", {}), true, true));
}

namespace {
class ShadowProjectorScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        ShadowProjectorModule::ResetClassState();
    }
};
}  // namespace

// The town's calls: a model registered as a caster, then every caster removed.
TEST_F(ShadowProjectorScriptTest, ScriptsRegisterAndRemoveCasters) {
    manager->DoString("__model = ZarvoEngine.SceneObject.New('Model')");
    SceneObject* model = runtime.FindActive("Model");
    ASSERT_TRUE(model);
    model->Add<engine::MeshRenderer>();
    manager->DoString("__ok = ShadowProjectorModule.AddShadowCasterList(__model, true, true)");
    EXPECT_EQ(Eval("__ok"), "true");
    EXPECT_EQ(model->Layer(), Layers::IndexOf("ShadowCaster"));
    EXPECT_EQ(Eval("ShadowProjectorModule.GetInstance() ~= nil"), "true");
    manager->DoString("ShadowProjectorModule.GetInstance():SetTexturePropertyDirty()");
    EXPECT_TRUE(ShadowProjectorModule::GetInstance()->m_TextureDirty);
    manager->DoString("ShadowProjectorModule.RemoveAllShadowCasterList()");
    EXPECT_EQ(model->Layer(), Layers::IndexOf("Character"));
    EXPECT_TRUE(ShadowProjectorModule::GetInstance()->m_shadowCasterList.empty());
}
