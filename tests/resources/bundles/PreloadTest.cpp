#include "BundleFixture.h"

#include "config/localisation/LanguageMgr.h"

// The file's test types and helpers, apart from its unit's other files.
namespace preload_test {

class Host : public engine::Component {};

class PreloadTest : public BundleFixture {
  protected:
    void PackStartUpContent(bool withSoundEffects = true) {
        for (const char* name : {"lua.vbdl", "lua_ui.vbdl", "lua_ui_64.vbdl", "lua_config_normal.vbdl",
                                 "lua_config_proto.vbdl", "lua_config_ui.vbdl", "shader.vbdl"})
            BuiltInBundle(name);
        BuiltInBundle("lua_config_client.vbdl", {}, [](engine::BundleWriter& w) {
            w.AddText("PrefabDict.json.bytes", R"({"ui/panel_a": "ui/panel.vbdl"})");
        });
        language = LanguageMgr::Instance().Variant();
        ASSERT_FALSE(language.empty());
        BuiltInBundle("lua_config_string.vbdl." + language);
        BuiltInBundle("lua_config_string.vbdl.zz");
        if (withSoundEffects)
            BuiltInBundle("se.vbdl");
        else
            Bundle("se.vbdl");
    }
    std::string language;
};

// The preload completes only when its four parts are done; every bundle stays open for good, the
// template table is read, and the language variant is set before the string bundle is opened.
TEST_F(PreloadTest, CompletesWhenScriptsShadersConfigurationAndSoundsAreOpen) {
    PackStartUpContent();
    AssetBundleModule& m = Start();
    m.SetLanguageVariantName("zz");  // replaced by the language manager's choice
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    int completed = 0, failed = 0;
    host->StartRoutine(m.PreloadOnStart([&] { ++completed; }, [&] { ++failed; }));
    for (int i = 0; i < 30 && !completed; ++i) {
        EXPECT_EQ(m.FindLoaded("lua_config_string.vbdl.zz"), nullptr);
        Frames(1);
    }
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m.LanguageVariantName(), language);
    EXPECT_NE(m.FindLoaded("lua_config_string.vbdl." + language), nullptr);
    EXPECT_EQ(m.FindLoaded("lua_config_string.vbdl.zz"), nullptr);
    for (const char* name :
         {"lua.vbdl", "lua_ui.vbdl", "lua_ui_64.vbdl", "lua_config_client.vbdl", "shader.vbdl", "se.vbdl"}) {
        LoadedAB* r = m.FindLoaded(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(r->ReleaseType(), ABReleaseType::RELEASE_NEVER) << name;
    }
    EXPECT_EQ(m.PrefabDict().at("ui/panel_a"), "ui/panel.vbdl");
    EXPECT_EQ(m.LoadConfig("client/PrefabDict", ".json"), m.LoadConfigBytes("client/PrefabDict", ".json"));
    // The configuration reads are the text reads of "Config/" joined with the path; a file missing
    // from an open bundle, or a bundle that is not open, reads as none.
    EXPECT_EQ(m.LoadConfigString("client/PrefabDict", ".json"),
              m.LoadTextString("Config/client/PrefabDict", ".json"));
    EXPECT_EQ(m.LoadTextBytes("Config/client/PrefabDict", ".json", ""),
              m.LoadConfig("client/PrefabDict", ".json"));
    ASSERT_NE(m.LoadTextAsset("Config/client/PrefabDict", ".json", ""), nullptr);
    EXPECT_EQ(m.LoadTextString("Config/client/Missing", ".json"), std::nullopt);
    EXPECT_EQ(m.LoadTextBytes("Config/client/PrefabDict", ".json", "_64"), std::nullopt);

    // Again: everything is open, nothing is read again, only the waits remain.
    const size_t loaded = m.LoadedCount();
    host->StartRoutine(m.PreloadOnStart([&] { ++completed; }));
    EXPECT_EQ(m.LoadingCount(), 0u);
    Frames(10);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(m.LoadedCount(), loaded);
}

// A bundle that cannot be opened ends the preload with an error instead of a wait without end.
TEST_F(PreloadTest, AMissingBundleEndsThePreloadWithAnError) {
    PackStartUpContent(false);
    AssetBundleModule& m = Start();
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    int completed = 0, failed = 0;
    host->StartRoutine(m.PreloadOnStart([&] { ++completed; }, [&] { ++failed; }));
    Frames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[PreloadOnStart] the bundle se.vbdl could not be opened"));
}

// A prefab asked for before the preload has read the prefab dictionary waits for it instead of
// being refused for coming early; a name the dictionary lacks is refused once it is read.
TEST_F(PreloadTest, PrefabLoadsAskedForDuringThePreloadWaitForTheDictionary) {
    PackStartUpContent();
    AssetBundleModule& m = Start();
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    int completed = 0;
    host->StartRoutine(m.PreloadOnStart([&] { ++completed; }));
    int answered = 0;
    m.LoadPrefabAsync(
        "UI/Panel_Missing", [&](std::shared_ptr<engine::Asset>) { ++answered; }, "");
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no this prefab"));
    for (int i = 0; i < 30 && !completed; ++i)
        Frames(1);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadPrefabAsync]no this prefab:ui/panel_missing"));
    EXPECT_EQ(m.PrefabDict().count("ui/panel_a"), 1u);
}

}  // namespace preload_test
