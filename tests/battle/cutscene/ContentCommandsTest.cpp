#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/CmtEffectCommands.h"
#include "battle/cutscene/CmtScreenCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "camera/module/CameraModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Model.h"
#include "engine/app/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "resources/ResourceBundles.h"
#include "shell/LuaHelper.h"
#include "support/BundleTestSupport.h"
#include "support/DemoModels.h"
#include "support/FakeResourceBundles.h"
#include "support/MathExpect.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"

namespace {

using engine::Color32;

nlohmann::json Ref(const std::string& bundle, const std::string& name) {
    return {{"$asset", {{"bundle", bundle}, {"name", name}}}};
}

// A cut-scene of one second (30 timeline frames) with one command from 0 to 0.8 s.
std::string Cutscene(const std::string& type, nlohmann::json fields) {
    fields["Start"] = 0;
    fields["End"] = 0.8;
    nlohmann::json command = {{"name", type}, {"components", {{{"type", type}, {"fields", fields}}}}};
    nlohmann::json root = {{"name", "cs_" + type},
                           {"components", {{{"type", "ZarvoCmtTimeLineCtrl"}, {"fields", {{"Length", 30}}}}}},
                           {"children", {command}}};
    return nlohmann::json{{"format", 1}, {"root", root}}.dump(1);
}

// A clip that holds one local position on the node it plays on.
std::string HoldClip(engine::Vector3 p, const std::string& property = "localPosition") {
    nlohmann::json curves = nlohmann::json::array();
    const float v[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i)
        curves.push_back({{"path", ""},
                          {"property", property + "." + "xyz"[i]},
                          {"curve", {{"keys", {{0, v[i], 0, 0}, {1, v[i], 0, 0}}}}}});
    return nlohmann::json{{"length", 1}, {"curves", curves}}.dump(1);
}

const engine::Vector3 kCameraAt(0, 0.9f, -3);      // behind the hero, level with its hips
const engine::Vector3 kClipCameraAt(0.5f, 1, -2);  // where the content's camera clip holds it
const engine::Vector3 kClipScale(3, 3, 3);         // the projectile's scale under its clip
const engine::Color kBackground(0, 0, 0.25f, 1);

// The shipped hero (models.vbdl with its model, texture and materials, a copy of M001 whose mesh
// is marked for the marker-driven replacement), packed with the real packer beside a bundle of
// clips and one cut-scene per command that takes a clip or a material. The scene: the camera in
// its rig behind the hero, with the black camera's plane, a light, and the timeline's target.
class ContentCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        engine::Application::Get().device.screenWidth = 100;
        engine::Application::Get().device.screenHeight = 100;
        bundles->templates["fx_spark"] = std::make_shared<engine::JsonAsset>(
            engine::AssetKind::Template, "fx_spark",
            nlohmann::json{{"format", 1},
                           {"root", {{"name", "fx_spark"}, {"components", {{{"type", "MeshRenderer"}}}}}}});
        ResourceBundles::Set(bundles);
        WriteContent();
        engine::PackResult packed = engine::BundlePacker::Pack({src.Path(), out / "out"});
        ASSERT_TRUE(packed.ok) << packed.error;
        engine::AssetBundle::UnloadAll(true);  // an earlier test's models.vbdl would refuse ours
        assetsBefore = engine::AssetRegistry::Count();
        for (const std::string name : {"models.vbdl", "actors.vbdl", "cuts.vbdl"})
            ASSERT_NE(engine::AssetBundle::OpenFile(out / ("out/server/Android/" + name)), nullptr) << name;
        models = engine::AssetBundle::Find("models.vbdl");
        heroBody = models->LoadAsset<engine::Material>("Hero_Body");
        heroTexture = models->LoadAsset<engine::Texture>("hero");
        flash = models->LoadAsset<engine::Material>("Hit_Flash");
        ASSERT_TRUE(heroBody && heroTexture && flash);
        MakeScene();
        hero = engine::Instantiate(
            *engine::AssetBundle::Find("actors.vbdl")->LoadAsset("M001", engine::AssetKind::Template));
        ASSERT_NE(hero, nullptr);
        hero->Add<ZarvoActorCtrl>();
        engine::SceneObject::Create("Root")->GetTransform().SetParent(&target->GetTransform(), false);
        target->GetTransform().SetPosition({0, 0, 4});
        runtime.Frame(kTick);
    }
    void TearDown() override {
        CutsceneFixture::TearDown();
        ResourceBundles::Set(nullptr);
        engine::Application::Get().Reset();
    }

    void WriteContent() {
        for (const std::string file : {"hero.glb", "hero.png", "hero.texture.json", "Hero_Body.mat.json",
                                       "Hit_Flash.mat.json", "Sky_Dusk.mat.json", "Screen_Black.mat.json"})
            src.Write("models.vbdl/" + file, testing_support::DemoContentFile("models.vbdl/" + file));
        // The hero's body marked: Hit_Flash in place of Hero_Body while a marker command plays.
        nlohmann::json m001 =
            nlohmann::json::parse(testing_support::DemoContentFile("actors.vbdl/M001.template.json"));
        bool marked = false;
        std::function<void(nlohmann::json&)> mark = [&](nlohmann::json& o) {
            if (o.value("name", "") == "Hero_Body") {
                o["components"].push_back({{"type", "CmtReplaceMaterial"},
                                           {"fields",
                                            {{"Orignal", Ref("models.vbdl", "Hero_Body")},
                                             {"Replace", Ref("models.vbdl", "Hit_Flash")}}}});
                marked = true;
            }
            if (o.contains("children"))
                for (nlohmann::json& child : o["children"])
                    mark(child);
        };
        mark(m001["root"]);
        ASSERT_TRUE(marked);
        src.Write("actors.vbdl/M001.template.json", m001.dump(1));

        src.Write("cuts.vbdl/cam_hold.anim.json", HoldClip(kClipCameraAt));
        src.Write("cuts.vbdl/track_grow.anim.json", HoldClip(kClipScale, "localScale"));
        src.Write("cuts.vbdl/cs_CmtCameraAnim.template.json",
                  Cutscene("CmtCameraAnim", {{"StartPos", 2},
                                             {"MirrorCamera", false},
                                             {"m_kAnimClip", Ref("cuts.vbdl", "cam_hold")}}));
        src.Write(
            "cuts.vbdl/cs_CmtTrack.template.json",
            Cutscene("CmtTrack",
                     {{"Mode", 3}, {"Prefab", "fx_spark"}, {"m_kAnimClip", Ref("cuts.vbdl", "track_grow")}}));
        src.Write("cuts.vbdl/cs_CmtSkybox.template.json",
                  Cutscene("CmtSkybox", {{"Skybox", Ref("models.vbdl", "Sky_Dusk")}}));
        src.Write("cuts.vbdl/cs_CmtReplaceMat.template.json", Cutscene("CmtReplaceMat", {{"m_eTarget", 0}}));
        src.Write("cuts.vbdl/cs_CmtReplaceMat2.template.json",
                  Cutscene("CmtReplaceMat2", {{"Replace", {Ref("models.vbdl", "Hit_Flash")}}}));
        src.Write("cuts.vbdl/cs_CmtFadeCameraPlane.template.json",
                  Cutscene("CmtFadeCameraPlane", {{"FadeTime", 0.2}, {"MinAlpha", 0.5}}));
    }

    // The camera rig at the origin, the camera behind the hero looking at it, clearing with the sky,
    // and the black camera's full-screen plane drawn with the content's Screen_Black.
    void MakeScene() {
        engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetParent(&rig->GetTransform(), false);
        eye->GetTransform().SetLocalPosition(kCameraAt);
        camera = eye->Add<engine::Camera>();
        camera->fieldOfView = 60;
        camera->clearFlags = engine::CameraClearFlags::Skybox;
        camera->backgroundColor = kBackground;
        engine::Transform* parent = &eye->GetTransform();
        for (const char* name : {"BlackCamera", "Screen_Black", "Plane001"}) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->GetTransform().SetParent(parent, false);
            parent = &o->GetTransform();
        }
        parent->SetLocalPosition({0, 0, 1});
        parent->SetLocalScale({4, 4, 1});
        parent->Owner().Add<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Find("Quad"));
        parent->Owner().Add<engine::MeshRenderer>()->SetSharedMaterial(
            models->LoadAsset<engine::Material>("Screen_Black"));
        auto* light = engine::SceneObject::Create("Light")->Add<engine::Light>();
        light->type = engine::LightType::Directional;  // along +z, onto the side the camera sees
        module = &dynamic_cast<CameraModule&>(
            ClientFramework::LuaHelper::GetGameManager()->GetGameModule(CameraModule::kName));
        module->GetCamera();
        module->SetPos(kCameraAt);
        module->SetRot(engine::Quaternion::identity);
    }

    ZarvoCmtTimeLineCtrl* Play(const std::string& name) {
        engine::SceneObject* o = engine::Instantiate(
            *engine::AssetBundle::Find("cuts.vbdl")->LoadAsset(name, engine::AssetKind::Template));
        if (!o) return nullptr;
        auto* t = o->Get<ZarvoCmtTimeLineCtrl>();
        if (!t) return nullptr;
        t->SetReleaseFunc([](engine::SceneObject* s) {
            s->SetActive(false);
            return true;
        });
        t->PreloadSync();
        t->Initialize(hero, target, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
        return t;
    }
    void Run(float seconds) { runtime.Frames(static_cast<int>(seconds * 60 + 0.5f), kTick); }
    template <class T>
    T* Command(ZarvoCmtTimeLineCtrl& t) {
        for (const auto& c : t.TimeLines())
            if (auto* found = dynamic_cast<T*>(c.Get())) return found;
        return nullptr;
    }
    static Color32 Pixel(int x, int y) {
        return engine::RenderSystem::Current().ScreenPixels()->GetPixel(x, y);
    }
    static Color32 Hero() { return Pixel(50, 50); }
    static Color32 Sky() { return Pixel(2, 2); }
    engine::Vector3 CameraLocal() const { return camera->GetTransform().LocalPosition(); }

    TempFolder src, out;
    bundle_test::Cleanup cleanup;
    engine::LogCapture log;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    engine::AssetBundle* models = nullptr;
    std::shared_ptr<engine::Material> heroBody, flash;
    std::shared_ptr<engine::Texture> heroTexture;
    engine::SceneObject* hero = nullptr;
    engine::Camera* camera = nullptr;
    CameraModule* module = nullptr;
    size_t assetsBefore = 0;  // live assets before the bundles opened
};

}  // namespace

