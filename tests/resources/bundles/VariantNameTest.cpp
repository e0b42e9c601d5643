#include "BundleFixture.h"

namespace {

class VariantNameTest : public BundleFixture {};

// The variant chosen for a requested name: configuration before language before the review
// variants, manifest order among equals, the base before the last "." of a suffixed name.
TEST_F(VariantNameTest, RemapPicksTheBestActiveVariant) {
    for (const char* name : {"a.vbdl.cn", "a.vbdl.en", "b.vbdl.cn", "b.vbdl.cfga", "c.vbdl.x", "c.vbdl.y",
                             "ff.vbdl.en", "e.vbdl.cn.old", "r.vbdl.ui", "r.vbdl.art"})
        Bundle(name);
    AssetBundleModule& m = Start();
    m.SetConfigVariantName("cfga");
    m.SetLanguageVariantName("en");
    m.SetReviewUIVariantName("UI");
    m.SetReviewArtVariantName("ART");
    EXPECT_EQ(m.ReviewUIVariantName(), "ui");  // the review variants are written lower-cased

    struct Case {
        const char* requested;
        const char* file;
    };
    const Case cases[] = {
        {"a.vbdl", "a.vbdl.en"}, {"a.vbdl.cn", "a.vbdl.en"},
        {"A.VBDL", "a.vbdl.en"}, {"b.vbdl", "b.vbdl.cfga"},
        {"r.vbdl", "r.vbdl.ui"}, {"f.vbdl", "f.vbdl"},  // "ff.vbdl.en" is no variant of it
        {"e.vbdl", "e.vbdl"},                           // "e.vbdl.cn.old" is no variant of it
        {"D.VBDL", "d.vbdl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.RemapVariantName(c.requested), c.file) << c.requested;
    EXPECT_FALSE(log.Contains("Ambigious"));

    EXPECT_EQ(m.RemapVariantName("c.vbdl"), "c.vbdl.x");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[RemapVariantName]Ambigious asset bundle variant chosen because there was no "
                             "matching active variant: c.vbdl.x"));

    // A chosen variant is cached: a later change of the variant names does not move it. A name
    // without variants is not cached, so it follows nothing either way.
    m.SetLanguageVariantName("cn");
    EXPECT_EQ(m.RemapVariantName("a.vbdl"), "a.vbdl.en");
    EXPECT_EQ(m.RemapVariantName("a.vbdl.cn"), "a.vbdl.en");
}

TEST_F(VariantNameTest, AConfigurationVariantInCapitalsNeverMatchesAndAResetEmptiesTheNames) {
    Bundle("a.vbdl.main");
    Bundle("a.vbdl.cn");
    AssetBundleModule& m = Start();
    m.SetConfigVariantName("MAIN");
    m.SetLanguageVariantName("cn");
    EXPECT_EQ(m.RemapVariantName("a.vbdl"), "a.vbdl.cn");
    m.AssetBundleModuleReset();
    for (const std::string* v : {&m.ConfigVariantName(), &m.LanguageVariantName(), &m.ReviewUIVariantName(),
                                 &m.ReviewArtVariantName()})
        EXPECT_EQ(*v, "");
    // No variant list after a reset: names map to their lower case.
    EXPECT_EQ(m.RemapVariantName("a.vbdl"), "a.vbdl");
}

// The file name cache is keyed by name and extension: the same name with another extension is
// another file (the folder plays no part).
TEST_F(VariantNameTest, FileNamesAreCachedByNameAndExtension) {
    EXPECT_EQ(AssetBundleModule::GetABFileName("x", "name", ".vbdl"), "name.vbdl");
    EXPECT_EQ(AssetBundleModule::GetABFileName("y", "name", ""), "name");
    EXPECT_EQ(AssetBundleModule::GetABFileName("z", "name", ".vbdl"), "name.vbdl");
}

TEST_F(VariantNameTest, ScriptAndConfigurationFileNames) {
    struct Case {
        const char* path;
        const char* extension;
        const char* suffix;
        const char* bundle;
        const char* asset;
    };
    const Case cases[] = {
        {"Config/client/PrefabDict", ".json", "", "Lua_Config_client.vbdl", "PrefabDict.json.bytes"},
        {"UI/Login/LoginPanel", ".lua", "_64", "Lua_UI_Login_64.vbdl", "LoginPanel.lua.bytes"},
        {"Main", ".lua", "", "Lua.vbdl", "Main.lua.bytes"},
        {"Main.lua", ".lua", "", "Lua.vbdl", "Main.lua.bytes"},  // the extension is not doubled
        {"/Main", ".lua", "", "Lua.vbdl", "/Main.lua.bytes"},    // a "/" at 0 is no folder
    };
    for (const auto& c : cases) {
        auto names = AssetBundleModule::TextAssetName(c.path, c.extension, c.suffix);
        EXPECT_EQ(names.bundle, c.bundle) << c.path;
        EXPECT_EQ(names.asset, c.asset) << c.path;
    }
    AssetBundleModule& m = Start();
    EXPECT_EQ(m.RemapVariantName("Lua_Config_client.vbdl"), "lua_config_client.vbdl");
}

}  // namespace
