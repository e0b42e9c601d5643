/*
 * Plays the dialogue test component against made-up unit and trainer tables and checks which row
 * it picks. The fixture installs fake bundles and a Lua controller that turns its arguments into
 * text, and a log sink gathers errors. A test fills the tables, creates the scene object, sets
 * GameManager::initialize and runs frames or clicks buttons. It then reads the chosen index and
 * ids, or the recorded calls.
 */
#include "demo/scenes/DialogueSceneTest.h"

#include "engine/base/Log.h"
#include "engine/render/GuiPass.h"
#include "resources/ResourceBundles.h"
#include "shell/DebugLog.h"
#include "shell/game/GameManager.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

namespace {

// The dialogue test through the composed client: the tables come from the bundles, the script
// controller is a script function that records what it was given, the buttons are clicked in the
// GUI pass.
class DialogueSceneTestTest : public BootedScriptFixture {
  protected:
    // The base set-up comes first because the Lua code below runs through its manager. The
    // recorder loops to a fixed 12 instead of using the length operator, which is unreliable when
    // some arguments are nil. A z field tells three-part vectors from two-part ones.
    void SetUp() override {
        BootedScriptFixture::SetUp();
        bundles = std::make_shared<FakeResourceBundles>();
        ResourceBundles::Set(bundles);
        manager->DoString(
            "GL_DialogueCtrl = { calls = {} }\n"
            "function GL_DialogueCtrl.CustomPlayStage(...)\n"
            "  local a = {...}\n"
            "  local parts = {}\n"
            "  for i = 1, 12 do\n"
            "    local v = a[i]\n"
            "    if type(v) == 'number' then parts[#parts + 1] = tostring(v)\n"
            "    elseif v and v.z then parts[#parts + 1] = string.format('(%g,%g,%g)', v.x, v.y, v.z)\n"
            "    elseif v then parts[#parts + 1] = string.format('(%g,%g)', v.x, v.y) end\n"
            "  end\n"
            "  GL_DialogueCtrl.calls[#GL_DialogueCtrl.calls + 1] = table.concat(parts, ' ')\n"
            "end\n");
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    // The sink captures this fixture, so it must go before the fixture does. The initialize flag
    // is static and is cleared so that the next test starts with the game manager not ready.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        ClientFramework::GameManager::initialize = false;
        ResourceBundles::Set(nullptr);
        BootedScriptFixture::TearDown();
    }
    // The first JSON row holds the column names, so index 0 in the tests means the second row of
    // the text.
    void Tables(const std::string& units, const std::string& trainers) {
        bundles->files["Config/normal/Unit.json"] = units;
        bundles->files["Config/normal/Trainer.json"] = trainers;
    }
    // The fields are filled in before the caller runs a frame, so they are in place when the
    // component first looks at them.
    DialogueSceneTest* Scene(bool tamer) {
        auto* scene = engine::SceneObject::Create("Dialogue")->Add<DialogueSceneTest>();
        scene->TamerMode = tamer;
        scene->DialogueID = 7;
        return scene;
    }
    // Plays are joined with a bar, so comparing with a single entry also proves that nothing was
    // played twice.
    std::string Calls() { return Eval("table.concat(GL_DialogueCtrl.calls, ' | ')"); }
    // Runs a frame after the click so that the caller can check its effect straight away.
    void Click(const char* button) {
        gui.Click(button);
        runtime.Frame();
    }
    std::shared_ptr<FakeResourceBundles> bundles;
    engine::GuiPass gui{runtime};
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(DialogueSceneTestTest, WaitsForTheGameManagerThenPlaysTheFirstUnitInRange) {
    Tables(R"([["id"], [5], [101], [20000]])", R"([["id"], [300]])");
    DialogueSceneTest* scene = Scene(false);
    scene->antiAliasing = AntiAliasingSamples::X4;
    runtime.Frame();
    Click("Reload");
    EXPECT_EQ(Calls(), "") << "nothing plays before the start-up";
    ClientFramework::GameManager::initialize = true;
    runtime.Frame();
    // No click is needed once the flag is set. The text starts with DialogueID 7 and unit 101, the
    // first id in range because 5 is too low, and ends with the 4 of X4.
    EXPECT_EQ(Calls(), "7 101 0 0 100 0 (1200,1200) (0,200) 1 (0,-0.86,2.65) 160 4");
    EXPECT_EQ(scene->UnitIndex(), 1);
    Click("Next");
    EXPECT_EQ(scene->UnitIndex(), 1) << "20000 is out of range: one step back";
    EXPECT_EQ(scene->ActorID, 101);
    EXPECT_EQ(scene->TamerID, 0);
    Click("Pre");
    Click("Pre");
    EXPECT_EQ(scene->UnitIndex(), 1) << "row 0 (id 5) is passed over again";
}

TEST_F(DialogueSceneTestTest, TheForwardUnitSearchStopsAtTheLastRow) {
    Tables(R"([["id"], [5], [7]])", R"([["id"], [300]])");
    ClientFramework::GameManager::initialize = true;
    DialogueSceneTest* scene = Scene(false);
    runtime.Frame();
    EXPECT_EQ(scene->ActorID, 0);
    // Rows 0 and 1 are both too low, so the index ends at 2, one past the last row, and no actor
    // is chosen.
    EXPECT_EQ(scene->UnitIndex(), 2);
    Tables(R"([["id"], [5], [20000]])", "");
    DialogueSceneTest* other = Scene(false);
    runtime.Frame();
    EXPECT_EQ(other->ActorID, 5) << "walks to 20000, steps back to row 0";
    EXPECT_EQ(other->UnitIndex(), 0);
}

TEST_F(DialogueSceneTestTest, TamerModeReadsTheTrainerTableOnly) {
    Tables(R"([["id"], [150]])", R"([["id"], [20], [300], [400]])");
    DebugLog::SetEnableState(true, false);
    ClientFramework::GameManager::initialize = true;
    DialogueSceneTest* scene = Scene(true);
    runtime.Frame();
    // Trainer 20 at index 0 is passed over for 300 at index 1. Unit 150 would be in range too, but
    // ActorID stays 0 because that table is not used in this mode.
    EXPECT_EQ(scene->TamerID, 300);
    EXPECT_EQ(scene->ActorID, 0);
    EXPECT_EQ(scene->TamerIndex(), 1);
    // The other mode reads its own table.
    scene->TamerMode = false;
    Click("Reload");
    EXPECT_EQ(scene->ActorID, 150);
    // Changing the mode and reloading also clears the id that the other mode had chosen.
    EXPECT_EQ(scene->TamerID, 0);
    scene->TamerMode = true;
    Click("Next");
    Click("Next");
    EXPECT_EQ(scene->TamerIndex(), 4) << "the index past the end and the next one are tried";
    EXPECT_EQ(scene->TamerID, 0);
    ASSERT_FALSE(errors.empty());
    // The 3 in the message is the number of trainer rows without the header, so the valid indexes
    // are 0 to 2.
    EXPECT_EQ(errors.back(), "LoadTamerCofig Error:_index 4 out of range(3)!");
}

}  // namespace
