/*
 * Covers the path from a script name to script text and the small pieces around it. A LuaLoader
 * becomes the process's script reader, refuses names with certain suffixes, and fetches the rest
 * through the installed file source, either the fixture's script directory or the fake resource
 * bundles. The naming tests check which bundle and asset a name maps to, and the boot text tests
 * check the generated lines that set the scripts' global flags. Missing files give an empty
 * result, while refused names throw.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "config/json/DebugConfig.h"
#include "engine/lua/ScriptError.h"
#include "script/LuaBootTextBuilder.h"
#include "script/LuaFileSource.h"
#include "script/LuaLoader.h"
#include "support/FakeResourceBundles.h"
#include "support/ScriptFixture.h"

namespace {

class LuaLoaderTest : public ScriptFixture {};

TEST_F(LuaLoaderTest, RefusesServerScriptsAndReadsTheRest) {
    LuaLoader loader;
    EXPECT_TRUE(loader.bundleMode);
    EXPECT_TRUE(LuaLoader::Is64BitProcess());
    EXPECT_EQ(&engine::lua::ScriptReader::Instance(), &loader);
    // None of these files is written, so the exception proves the refusal comes from the name; a
    // file that is merely absent would return an empty optional. The suffix is matched without
    // regard to case and also behind a directory.
    for (const char* name : {"Battle_GS", "battle_gs", "Net/Login_C2S", "X_GC", "Y_ls", "Z_S"}) {
        try {
            loader.ReadFile(name);
            ADD_FAILURE() << name;
        } catch (const engine::lua::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("can't read ") + name + ": invalid client file");
        }
    }
    // The suffix must end the name. "Battle_GSX" contains "_GS" but goes on, and "Basic" ends in a
    // letter with no underscore before it.
    scripts.Write("Battle_GSX.lua", "a");
    scripts.Write("Basic.lua", "b");
    scripts.Write("Main.lua", "m");
    EXPECT_EQ(loader.ReadFile("Battle_GSX"), "a");
    EXPECT_EQ(loader.ReadFile("Basic"), "b");
    EXPECT_EQ(loader.ReadFile("Main.lua"), "m");
    EXPECT_FALSE(loader.ReadFile("Missing").has_value());
    EXPECT_FALSE(loader.ReadFile("../escape").has_value());
}

TEST(LuaBundleNaming, StemsAndAssets) {
    struct Case {
        const char* name;
        const char* stem32;
        const char* stem64;
        const char* asset;
    } cases[] = {
        {"Main.lua", "Lua", "Lua_64", "Main.lua.bytes"},
        {"PreLoad", "Lua", "Lua_64", "PreLoad.lua.bytes"},
        {"Base/Game_C", "Lua_Base", "Lua_Base_64", "Game_C.lua.bytes"},
        {"a/b/c", "Lua_a_b", "Lua_a_b_64", "c.lua.bytes"},
        {"/rooted", "Lua", "Lua_64", "/rooted.lua.bytes"},
    };
    // The directories become the stem, joined by underscores, and the last part becomes the asset:
    // "a/b/c" gives "Lua_a_b" and "c.lua.bytes". "_64" is added last, after the directories. A
    // slash at the very start names no directory, so it stays in the asset name.
    for (const auto& c : cases) {
        auto l32 = LuaBundleFor(c.name, false, ".vbdl");
        auto l64 = LuaBundleFor(c.name, true, ".vbdl");
        EXPECT_EQ(l32.bundleStem, c.stem32) << c.name;
        EXPECT_EQ(l64.bundleStem, c.stem64) << c.name;
        EXPECT_EQ(l32.bundleFile, std::string(c.stem32) + ".vbdl") << c.name;
        EXPECT_EQ(l64.bundleFile, std::string(c.stem64) + ".vbdl") << c.name;
        EXPECT_EQ(l32.assetName, c.asset) << c.name;
    }
}

TEST(LuaBootText, TwentyOneLinesAndTheVersionLog) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture logs;
    std::string text = LuaBootTextBuilder::Build();
    std::istringstream in(text);
    std::vector<std::string> lines;
    // getline yields no extra empty line for a closing newline, so the count is 21 and the final
    // newline needs its own check below.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "MODULE_GAMECLIENT = true");
    EXPECT_EQ(lines[5], "GM_GAMECLIENT = false");
    EXPECT_EQ(lines[14], "VERSION_1_0_6_OR_NEWER = true");
    EXPECT_EQ(lines[15], "VERSION_2_0_2_OR_NEWER = true");
    EXPECT_EQ(lines[20], "VERSION_2_0_7_OR_NEWER = true");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Current Version: VERSION_2_0_6_OR_NEWER"));
}

TEST(LuaBootText, GmLineFollowsTheLoadedDebugConfiguration) {
    engine::Log::SetConsoleEnabled(false);
    DebugConfig::ClearInstance();
    // The newlines on both sides make the search match a whole line. Build reads the flag afresh
    // on each call, so a change to the loaded configuration shows in the next text.
    EXPECT_NE(LuaBootTextBuilder::Build().find("\nGM_GAMECLIENT = false\n"), std::string::npos);
    ASSERT_TRUE(DebugConfig::Instance()->Parse(JsonConfigBase::Kind::Object, R"({"gm_view_flag": true})"));
    EXPECT_NE(LuaBootTextBuilder::Build().find("\nGM_GAMECLIENT = true\n"), std::string::npos);
    DebugConfig::Instance()->gm_view_flag = false;
    EXPECT_NE(LuaBootTextBuilder::Build().find("\nGM_GAMECLIENT = false\n"), std::string::npos);
    DebugConfig::ClearInstance();
}

}  // namespace

namespace {

// The loader reads through the resource facade from the script bundles.
TEST_F(LuaLoaderTest, ReadsThroughTheResourceFacade) {
    auto bundles = std::make_shared<FakeResourceBundles>();
    bundles->files["Game/Main.lua"] = "return 7";
    ResourceBundles::Set(bundles);
    LuaFileSource::Install(std::make_shared<ResourceLuaFileSource>());
    LuaLoader loader;
    EXPECT_EQ(loader.ReadFile("Game/Main"), "return 7");
    EXPECT_EQ(loader.ReadFile("Game/Main.lua"), "return 7");
    EXPECT_FALSE(loader.ReadFile("Game/Other").has_value());
    ResourceBundles::Set(nullptr);
}

}  // namespace
