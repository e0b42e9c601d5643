/*
 * Loads five asset tables through a loader function and looks their rows up by kind and id, or by
 * asset name across all tables. Kinds are slot numbers from 0 to 4 in the order Head, Icon, Skill,
 * UI, Review, so a slot must survive even when its table yields no rows. Failed lookups by kind
 * and id are checked through the captured log, and an unusable row ends the load early.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "ui/root/UIAssetConfig.h"

using namespace engine;

namespace {

// Tables by file name; a name absent from the map is a missing file.
UIAssetConfig::BytesLoader Files(std::map<std::string, std::string> files) {
    // The lambda owns its map, so the loader stays valid after the caller's argument is gone.
    // Nullopt means a missing file, which is different from an empty one.
    return [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

// The name "shared" appears in both Head and Icon to test which table wins. Icon also carries an
// extra column and a null id.
const std::map<std::string, std::string> kAllFive = {
    {"client/ABFileConfigHead", R"([["id","ab_name","asset_name"],[1,"head","h1"],[2,"head","shared"]])"},
    {"client/ABFileConfigIcon",
     R"([["id","ab_name","asset_name","note"],[null,"icon","i0","x"],[7,"icon","shared","y"]])"},
    {"client/ABFileConfigSkill", R"([["id","ab_name","asset_name"],[3,"skill","s3"]])"},
    {"client/ABFileConfigUI", R"([["id","ab_name","asset_name"],[4,"ui","u4"]])"},
    {"client/ABFileConfigReview", R"([["id","ab_name","asset_name"],[5,"review","r5"]])"},
};

TEST(UIAssetConfig, LooksUpByKindAndIdAndByAssetName) {
    UIAssetConfig config;
    LogCapture log;
    ASSERT_TRUE(config.LoadUIConfig(Files(kAllFive)));
    auto head = config.GetUIConfig(UIConfigType::Head, 1);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->ab_name(), "head");
    EXPECT_EQ(head->asset_name(), "h1");
    // An empty id cell reads 0.
    ASSERT_TRUE(config.GetUIConfig(UIConfigType::Icon, 0));
    EXPECT_EQ(config.GetUIConfigName(1, 0), "i0");
    // The first table that names an asset wins.
    EXPECT_EQ(config.GetUIConfig(std::string("shared"))->ab_name(), "head");
    // An unknown asset name gives null without an error line, as the count of 0 below confirms.
    // Only lookups by kind and id log their failure.
    EXPECT_EQ(config.GetUIConfig(std::string("nowhere")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(UIAssetConfig, FailedLookupsLogAndAskForTheScriptStack) {
    UIAssetConfig config;
    int stacks = 0;
    config.SetFailureHook([&] { ++stacks; });
    ASSERT_TRUE(config.LoadUIConfig(Files(kAllFive)));
    struct Case {
        int kind, id;
        const char* line;
    } cases[] = {
        {5, 1, "【Sprite表】传入了非法类型：`5`"},
        {2, 99, "【Sprite表】`ABFileConfigSkill`中找不到`id`=99的配置"},
    };
    // Kind 5 is one past the last slot, while kind 2 is valid and only its id is unknown, so the
    // two cases reach different messages.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(config.GetUIConfigName(c.kind, c.id), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.line;
    }
    // One hook call for each failed lookup: two cases, two calls.
    EXPECT_EQ(stacks, 2);
    // Clearing removes the slots themselves, so even kind 0 is out of range and the message
    // reports a count of 0.
    config.Clear();
    LogCapture log;
    EXPECT_EQ(config.GetUIConfig(UIConfigType::Head, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetUIConfig error: type [Head] < configDicList.Count[0]"));
}

// A missing or id-less table keeps its own slot: the later kinds stay where they are.
TEST(UIAssetConfig, EachKindKeepsItsSlot) {
    for (bool missing : {true, false}) {
        auto files = kAllFive;
        if (missing)
            files.erase("client/ABFileConfigIcon");
        else
            files["client/ABFileConfigIcon"] = R"([["name","ab_name","asset_name"],["a","icon","i"]])";
        UIAssetConfig config;
        LogCapture log;
        ASSERT_TRUE(config.LoadUIConfig(Files(files)));
        if (missing) {
            EXPECT_TRUE(log.Contains(LogLevel::Error,
                                     "LoadUIConfigByName error,[client/ABFileConfigIcon] Can't find !"));
        }
        // If the Icon slot were dropped, UI would move from 3 to 2 and Review from 4 to 3, and
        // both of these lookups would miss.
        EXPECT_EQ(config.GetUIConfigName(3, 4), "u4");
        EXPECT_EQ(config.GetUIConfigName(4, 5), "r5");
        log.Clear();
        EXPECT_EQ(config.GetUIConfig(UIConfigType::Icon, 7), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "`ABFileConfigIcon`中找不到`id`=7的配置"));
    }
}

TEST(UIAssetConfig, ABadTableStopsTheLoad) {
    auto files = kAllFive;
    files["client/ABFileConfigSkill"] =
        R"([["id","ab_name","asset_name"],[3,"skill","s3"],[3,"skill","again"]])";
    UIAssetConfig config;
    LogCapture log;
    EXPECT_FALSE(config.LoadUIConfig(Files(files)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "解析client/ABFileConfigSkill出错"));
    // What was read before the failure stays findable by name; the later tables were not loaded.
    EXPECT_TRUE(config.GetUIConfig(std::string("s3")));
    log.Clear();
    // UI comes after the failing Skill table, so the message names the whole table as absent and
    // not just the id.
    EXPECT_EQ(config.GetUIConfig(UIConfigType::UI, 4), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没找到`ABFileConfigUI`的整个配置"));
}

}  // namespace
