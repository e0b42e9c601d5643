// Fields that hold assets, named by content as the client's packer checks it and the client reads
// it: refusals of references of the wrong kind or to nothing, the package's own content naming
// the built-in resources, a scene carrying its render settings, and templates held by the
// components that name them.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/ui/Image.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "support/BootedScriptFixture.h"
#include "support/BundleTestSupport.h"
#include "support/PackedContent.h"
#include "ui/widgets/effects/UIEffAttacher.h"

using nlohmann::json;

namespace {

// Each inner pair starts with a string, so nlohmann::json builds an object and not an array:
// Component("Image", f) gives {"type": "Image", "fields": f}. The fields are taken by value so
// that they can be moved in.
json Component(const std::string& type, json fields) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// Wraps one root object in a format 1 template. Without the last argument "children" is still
// written, as an empty array; a test that needs a nested object passes its children there, and
// they are plain objects with a name and components, without a "format" of their own.
json Template(const std::string& name, json components, json children = json::array()) {
    return {
        {"format", 1},
        {"root", {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}}}};
}

json Ref(const std::string& bundle, const std::string& name) {
    return PackedContent::Ref(bundle, name);
}

// Gives each test its own content folder and puts back the state of the process that a test may
// change: the application's data path and the built-in resources loaded from it. A test writes
// files first, then calls Pack, and opens bundles only after that; a file written after Pack is
// not in what was packed.
class ContentAssetFieldsTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        // Saved after the base class has set up, so that TearDown restores the path the booted
        // fixture runs with.
        savedDataPath = engine::Application::Get().dataPath;
    }
    void TearDown() override {
        engine::Application::Get().dataPath = savedDataPath;
        // Drops what was loaded from this test's package, so that the next test does not find it.
        // It comes after the path is put back and before the base class tears down.
        engine::BuiltInResources::Reset();
        BootedScriptFixture::TearDown();
    }
    // One asset of each kind, in "art.vbdl".
    void WriteArt() {
        // The first folder is the bundle, the ending tells the kind, and the rest is the asset's
        // name: this file is the material "Wall" of "art.vbdl". Nothing is packed here; the test
        // calls Pack once its own files are written too.
        content.Write("art.vbdl/Wall.mat.json", json{{"shader", "Unlit/Texture"}});
        content.Write("art.vbdl/Brick.png", bundle_test::TestPng(2, 2));
        content.Write("art.vbdl/Star.png", bundle_test::TestPng(2, 2));
        // Shares the name "Star" with the texture above, so the name alone does not tell the two
        // apart: a field that takes a sprite gets this one.
        content.Write("art.vbdl/Star.sprite.json", json{{"rect", {0, 0, 2, 2}}});
        content.Write("art.vbdl/Hello.audio.json",
                      json{{"length", 0.1}, {"channels", 1}, {"frequency", 8000}});
        content.Write("art.vbdl/Depth.shader.json", json{{"shader", "Hidden/Depth"}});
        content.Write("art.vbdl/Walk.controller.json", json{{"states", {{{"name", "Idle"}}}}});
        content.Write("art.vbdl/Spark.template.json", Template("Spark", json::array()));
    }

    PackedContent content;
    // The data path as it was before the test, since one test points it at its own package.
    std::string savedDataPath;
};

}  // namespace