// Each command plays from content on the hero and is undone by its end: what it shows while it
// plays, then the scene as it was. After every one the shared body material is untouched.
TEST_F(ContentCommandsTest, EveryCommandThatTakesAClipOrMaterialWorksFromContent) {
    const Color32 heroLit = Hero();
    ASSERT_EQ(Sky(), Color32(kBackground));    // no sky material yet: the background
    ASSERT_NE(heroLit, Color32(kBackground));  // the hero's body is at the centre
    const Color32 flashColour(flash->GetColor("_Color"));
    const Color32 dusk(models->LoadAsset<engine::Material>("Sky_Dusk")->GetColor("_Tint"));

    engine::Handle<engine::SceneObject> projectile;  // the track's, kept past its stop
    struct Case {
        const char* cutscene;
        std::function<void(ZarvoCmtTimeLineCtrl&)> playing, after;
    };
    const std::vector<Case> cases = {
        {"cs_CmtCameraAnim",
         [&](ZarvoCmtTimeLineCtrl&) {
             engine::Animation* anim = camera->Owner().Get<engine::Animation>();
             ASSERT_NE(anim, nullptr);
             EXPECT_NE(anim->GetClip("CameraAnim"), nullptr);
             EXPECT_FALSE(module->Enable);  // the clip holds the camera
             ExpectNear(CameraLocal(), kClipCameraAt, 1e-4f);
         },
         [&](ZarvoCmtTimeLineCtrl&) {
             EXPECT_EQ(camera->Owner().Get<engine::Animation>()->GetClip("CameraAnim"), nullptr);
             EXPECT_TRUE(module->Enable);
             ExpectNear(CameraLocal(), kCameraAt, 1e-4f);
             ExpectNear(camera->GetTransform().Parent()->LocalScale(), engine::Vector3::one, 1e-6f);
         }},
        {"cs_CmtTrack",
         [&](ZarvoCmtTimeLineCtrl& t) {
             auto* track = Command<CmtTrack>(t);
             ASSERT_NE(track, nullptr);
             projectile.Reset(track->Projectile());
             engine::SceneObject* p = projectile.Get();
             ASSERT_NE(p, nullptr);
             ASSERT_NE(p->Get<engine::Animation>(), nullptr);
             EXPECT_NE(p->Get<engine::Animation>()->GetClip(CmtTrack::AnimName), nullptr);
             ExpectNear(p->GetTransform().LocalScale(), kClipScale, 1e-4f);
         },
         [&](ZarvoCmtTimeLineCtrl&) {
             engine::SceneObject* p = projectile.Get();
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->Get<engine::Animation>()->GetClip(CmtTrack::AnimName), nullptr);
             EXPECT_FALSE(p->ActiveSelf());  // back in its pool
         }},
        {"cs_CmtSkybox",
         [&](ZarvoCmtTimeLineCtrl&) {
             EXPECT_EQ(engine::RenderSettings::Current().skybox,
                       models->LoadAsset<engine::Material>("Sky_Dusk"));
             EXPECT_EQ(Sky(), dusk);
             EXPECT_EQ(Hero(), heroLit);
         },
         [&](ZarvoCmtTimeLineCtrl&) {
             EXPECT_EQ(engine::RenderSettings::Current().skybox, nullptr);
             EXPECT_EQ(Sky(), Color32(kBackground));
         }},
        {"cs_CmtReplaceMat", [&](ZarvoCmtTimeLineCtrl&) { EXPECT_EQ(Hero(), flashColour); },
         [&](ZarvoCmtTimeLineCtrl&) { EXPECT_EQ(Hero(), heroLit); }},
        {"cs_CmtReplaceMat2", [&](ZarvoCmtTimeLineCtrl&) { EXPECT_EQ(Hero(), flashColour); },
         [&](ZarvoCmtTimeLineCtrl&) { EXPECT_EQ(Hero(), heroLit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutscene);
        ZarvoCmtTimeLineCtrl* t = Play(c.cutscene);
        ASSERT_NE(t, nullptr);
        Run(0.4f);
        ASSERT_TRUE(t->IsPlaying());
        c.playing(*t);
        Run(1.0f);
        EXPECT_FALSE(t->IsPlaying());
        c.after(*t);
        EXPECT_EQ(Hero(), heroLit);
        EXPECT_EQ(heroBody->GetColor("_Color"), engine::Color::white);
        EXPECT_EQ(heroBody->MainTexture(), heroTexture);
        EXPECT_EQ(Sky(), Color32(kBackground));
    }
    // Every reference found its asset and every command found what it acts on.
    for (const auto& e : log.Entries())
        EXPECT_LT(e.level, engine::LogLevel::Error) << e.text;
}

// The fade writes the darkness into the plane's property block only ("_TintColor"'s alpha); the
// plane's own material is transparent black. Drawn, the hero's pixels darken by half at the hold
// and come back at the end. This needs the GL renderer to draw a renderer's property-block colour
// over its material's: without that the plane stays transparent and the hero as it was.
TEST_F(ContentCommandsTest, TheFadeFromContentDarkensTheHero) {
    const Color32 before = Hero();
    ZarvoCmtTimeLineCtrl* t = Play("cs_CmtFadeCameraPlane");
    ASSERT_NE(t, nullptr);
    Run(0.4f);
    auto* fade = Command<CmtFadeCameraPlane>(*t);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->BlackPlane().Shown());
    const Color32 dark = Hero();
    EXPECT_NEAR(dark.r, before.r / 2.0, 2);
    EXPECT_NEAR(dark.g, before.g / 2.0, 2);
    EXPECT_NEAR(dark.b, before.b / 2.0, 2);
    Run(1.0f);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(Hero(), before);
    EXPECT_EQ(heroBody->GetColor("_Color"), engine::Color::white);
}

