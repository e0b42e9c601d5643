#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/CmtAudio.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleWriter.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/ResourceBundles.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

namespace {

std::string ContentBytes(const std::string& path) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo's cut-scenes, read from the content folder as their bundle carries them.
std::shared_ptr<engine::JsonAsset> DemoTemplate(const std::string& name) {
    return std::make_shared<engine::JsonAsset>(
        engine::AssetKind::Template, name,
        nlohmann::json::parse(ContentBytes("battle/skill.vbdl/" + name + ".template.json")));
}

class CutsceneScriptApiTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        bundles->templates["skill_demo_strike"] = DemoTemplate("skill_demo_strike");
        ResourceBundles::Set(bundles);
        runtime.Frame(1.0f / 60);
    }
    void TearDown() override {
        BootedScriptFixture::TearDown();
        ResourceBundles::Set(nullptr);
    }
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

// A script starts the demo's skill on two actors (the foe's model only its "Root" node); the
// cut-scene hides the foe's side but the foe (through the battle script), rushes the owner to the
// target, slows the game, shakes and darkens, brings the owner back and reports its end.
TEST_F(CutsceneScriptApiTest, AScriptPlaysTheDemoSkillToItsEnd) {
    EXPECT_EQ(
        Run("calls = {} Battle = {ShowCritter = function(side, v) calls[#calls + 1] = side .. tostring(v) "
            "end}\n"
            "hero = ZarvoEngine.SceneObject.New('Hero') hero:AddComponent('ZarvoActorCtrl')\n"
            "local foe = ZarvoEngine.SceneObject.New('Foe') foe:AddComponent('ZarvoActorCtrl').ForceID = 2\n"
            "foe.transform.position = ZarvoEngine.Vector3.New(6, 0, 0)\n"
            "ZarvoEngine.SceneObject.New('Root').transform:SetParent(foe.transform, false)\n"
            "skill = ZarvoBattleEngine.PlayTimeLine('skill_demo_strike', hero, foe, "
            "PlayTimeLineMode.DEFAULT_MODE)\n"
            "done = 0 skill.CompleteCallFunc = function() done = done + 1 end\n"
            "return #skill.TimeLines .. ',' .. skill.Length .. ',' .. skill:GetCurrentFrame() .. ','\n"
            "  .. tostring(skill:IsPlaying()) .. ',' .. tostring(skill.CameraMode == CameraAnimMode.PLAY)"),
        "10,60,1,true,true");
    float furthest = 0;
    float slowest = 1;
    for (int i = 0; i < 60 * 4; ++i) {  // longer than its 2 s: the slow motion stretches it
        runtime.Frame(1.0f / 60);
        furthest = std::max(furthest, std::stof(Run("return hero.transform.position.x")));
        slowest = std::min(slowest, engine::Clock::TimeScale());
    }
    EXPECT_NEAR(furthest, 4.5f, 0.01f);  // in front of the foe, 1.5 short of it
    EXPECT_NEAR(slowest, 0.5f, 0.01f);
    EXPECT_EQ(Run("return table.concat(calls, ' ')"), "2false 2true");
    EXPECT_EQ(
        Run("return done .. ',' .. tostring(skill:IsPlaying()) .. ',' .. skill:GetCurrentFrame() .. ','\n"
            "  .. string.format('%.2f', hero.transform.position.x)"),
        "1,false,60,0.00");
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);
}

TEST_F(CutsceneScriptApiTest, TheTimelinesVariablesAndCallsAnswerScripts) {
    EXPECT_EQ(Run("local t = ZarvoEngine.SceneObject.New('T'):AddComponent('ZarvoCmtTimeLineCtrl')\n"
                  "t.Length = 45 t.LoopStart = 3 t.LoopEnd = 9\n"
                  "local f = function() end t.RoundCallFunc = f\n"
                  "local ok = pcall(function() t.PersistTime = 1 end)\n"
                  "t:StopLoop()\n"
                  "return t.PersistTime .. ',' .. t.LoopStart .. t.LoopEnd .. ',' .. "
                  "tostring(t.RoundCallFunc == f)\n"
                  "  .. ',' .. tostring(ok) .. ',' .. ZarvoCmtTimeLineCtrl.FRAME_RATE .. ',' .. "
                  "PlayTimeLineMode.DUNGEON_MODE\n"
                  "  .. CameraAnimMode.SKIP .. ',' .. tostring(t:IsStopLoop()) .. ',' .. "
                  "tostring(t.CompleteCallFunc)"),
              "1.5,39,true,false,30,12,true,nil");
}