// A reference that names an asset of another kind, or nothing, is refused in one line naming the
// file, the object, the component and the field; a scene's sky as well.
TEST_F(ContentAssetFieldsTest, ThePackerRefusesAReferenceOfTheWrongKindOrToNothingInOneLine) {
    // One field of one component, the value written into it and the part of the packer's message
    // that is particular to that mistake.
    struct Case {
        const char* type;
        const char* field;
        json value;
        const char* says;
    };
    // The values cover a single reference, a reference in a list and one inside an object in a
    // list. Two name nothing: no file makes a "Rock", and no file makes the bundle "sound.vbdl".
    // In the list of clips the first entry is right and the second wrong, so checking only the
    // first would not be enough.
    const std::vector<Case> cases = {
        {"RenderDepthCamera", "replaceShader", Ref("art.vbdl", "Wall"),
         "is a material, not of a kind the field takes (shader)"},
        {"GameTownSceneControl", "m_RuntimeAnimatorController", Ref("art.vbdl", "Brick"),
         "is a texture, not of a kind the field takes (controller)"},
        {"GameTownShaderControl", "hologramMat", Ref("art.vbdl", "Rock"),
         "asset \"Rock\" of bundle \"art.vbdl\": the bundle has no such asset"},
        {"UIButtonHelper", "gray", Ref("art.vbdl", "Brick"),
         "is a texture, not of a kind the field takes (sprite)"},
        {"AudioCtrl", "Clips", json::array({Ref("art.vbdl", "Hello"), Ref("art.vbdl", "Wall")}),
         "is a material, not of a kind the field takes (audio)"},
        {"RoleExpressionCtrl", "expressions",
         json::array({{{"expType", 1}, {"normalTex", Ref("art.vbdl", "Depth")}}}),
         "is a shader, not of a kind the field takes (texture)"},
        {"UIEffAttacher", "_prefab", Ref("art.vbdl", "Wall"),
         "is a material, not of a kind the field takes (template)"},
        {"AudioSource", "clip", Ref("sound.vbdl", "Hello"), "there is no such bundle in the content"},
        {"MaterialHolder", "Mats", json::array({Ref("art.vbdl", "Star")}),
         "is a texture, not of a kind the field takes (material)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // A fresh content for each case, so that the one bad reference in it is the only thing to
        // refuse and an earlier case's file cannot supply the message.
        PackedContent probe;
        probe.Write("art.vbdl/Wall.mat.json", json{{"shader", "Unlit/Texture"}});
        probe.Write("art.vbdl/Brick.png", bundle_test::TestPng(2, 2));
        // Written without a sprite of the same name, so "Star" can only be the texture, as the
        // MaterialHolder case expects.
        probe.Write("art.vbdl/Star.png", bundle_test::TestPng(2, 2));
        probe.Write("art.vbdl/Hello.audio.json", json{{"length", 0.1}, {"channels", 1}, {"frequency", 8000}});
        probe.Write("art.vbdl/Depth.shader.json", json{{"shader", "Hidden/Depth"}});
        // The component sits on a child and not on the root, so the message has to give the path
        // "Probe/Holder" and not just the template's name.
        probe.Write(
            "probe.vbdl/Probe.template.json",
            Template("Probe", json::array(),
                     {{{"name", "Holder"}, {"components", {Component(c.type, {{c.field, c.value}})}}}}));
        const std::string error = probe.Pack();
        // Pack returns an empty string when it succeeds. That would pass this check, but the
        // searches below would then fail, so a reference wrongly accepted is still caught.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find("Probe.template.json: "), std::string::npos) << error;
        // For the first case this looks for: Probe/Holder: RenderDepthCamera: "replaceShader". The
        // closing quote makes sure the whole field name is given.
        EXPECT_NE(error.find(std::string("Probe/Holder: ") + c.type + ": \"" + c.field + "\""),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A scene's sky is a material.
    WriteArt();
    content.Write("scenes/town.vbdl/Town.scene.json",
                  json{{"format", 1},
                       {"roots", json::array()},
                       {"renderSettings", {{"skybox", Ref("art.vbdl", "Brick")}}}});
    const std::string error = content.Pack();
    EXPECT_NE(error.find("Town.scene.json: "), std::string::npos) << error;
    EXPECT_NE(
        error.find(
            "\"renderSettings\": \"skybox\": asset \"Brick\" of bundle \"art.vbdl\" is a texture, not of a "
            "kind the field takes (material)"),
        std::string::npos)
        << error;
}

// A scene carries its lighting, fog and sky; once it is the active scene they are in force, the sky
// a material of the bundle the scene names. A value the settings do not take is refused by the
// packer.
TEST_F(ContentAssetFieldsTest, ASceneCarriesItsRenderSettings) {
    WriteArt();
    // "fogDensity" is left out on purpose, for the check of defaults below, and "ambientLight" has
    // three numbers and no alpha.
    const json settings = {{"skybox", Ref("art.vbdl", "Wall")},
                           {"ambientLight", {0.5, 0.25, 0.125}},
                           {"ambientIntensity", 2},
                           {"fog", true},
                           {"fogMode", 1},
                           {"fogColor", {0, 0, 1, 1}},
                           {"fogStartDistance", 5},
                           {"fogEndDistance", 50}};
    content.Write("scenes/town.vbdl/Town.scene.json",
                  json{{"format", 1}, {"roots", json::array()}, {"renderSettings", settings}});
    content.Write(
        "scenes/town.vbdl/Cave.scene.json",
        json{{"format", 1}, {"roots", json::array()}, {"renderSettings", {{"ambientIntensity", 0.5}}}});
    ASSERT_EQ(content.Pack(), "");
    // The sky is named from this bundle, so it is opened before the scene that refers to it is
    // loaded.
    ASSERT_TRUE(content.Open("art.vbdl"));
    engine::AssetBundle* scenesBundle = content.Open("scenes/town.vbdl");
    ASSERT_TRUE(scenesBundle);
    engine::SceneManager scenes(runtime);
    scenes.AddSource(std::make_shared<engine::BundleSceneSource>(*scenesBundle));
    // Switched off beforehand, so that the fog found on after the load can only have come from the
    // scene.
    engine::RenderSettings::Current().fog = false;
    ASSERT_TRUE(scenes.LoadScene("Town"));
    // A copy, so the checks below see the settings as they were right after the load.
    const engine::RenderSettings now = engine::RenderSettings::Current();
    ASSERT_TRUE(now.skybox);
    EXPECT_EQ(now.skybox->GetName(), "Wall");
    // The three numbers of the file become a colour with alpha 1.
    EXPECT_EQ(now.ambientLight, engine::Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(now.ambientIntensity, 2);
    EXPECT_TRUE(now.fog);
    EXPECT_EQ(now.fogMode, engine::FogMode::Linear);
    EXPECT_EQ(now.fogColor, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(now.fogStartDistance, 5);
    EXPECT_EQ(now.fogEndDistance, 50);
    EXPECT_EQ(now.fogDensity, engine::RenderSettings{}.fogDensity)
        << "what the scene leaves out takes its default";

    // A scene loaded beside it brings its settings when it becomes the active scene, and keeps
    // what code changed of them when made active again.
    ASSERT_TRUE(scenes.LoadScene("Cave", engine::SceneLoadMode::Additive));
    // Loading beside the first scene does not change the active one, so Town's fog is still on.
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    engine::Scene* cave = scenes.GetSceneByName("Cave");
    ASSERT_TRUE(scenes.SetActiveScene(cave));
    // Cave does not mention fog, so it gets the default and does not inherit Town's.
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
    EXPECT_EQ(engine::RenderSettings::Current().ambientIntensity, 0.5f);
    // Current gives the settings in force by reference, so this changes them in place. Activating
    // Cave again must leave the 3 and not go back to the 0.5 of its file.
    engine::RenderSettings::Current().ambientIntensity = 3;
    ASSERT_TRUE(scenes.SetActiveScene(cave));
    EXPECT_EQ(engine::RenderSettings::Current().ambientIntensity, 3);

    // A number outside the modes, a key the settings do not have and a string where a boolean
    // belongs. Each object has a single key, which the check below takes with begin() to find it
    // quoted in the message.
    for (const json& bad : {json{{"fogMode", 7}}, json{{"fogColour", {1, 1, 1}}}, json{{"fog", "yes"}}}) {
        SCOPED_TRACE(bad.dump());
        PackedContent probe;
        probe.Write("scenes/town.vbdl/Town.scene.json",
                    json{{"format", 1}, {"roots", json::array()}, {"renderSettings", bad}});
        const std::string error = probe.Pack();
        EXPECT_NE(error.find("Town.scene.json: not a valid scene (the scene's \"renderSettings\": \"" +
                             bad.begin().key() + "\""),
                  std::string::npos)
            << error;
    }
}

// The package's own panels and scenes name what the package carries, the built-in resources
// (bundle "resources"), and read them before any bundle is open; a bundle's asset is none of those.
TEST_F(ContentAssetFieldsTest, ThePackagesOwnContentNamesTheBuiltInResources) {
    // An asset under "Resources" is named by its path below that folder without the ending, here
    // "Icons/Star", and is referred to through the bundle name "resources".
    content.Write("Resources/Icons/Star.png", bundle_test::TestPng(2, 2));
    content.Write("Resources/Icons/Star.sprite.json", json{{"rect", {0, 0, 2, 2}}});
    content.Write("Resources/Material/Sky.mat.json", json{{"shader", "Skybox/Color"}});
    content.Write("Resources/UIPrefab/Badge.template.json",
                  Template("Badge", {Component("Image", {{"sprite", Ref("resources", "Icons/Star")}})}));
    // The sky's reference spells the bundle "Resources" and the sprite's "resources"; both have to
    // resolve.
    content.Write(
        "Scenes/Scenes_Login.scene.json",
        json{{"format", 1},
             {"roots",
              {{{"name", "Logo"},
                {"components", {Component("Image", {{"sprite", Ref("resources", "Icons/Star")}})}}}}},
             {"renderSettings", {{"skybox", Ref("Resources", "Material/Sky")}}}});
    ASSERT_EQ(content.Pack(), "");
    engine::Application::Get().dataPath = content.Package();
    // The reset follows the change of path, so that the loads below read this test's package and
    // not resources kept from before.
    engine::BuiltInResources::Reset();
    // Makes sure that what loads below cannot have come from an open bundle.
    ASSERT_EQ(engine::AssetBundle::AllOpen().size(), 0u);

    auto badge = engine::BuiltInResources::Load("UIPrefab/Badge", engine::AssetKind::Template);
    ASSERT_TRUE(badge);
    engine::SceneObject* made = engine::Instantiate(*badge);
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->Get<engine::Image>()->GetSprite());
    EXPECT_EQ(made->Get<engine::Image>()->GetSprite()->GetName(), "Icons/Star");
    // Kept to compare with the scene's sprite below; holding it also keeps the asset alive until
    // then.
    const std::shared_ptr<engine::Sprite> star = made->Get<engine::Image>()->GetSprite();

    engine::SceneManager scenes(runtime);
    scenes.AddSource(std::make_shared<engine::FolderSceneSource>(content.Package() + "/scenes"));
    ASSERT_TRUE(scenes.LoadScene("Scenes_Login"));
    ASSERT_TRUE(engine::RenderSettings::Current().skybox);
    EXPECT_EQ(engine::RenderSettings::Current().skybox->GetName(), "Material/Sky");
    engine::SceneObject* logo = scenes.ActiveScene().Roots().front();
    ASSERT_TRUE(logo->Get<engine::Image>()->GetSprite());
    // Compares the pointers and not the names: the template and the scene must share one sprite
    // object.
    EXPECT_EQ(logo->Get<engine::Image>()->GetSprite(), star) << "one asset, loaded once";

    // Read before any bundle is open, the package's content cannot name a bundle's asset.
    for (const char* file : {"Resources/UIPrefab/Badge.template.json", "Scenes/Scenes_Login.scene.json"}) {
        SCOPED_TRACE(file);
        PackedContent probe;
        WriteArt();
        // The sprite does exist in the probe's bundle, so the refusal can only be about where the
        // reference stands, not about a missing asset or a wrong kind.
        probe.Write("art.vbdl/Star.png", bundle_test::TestPng(2, 2));
        probe.Write("art.vbdl/Star.sprite.json", json{{"rect", {0, 0, 2, 2}}});
        const json image = Component("Image", {{"sprite", Ref("art.vbdl", "Star")}});
        // The same image component goes into a template or into a scene's root object, as the
        // file's folder asks.
        if (std::string(file).starts_with("Resources"))
            probe.Write(file, Template("Badge", {image}));
        else
            probe.Write(file, json{{"format", 1}, {"roots", {{{"name", "Logo"}, {"components", {image}}}}}});
        const std::string error = probe.Pack();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The text starts at the component, because the object before it differs: "Badge" in the
        // template, "Logo" in the scene.
        EXPECT_NE(
            error.find(
                ": Image: \"sprite\": asset \"Star\" of bundle \"art.vbdl\": the package's own content can "
                "name only what the package carries, the built-in resources (bundle \"resources\")"),
            std::string::npos)
            << error;
    }
}

// A template named for an effect is held by the component that names it, through the sweep of
// unused assets, copied with it, and let go with its bundle.
TEST_F(ContentAssetFieldsTest, ATemplateAssetIsHeldWhileItsComponentNamesIt) {
    WriteArt();
    content.Write(
        "ui.vbdl/Attacher.template.json",
        Template("Attacher", {Component("UIEffAttacher", {{"_prefab", Ref("art.vbdl", "Spark")}})}));
    ASSERT_EQ(content.Pack(), "");
    engine::AssetBundle* art = content.Open("art.vbdl");
    engine::AssetBundle* ui = content.Open("ui.vbdl");
    ASSERT_TRUE(art && ui);
    engine::SceneObject* made = engine::Instantiate(*ui->LoadAsset("Attacher", engine::AssetKind::Template));
    ASSERT_TRUE(made);
    auto* attacher = made->Get<UIEffAttacher>();
    ASSERT_TRUE(attacher->_prefab);
    EXPECT_EQ(attacher->_prefab->GetName(), "Spark");
    // The test has no handle of its own to "Spark", so the component's field is what has to bring
    // it through the sweep.
    engine::AssetRegistry::UnloadUnusedNow();
    ASSERT_TRUE(attacher->_prefab) << "held while its component names it";
    engine::SceneObject* copy = engine::Instantiate(*made);
    // Compares the addresses: copying the object must copy the reference and not make a second
    // template.
    EXPECT_EQ(copy->Get<UIEffAttacher>()->_prefab.Get(), attacher->_prefab.Get())
        << "the copy names the same template";
    // Unloading with true takes the loaded assets along, even one a component still names, so the
    // field then tests as empty.
    art->Unload(true);
    EXPECT_FALSE(attacher->_prefab) << "let go with its bundle";
}
