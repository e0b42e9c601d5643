/*
 * Runs one Lua script against an AudioManager and checks the outcome from both sides, in the C++
 * object and in the script's globals. SetUp writes a one-row sound table, starts the script state
 * and hands the manager to it as the global audio; the script itself calls Init before it plays
 * anything.
 */
#include "battle/audio/AudioManager.h"
#include "config/tables/ConfigSource.h"
#include "engine/lua/LuaStack.h"
#include "support/ScriptFixture.h"

namespace {

class AudioManagerScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        folder.Write("client/AudioConfig.json",
                     R"([["id", "content"], [201, [{"path": "se/click", "times": 1, "volume": 100}]]])");
        // The table source has to be set before the script calls Init.
        SetConfigSource(std::make_shared<FolderConfigSource>(folder.Path()));
        WriteMain("function Main() end");
        manager->InitStart();
        audio = engine::SceneObject::Create("Audio")->Add<AudioManager>();
        lua_State* L = manager->State()->L();
        engine::lua::Push(L, audio);
        lua_setglobal(L, "audio");
    }
    void TearDown() override {
        // The table source and the class state are shared by the whole process, and the script
        // turns CameraModuleMode off, so both are reset for the tests that follow.
        SetConfigSource(nullptr);
        AudioManager::ResetClassState();
        ScriptFixture::TearDown();
    }
    TempFolder folder;
    AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioManagerScriptTest, ScriptsInitPlayAndSetVolumes) {
    // Assigning BgmVolume from a script raises an error. The pcall catches it, so that ok becomes
    // false and the fade after it still runs.
    manager->DoString(R"(
        audio:Init()
        audio:SetSEVolume(0.5)
        source = audio:Play(SoundType.SE, 201)
        missing = audio:Play(SoundType.SE, 7)
        audio.SkillVolume = 0.25
        AudioManager.CameraModuleMode = false
        ok, err = pcall(function() audio.BgmVolume = 1 end)
        audio:FadeBGMTo(0.5, true, function() faded = true end)
    )");
    EXPECT_TRUE(audio->Inited());
    EXPECT_EQ(Eval("audio.SEVolume"), "0.5");
    EXPECT_EQ(Eval("source == nil"), "false");  // a source with no clip to load is still handed back
    EXPECT_EQ(Eval("missing"), "nil");
    EXPECT_FLOAT_EQ(audio->SkillVolume, 0.25f);
    EXPECT_FALSE(AudioManager::CameraModuleMode);
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_EQ(Eval("faded"), "true");  // no music: at once
    EXPECT_EQ(Eval("SoundType.Skill"), "2");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Can't play audio for id=7"));
}