// The town's run on the player's model: the cut-scene loops, each cycle playing the two footsteps
// its commands name in se.vbdl (the content's own clips), until the scene stops it.
TEST_F(CutsceneScriptApiTest, TheRunLoopsItsFootstepsUntilTheSceneStopsIt) {
    engine::BundleWriter writer("se.vbdl");
    for (const std::string name : {"footstep_1", "footstep_2"}) {
        std::string why;
        ASSERT_TRUE(writer.AddAudioFile(name, name + ".ogg", ContentBytes("se.vbdl/" + name + ".ogg"), why))
            << why;
    }
    auto bytes = writer.Build();
    ASSERT_TRUE(bytes);
    engine::AssetBundle* se = engine::AssetBundle::OpenBytes(std::move(*bytes));
    ASSERT_NE(se, nullptr);
    bundles->templates["SSS_LeaderRun_01"] = DemoTemplate("SSS_LeaderRun_01");
    engine::SceneObject* model = engine::SceneObject::Create("Player");
    model->Add<ZarvoActorCtrl>();
    auto& port = shell::Port<SceneBattlePort>::Get();
    auto* run = dynamic_cast<ZarvoCmtTimeLineCtrl*>(port.PlayTimeLine("SSS_LeaderRun_01", model, model));
    ASSERT_NE(run, nullptr);
    std::vector<CmtAudio*> steps;
    for (const auto& entry : run->TimeLines())
        if (auto* step = dynamic_cast<CmtAudio*>(entry.Get())) steps.push_back(step);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Audio, se->LoadAsset<engine::AudioClip>("footstep_1"));
    EXPECT_EQ(steps[1]->Audio, se->LoadAsset<engine::AudioClip>("footstep_2"));
    // Three seconds of running: a cycle is 20 timeline frames (2/3 s), so each step sounds 4 times or more.
    int played[2] = {0, 0};
    bool was[2] = {false, false};
    for (int i = 0; i < 60 * 3; ++i) {
        runtime.Frame(1.0f / 60);
        for (int s = 0; s < 2; ++s) {
            if (steps[s]->IsPlaying() && !was[s]) ++played[s];
            was[s] = steps[s]->IsPlaying();
        }
    }
    EXPECT_GE(played[0], 4);
    EXPECT_GE(played[1], 4);
    EXPECT_TRUE(run->IsPlaying());
    port.StopTimeLine(*run, true);
    EXPECT_FALSE(run->IsPlaying());
    se->Unload(true);
}

// The walkable scenes' running timeline: started deferred on the player's model through the
// scenes' slot, stopped by the scene with force.
TEST_F(CutsceneScriptApiTest, TheScenesStartTheirTimelineDeferredAndStopItThemselves) {
    engine::SceneObject* model = engine::SceneObject::Create("Player");
    model->Add<ZarvoActorCtrl>();
    engine::SceneObject::Create("Root")->GetTransform().SetParent(&model->GetTransform(), false);
    auto& port = shell::Port<SceneBattlePort>::Get();
    auto* timeline =
        dynamic_cast<ZarvoCmtTimeLineCtrl*>(port.PlayTimeLine("skill_demo_strike", model, model));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->PlayMode(), PlayTimeLineMode::DEFERRED);
    EXPECT_EQ(timeline->GetCurrentFrame(), 0);
    runtime.Frames(2, 1.0f / 60);
    EXPECT_EQ(timeline->GetCurrentFrame(), 1);
    port.StopTimeLine(*timeline, true);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_FALSE(timeline->Owner().ActiveSelf());  // back in its pool
}

}  // namespace
