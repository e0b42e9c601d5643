#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "engine/assets/Asset.h"
#include "resources/ResourceBundles.h"
#include "resources/pools/PoolModule.h"
#include "shell/framework/ManagerFacade.h"
#include "support/BootedScriptFixture.h"
#include "support/DemoModels.h"
#include "support/FakeResourceBundles.h"

namespace {

std::string ContentFile(const std::string& path) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<engine::JsonAsset> ContentTemplate(const std::string& bundle, const std::string& name) {
    return std::make_shared<engine::JsonAsset>(
        engine::AssetKind::Template, name,
        nlohmann::json::parse(ContentFile(bundle + "/" + name + ".template.json")));
}

// The demo content's battle: its script, its actor model and effects, and its audio table.
class DemoBattleTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        // The actors draw the models of the models bundle, named by reference.
        ASSERT_TRUE(testing_support::OpenDemoModels());
        bundles->templates["M001"] = ContentTemplate("actors.vbdl", "M001");
        bundles->templates["M002"] = ContentTemplate("actors.vbdl", "M002");
        bundles->templates["BHit_01"] = ContentTemplate("effects.vbdl", "BHit_01");
        bundles->templates["BCommon_Die_01"] = ContentTemplate("effects.vbdl", "BCommon_Die_01");
        bundles->files["Config/client/AudioConfig.json"] =
            ContentFile("lua_config_client.vbdl/AudioConfig.json.bytes");
        ResourceBundles::Set(bundles);
        manager->DoString(ContentFile("Lua_64.vbdl/Battle.lua.bytes"));
    }
    void TearDown() override {
        ResourceBundles::Set(nullptr);
        BootedScriptFixture::TearDown();
    }
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

TEST_F(DemoBattleTest, TheDemoBattleRunsFromItsScript) {
    auto* audio = GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
    ASSERT_NE(audio, nullptr);
    audio->Init();
    for (int id : {201, 1000, 1001, 2001, 2002, 2003, 3101, 3102})
        EXPECT_EQ(audio->Configs().count(id), 1u) << id;
    manager->DoString("Battle.Setup(function() ready = true end)");
    bundles->Complete();
    ASSERT_EQ(Eval("ready"), "true");
    EXPECT_EQ(ZarvoBattleFormation::PlayerForce, 1);
    EXPECT_EQ(Eval("Battle.actors[1].ForceID .. ' ' .. Battle.actors[2].ForceID"), "1 2");
    manager->DoString("Battle.Attack(1)");
    EXPECT_EQ(Eval("Battle.actors[2]:IsPlayingAnim(AnimType.HURT)"), "true");
    EXPECT_EQ(Eval("Battle.actors[1]:IsPlayingAnim(AnimType.ATTACK)"), "true");
    runtime.Frames(30, 0.05f);
    EXPECT_EQ(Eval("Battle.actors[2]:IsPlayingAnim(AnimType.IDLE)"), "true");
    manager->DoString("Battle.ShowCritter(1, false)");
    EXPECT_EQ(Eval("Battle.actors[1].ActorPosition.y"), "0");
    manager->DoString("Battle.ShowCritter(1, true); Battle.Finish()");
    runtime.Frames(45, 0.05f);
    auto pool = PoolModule::Find()->FindPool("M001");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetActiveCount(), 1);  // the player's hero
    ASSERT_NE(PoolModule::Find()->FindPool("M002"), nullptr);
    EXPECT_EQ(PoolModule::Find()->FindPool("M002")->GetActiveCount(), 0);  // the enemy went back
    EXPECT_EQ(PoolModule::Find()->FindPool("BCommon_Die_01")->GetActiveCount(), 1);
}

// Every clip the audio table names is in the content where its loader looks: a music (the demo's
// paths "BGM_...") in the bundle
// named after it ("BGM_Town" in bgm_town.vbdl), an effect in se.vbdl; a name without its file
// would play nothing.
TEST(DemoAudioTable, EveryClipItNamesIsInItsBundle) {
    const auto rows = nlohmann::json::parse(ContentFile("lua_config_client.vbdl/AudioConfig.json.bytes"));
    ASSERT_TRUE(rows.is_array());
    ASSERT_GT(rows.size(), 1u);
    auto exists = [](const std::string& path) {
        return std::ifstream(std::string(CLIENT_SOURCE_DIR) + "/content/" + path).good();
    };
    for (size_t r = 1; r < rows.size(); ++r)
        for (const auto& unit : rows[r].back()) {
            const std::string path = unit.at("path").get<std::string>();
            std::string bundle = "se.vbdl";
            if (path.starts_with("BGM_")) {
                bundle.clear();
                for (char c : path)
                    bundle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                bundle += ".vbdl";
            }
            bool found = false;
            for (const char* suffix : {".ogg", ".wav", ".audio.json"})
                found = found || exists(bundle + "/" + path + suffix);
            EXPECT_TRUE(found) << "id " << rows[r][0] << ": " << path << " in " << bundle;
        }
}

// Each actor load holds the actor's template until the script gives it back: the battle's end
// destroys the pools, not the holds, so a battle that is over keeps no template of its own.
TEST_F(DemoBattleTest, TheDemoBattleGivesBackItsTemplatesAtItsEnd) {
    manager->DoString("Battle.Setup(function() ready = true end)");
    bundles->Complete();
    ASSERT_EQ(Eval("ready"), "true");
    EXPECT_EQ(bundles->holds["M001/<root>"], 1);
    EXPECT_EQ(bundles->holds["M002/<root>"], 1);
    manager->DoString(
        "for force, actor in pairs(Battle.actors) do actor:Release() Battle.actors[force] = nil end\n"
        "ZarvoBattleEngine.Clear()");
    EXPECT_EQ(PoolModule::Find()->FindPool("M001"), nullptr);
    EXPECT_EQ(bundles->holds["M001/<root>"], 1);
    EXPECT_EQ(bundles->holds["M002/<root>"], 1);
    manager->DoString("Battle.ReleaseTemplates()");
    EXPECT_EQ(bundles->holds["M001/<root>"], 0);
    EXPECT_EQ(bundles->holds["M002/<root>"], 0);
}

}  // namespace