// Destroyed and with its bundle released, the hero leaves nothing: the GPU's copy of its texture
// goes, and its model, mesh and texture are freed with every other asset the bundles loaded.
TEST_F(ContentCommandsTest, TheHeroReleasedWithItsBundleFreesItsTexturesAndMeshes) {
    engine::RenderBackend* gl = engine::RenderBackend::Installed();
    ASSERT_NE(gl, nullptr);
    Hero();  // drawn: its texture is on the GPU
    const size_t onGpu = gl->TextureCount();
    auto* renderer =
        hero->GetTransform().FindChildPath("Hero/Hero_Body")->Owner().Get<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::weak_ptr<engine::Mesh> mesh = renderer->sharedMesh;
    std::weak_ptr<engine::Model> model = models->LoadAsset<engine::Model>("hero");
    std::weak_ptr<engine::Texture> texture = heroTexture;
    ASSERT_FALSE(mesh.expired() || model.expired());
    heroTexture.reset();
    heroBody.reset();
    flash.reset();
    runtime.DestroyNow(hero);
    runtime.DestroyNow(&camera->GetTransform().Root().Owner());  // the plane's material too
    engine::AssetBundle::UnloadAll(true);
    models = nullptr;
    runtime.Frame(kTick);
    Hero();
    EXPECT_EQ(gl->TextureCount(), onGpu - 1);
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(model.expired());
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(engine::AssetRegistry::Count(), assetsBefore);
}
