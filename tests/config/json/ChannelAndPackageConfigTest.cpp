/*
 * Loads package, server-address, channel-group and review-switch documents from JSON text and
 * checks the lookups made on them. The fixture gives the application an identifier and a version
 * code before each test, because the package and server-address lookups match against that
 * identity. Package and channel tests parse into a local object. The server-address and review
 * tests parse into a shared instance, so what one Parse leaves there is still in place for the
 * next, and the review test relies on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/json/ChannelConfig.h"
#include "config/json/GlobalConfigMgr.h"
#include "config/json/PackageConfig.h"
#include "config/json/ServerUrlConfig.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "shell/DebugLog.h"

using engine::LogLevel;
using Kind = JsonConfigBase::Kind;

namespace {

class ChannelAndPackageConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // With this identity the versioned form of the package key is "com.kelvo.client@42", and
        // the bare form is the identifier alone.
        engine::Application::Get().identifier = "com.kelvo.client";
        engine::Application::Get().versionCode = 42;
    }
    void TearDown() override { engine::Application::Get().Reset(); }
    engine::LogCapture log;
};

}  // namespace

TEST_F(ChannelAndPackageConfigTest, PackageKeyWithVersionCodeComesFirst) {
    PackageConfig packages;
    // The bare key stands in the first entry and the versioned key in the second. Finding id 2
    // therefore shows that the versioned key is tried first, not that the earliest entry wins.
    ASSERT_TRUE(packages.Parse(Kind::ValueList, R"([
        {"id":1,"name":"plain","packages":["com.kelvo.client","com.other"]},
        {"id":2,"packages":["com.kelvo.client@42"]},
        {"id":3,"packages":["Com.Kelvo.Client@7"]}])"));
    ASSERT_NE(packages.FindPackage("com.kelvo.client"), nullptr);
    EXPECT_EQ(packages.FindPackage("com.kelvo.client")->id, 2);
    // No "com.other@42" exists, so the lookup falls back to the bare key.
    EXPECT_EQ(packages.FindPackage("com.other")->id, 1);
    // Matching respects letter case, or id 2 would be found here. The entry with this exact
    // spelling is for version 7, not 42.
    EXPECT_EQ(packages.FindPackage("Com.Kelvo.Client"), nullptr);
    // A leading space is not trimmed from the name.
    EXPECT_EQ(packages.FindPackage(" com.other"), nullptr);

    // An empty list is a good load and replaces the earlier entries.
    ASSERT_TRUE(packages.Parse(Kind::ValueList, "[]"));
    EXPECT_EQ(packages.FindPackage("com.kelvo.client"), nullptr);
    // Refused in turn: an entry without packages, a number as a package name, and an element that
    // is not an object.
    EXPECT_FALSE(packages.Parse(Kind::ValueList, R"([{"id":1}])"));
    EXPECT_FALSE(packages.Parse(Kind::ValueList, R"([{"id":1,"packages":[5]}])"));
    EXPECT_FALSE(packages.Parse(Kind::ValueList, R"([7])"));
}

TEST_F(ChannelAndPackageConfigTest, ServerUrlsOfTheRunningPackage) {
    ServerUrlConfig& urls = ServerUrlConfig::Instance();
    // Three elements leave two entries, and the one without "surl" is never the answer below.
    const std::string text = R"([{"ids":["com.kelvo.client"]},
        {"surl":"http://bare","ids":["com.kelvo.client"]},
        {"surl":12,"ids":["com.kelvo.client@42"]}])";
    ASSERT_TRUE(urls.Parse(Kind::ValueList, text));
    ASSERT_EQ(urls.entries.size(), 2u);
    ASSERT_NE(urls.FindServerUrl(), nullptr);
    // The numeric address 12 is taken as the text "12", and its "@42" key beats the bare one.
    EXPECT_EQ(urls.FindServerUrl()->surl, "12");
    EXPECT_EQ(urls.GetRawText(), text);

    // The identity is read at each lookup, so changing it needs no new Parse. With 43 there is no
    // versioned key, and the bare entry answers.
    engine::Application::Get().versionCode = 43;
    EXPECT_EQ(urls.FindServerUrl()->surl, "http://bare");
    engine::Application::Get().identifier = "com.unknown";
    EXPECT_EQ(urls.FindServerUrl(), nullptr);
}

TEST_F(ChannelAndPackageConfigTest, FindGroupByVersionAndChannel) {
    ChannelConfig groups;
    ASSERT_TRUE(groups.Parse(Kind::ValueList, R"([
        {"id":1,"name":"old","version":"1.2","group":"g12","channels":[{"id":360001,"urls":["a"]},{"id":360001,"urls":["b"]}]},
        {"id":2,"version":"1.5","group":"g15","channels":[{"id":360001,"urls":[]},{"id":360002,"urls":[]}]},
        {"id":3,"group":"noversion","channels":[{"id":360003,"urls":[]}]}])"));
    // A channel id given twice keeps the later definition.
    EXPECT_EQ(groups.groups[0].channels.at(360001).urls, (std::vector<std::string>{"b"}));
    // A group's version is an upper limit, compared on the parts it has: 1.5.9 still fits "1.5",
    // while 1.6.0 is past it. Version 1.1.8 with channel 360002 skips g12, which lacks that
    // channel, and gets g15. Channel 360003 appears only in the group without a version, which is
    // not matched.
    const struct {
        const char* version;
        int32_t channel;
        const char* group;
    } cases[] = {
        {"1.1.8", 360001, "g12"},   {"1.3.0", 360001, "g15"}, {"1.5.9", 360001, "g15"},
        {"1.6.0", 360001, nullptr}, {"1.1.8", 360002, "g15"}, {"1.0", 360003, nullptr},
        {"1.2", 360001, "g12"},
    };
    for (const auto& c : cases) {
        const ChannelConfig::ChannelGroup* found = groups.FindGroup(c.version, c.channel);
        if (!c.group) {
            EXPECT_EQ(found, nullptr) << c.version << " " << c.channel;
        } else {
            ASSERT_NE(found, nullptr) << c.version << " " << c.channel;
            EXPECT_EQ(found->group, c.group);
        }
    }
    // Finding no group is a normal answer and logs nothing. A version that cannot be read also
    // gives null, but with an error.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(groups.FindGroup("v1", 360001), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ChannelConfig.FindGroup]"));

    EXPECT_FALSE(
        groups.Parse(Kind::ValueList, R"([{"id":1,"version":"1.0","channels":[{"id":1,"urls":[3]}]}])"));
    EXPECT_FALSE(groups.Parse(Kind::ValueList, R"([{"id":1,"version":"1.0"}])"));
    EXPECT_FALSE(groups.Parse(Kind::ValueList, R"({"id":1})"));
}

TEST_F(ChannelAndPackageConfigTest, ReviewSwitchModes) {
    GlobalConfigMgr& global = GlobalConfigMgr::Instance();
    // Mode 0 goes by range: 360000 and 369999 match, while 370000 and even the listed 36 do not.
    // Mode 1 accepts the listed 360036 and refuses the unlisted 369999. Mode 3 matches nothing and
    // is logged. It must stay last, because the checks after the loop expect the shared instance
    // to hold mode 3.
    const struct {
        int mode;
        int32_t channel;
        bool match;
    } cases[] = {
        {0, 369999, true}, {0, 360000, true}, {0, 370000, false}, {0, 36, false},     {1, 369999, false},
        {1, 360036, true}, {2, 369999, true}, {2, 360036, true},  {2, 370001, false}, {3, 369999, false},
    };
    for (const auto& c : cases) {
        const std::string doc = R"({"other":1,"review":{"use_channel_mode":)" + std::to_string(c.mode) +
                                R"(,"channels":[36,360036],"sub_channels":[],"switch":"review_folder"}})";
        ASSERT_TRUE(global.Parse(Kind::ValueMap, doc));
        auto [match, folder] = global.MatchReviewSwitch(c.channel);
        EXPECT_EQ(match, c.match) << c.mode << " " << c.channel;
        // The folder is returned without a match too, so only the flag tells whether the switch
        // applies.
        EXPECT_EQ(folder, "review_folder");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "待解析格式：{\"use_channel_mode\":3"));

    // A file without "review" keeps the switch; a switch that cannot be read keeps its first fields.
    ASSERT_TRUE(global.Parse(Kind::ValueMap, R"({"other":2})"));
    EXPECT_EQ(global.review->use_channel_mode, 3);
    EXPECT_EQ(global.nodes->at("other"), 2);
    // Here "channels" is a string, so reading stops after the mode. The load still succeeds, and
    // the empty switch_ shows that the earlier "review_folder" was not carried over.
    ASSERT_TRUE(
        global.Parse(Kind::ValueMap, R"({"review":{"use_channel_mode":1,"channels":"36","switch":"f"}})"));
    EXPECT_EQ(global.review->use_channel_mode, 1);
    EXPECT_TRUE(global.review->channels.empty());
    EXPECT_EQ(global.review->switch_, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "解析出错:"));

    log.Clear();
    // The front end's state is shared, so it is reset before and after this check.
    DebugLog::Reset();
    DebugLog::SetEnableState(true, false);  // this line goes through the logging front end
    EXPECT_TRUE(global.Parse(Kind::ValueMap, "null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GlobalConfigMgr Parse Error:base node is not dictionary"));
    EXPECT_NE(DebugLog::OutStr().find("GlobalConfigMgr Parse Error:base node is not dictionary"),
              std::string::npos);
    DebugLog::Reset();
    // An array for "review" fails the load, unlike the unreadable object above.
    EXPECT_FALSE(global.Parse(Kind::ValueMap, R"({"review":[1]})"));
}
