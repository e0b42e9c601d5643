#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/tables/ConfigSource.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "ui/root/UIManager.h"

using engine::LogLevel;

namespace {

class UIManagerConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetConfigSource(std::make_shared<FolderConfigSource>(tables.Path()));
        manager = engine::SceneObject::Create("UIRoot")->Add<UIManager>();
    }
    void TearDown() override {
        SetConfigSource(nullptr);
        engine::Application::Get().Reset();
    }
    void Table(const std::string& kind, const std::string& json) {
        tables.Write("client/ABFileConfig" + kind + ".json", json);
    }

    testing_support::TestRuntime rt;
    TempFolder tables;
    UIManager* manager = nullptr;
    engine::LogCapture logs;
};

}  // namespace

// Each kind keeps its slot: a missing table and one without an id column leave empty maps, and
// the later kinds are found where they belong. The first table naming an asset wins it.
TEST_F(UIManagerConfigTest, KindsKeepTheirSlots) {
    Table("Head", R"([["id","ab_name","asset_name"],[1,"heads","hero"],["","heads","blank"]])");
    Table("Icon", R"([["key","ab_name","asset_name"],[1,"icons","sword"]])");
    // No Skill table.
    Table("UI", R"([["id","ab_name","asset_name","note"],[7,"ui","hero","x"],[8,"ui","button","y"]])");
    Table("Review", R"([["id","ab_name","asset_name"],[9,"review","r"]])");
    manager->LoadUIConfig();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadUIConfigByName error,[client/ABFileConfigSkill] Can't find !"));
    ASSERT_EQ(manager->configDicList.size(), 5u);
    EXPECT_TRUE(manager->configDicList[1].empty());
    EXPECT_TRUE(manager->configDicList[2].empty());
    auto button = manager->GetUIConfig(UIConfigType::UI, 8);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->ab_name(), "ui");
    EXPECT_EQ(manager->GetUIConfigName(4, 9), "r");
    EXPECT_EQ(manager->GetUIConfig(0, 0)->asset_name(), "blank");  // an empty id cell reads 0
    EXPECT_EQ(manager->GetUIConfig("hero")->ab_name(), "heads");
    EXPECT_FALSE(manager->GetUIConfig(std::string("nothing")));
    EXPECT_EQ(UIManager::GetInst(), manager);
}

// Failed lookups log why and give none (or ""); after Clear every kind is beyond the list.
TEST_F(UIManagerConfigTest, FailedLookupsAreLogged) {
    Table("Head", R"([["id","ab_name","asset_name"],[1,"heads","hero"]])");
    manager->LoadUIConfig();
    struct Case {
        int kind, id;
        const char* log;
    };
    const Case cases[] = {
        {5, 1, "【Sprite表】传入了非法类型：`5`[出错位置，看下条Warning的堆栈]"},
        {1, 3, "【Sprite表】`ABFileConfigIcon`中找不到`id`=3的配置[出错位置，看下条Warning的堆栈]"},
        {0, 2, "【Sprite表】`ABFileConfigHead`中找不到`id`=2的配置[出错位置，看下条Warning的堆栈]"},
    };
    for (const Case& c : cases) {
        engine::LogCapture one;
        EXPECT_FALSE(manager->GetUIConfig(c.kind, c.id));
        EXPECT_EQ(manager->GetUIConfigName(c.kind, c.id), "");
        EXPECT_TRUE(one.Contains(LogLevel::Error, c.log)) << c.log;
    }
    manager->Clear();
    EXPECT_FALSE(manager->GetUIConfig(0, 1));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "GetUIConfig error: type [Head] < configDicList.Count[0]"));
}

// A repeated id, or a row without an asset name, fails its table and stops the load; the rows read
// before keep their asset names.
TEST_F(UIManagerConfigTest, ABadTableStopsTheLoad) {
    Table("Head", R"([["id","ab_name","asset_name"],[1,"a","first"],[1,"a","again"]])");
    Table("Icon", R"([["id","ab_name","asset_name"],[1,"icons","sword"]])");
    EXPECT_THROW(manager->LoadUIConfig(), engine::Error);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "解析client/ABFileConfigHead出错"));
    EXPECT_TRUE(manager->GetUIConfig("first"));
    EXPECT_FALSE(manager->GetUIConfig(std::string("sword")));
    EXPECT_FALSE(manager->GetUIConfig(0, 1));
}
