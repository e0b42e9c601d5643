#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/assets/Asset.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/ResourceBundles.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

namespace {

// The demo's skill cut-scene, read from the content folder as its bundle carries it.
std::shared_ptr<engine::JsonAsset> DemoTemplate(const std::string& name) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/battle/skill.vbdl/" + name + ".template.json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, name, nlohmann::json::parse(text.str()));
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
    std::shared_ptr<FakeResourceBundles> bundles =
        std::make_shared<FakeResourceBundles>();
};

// A script starts the demo's skill on two actors (the foe's model only its "Root" node); the
// cut-scene hides the foe's side but the foe (through the battle script), rushes the owner to the
// target, slows the game, shakes and darkens, brings the owner back and reports its end.
TEST_F(CutsceneScriptApiTest, AScriptPlaysTheDemoSkillToItsEnd) {
    EXPECT_EQ(Run("calls = {} Battle = {ShowCritter = function(side, v) calls[#calls + 1] = side .. tostring(v) end}\n"
                  "hero = ZarvoEngine.SceneObject.New('Hero') hero:AddComponent('ZarvoActorCtrl')\n"
                  "local foe = ZarvoEngine.SceneObject.New('Foe') foe:AddComponent('ZarvoActorCtrl').ForceID = 2\n"
                  "foe.transform.position = ZarvoEngine.Vector3.New(6, 0, 0)\n"
                  "ZarvoEngine.SceneObject.New('Root').transform:SetParent(foe.transform, false)\n"
                  "skill = ZarvoBattleEngine.PlayTimeLine('skill_demo_strike', hero, foe, PlayTimeLineMode.DEFAULT_MODE)\n"
                  "done = 0 skill.CompleteCallFunc = function() done = done + 1 end\n"
                  "return #skill.TimeLines .. ',' .. skill.Length .. ',' .. skill:GetCurrentFrame() .. ','\n"
                  "  .. tostring(skill:IsPlaying()) .. ',' .. tostring(skill.CameraMode == CameraAnimMode.PLAY)"),
              "6,60,1,true,true");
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
    EXPECT_EQ(Run("return done .. ',' .. tostring(skill:IsPlaying()) .. ',' .. skill:GetCurrentFrame() .. ','\n"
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
                  "return t.PersistTime .. ',' .. t.LoopStart .. t.LoopEnd .. ',' .. tostring(t.RoundCallFunc == f)\n"
                  "  .. ',' .. tostring(ok) .. ',' .. ZarvoCmtTimeLineCtrl.FRAME_RATE .. ',' .. PlayTimeLineMode.DUNGEON_MODE\n"
                  "  .. CameraAnimMode.SKIP .. ',' .. tostring(t:IsStopLoop()) .. ',' .. tostring(t.CompleteCallFunc)"),
              "1.5,39,true,false,30,12,true,nil");
}

// The walkable scenes' running timeline: started deferred on the player's model through the
// scenes' slot, stopped by the scene with force.
TEST_F(CutsceneScriptApiTest, TheScenesStartTheirTimelineDeferredAndStopItThemselves) {
    engine::SceneObject* model = engine::SceneObject::Create("Player");
    model->Add<ZarvoActorCtrl>();
    engine::SceneObject::Create("Root")->GetTransform().SetParent(&model->GetTransform(), false);
    auto& port = shell::Port<SceneBattlePort>::Get();
    auto* timeline = dynamic_cast<ZarvoCmtTimeLineCtrl*>(port.PlayTimeLine("skill_demo_strike", model, model));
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
