/*
 * Checks a server list: its version window, its zones with their login addresses, and the
 * documents it must refuse. Each test parses text into the fixture's own list and then queries it,
 * sometimes loading again over the earlier contents. Loads report failure by their return value
 * and an exception line in the log, while lookups for unknown zones answer with fixed fallback
 * values.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/json/ServerListConfig.h"
#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

class ServerListConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    // Parsed as a map, so a document whose top level is an array is refused.
    bool Load(const std::string& json) { return list.Parse(JsonConfigBase::Kind::ValueMap, json); }

    ServerListConfig list;
    engine::LogCapture log;
};

}  // namespace

TEST_F(ServerListConfigTest, VersionWindow) {
    ASSERT_TRUE(Load(R"({"id":1,"name":"s","version_min":"1.2.0","version_max":"1.4.0","games":[]})"));
    const struct {
        const char* version;
        bool inRange;
        bool atLeastMax;
        bool aboveMax;
    } cases[] = {
        {"1.3.9", true, false, false},  {"1.4.0", true, true, false},   {"1.4.1", false, true, true},
        {"1.1.9", false, false, false}, {"1.4.0.7", true, true, false}, {"1.4", true, false, false},
        {"1.2", false, false, false},   {"2.0.0", false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.IsVersionInRange(c.version), c.inRange) << c.version;
        EXPECT_EQ(list.IsAtLeastMaxVersion(c.version), c.atLeastMax) << c.version;
        EXPECT_EQ(list.IsAboveMaxVersion(c.version), c.aboveMax) << c.version;
    }
    EXPECT_TRUE(log.Entries().empty());

    // A version that does not compare is logged and tests false.
    EXPECT_FALSE(list.IsAtLeastMaxVersion("1.x.0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ServerListConfig.IsAtLeastMaxVersion]"));
}

TEST_F(ServerListConfigTest, ZonesAndLoginModes) {
    // There is no "logins" beside "games", so each zone is expected to bring its own. Zone id 1
    // appears twice on purpose.
    ASSERT_TRUE(Load(R"({"id":3,"name":"s","version_min":"1.0.0","version_max":"9.0.0",
        "games":[{"id":1,"name":"North","state":4,"logins":["l1"],"urls":["g1","g2"]},
                 {"id":2,"name":"South","state":2,"urls":["g3"]},
                 {"id":1,"name":"Shadow","state":1,"urls":[]}]})"));
    EXPECT_TRUE(list.IsOriginLoginMode);
    // The shared addresses are an empty list, not a null one.
    EXPECT_TRUE(list.GetLoginUrls()->empty());
    // Both zones with id 1 stay in the list, but lookups by id give the first, North.
    ASSERT_EQ(list.GetServerList()->size(), 3u);
    ASSERT_TRUE(list.GetServerConfig(1)->logins);
    EXPECT_EQ(*list.GetServerConfig(1)->logins, (std::vector<std::string>{"l1"}));
    EXPECT_EQ(*list.GetServerConfig(1)->urls, (std::vector<std::string>{"g1", "g2"}));
    // A zone without logins in this mode is logged and left without them; the load itself
    // succeeds.
    EXPECT_FALSE(list.GetServerConfig(2)->logins);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Server_List OriginLoginMode Error:  zone[South] can't find key [logins] "));
    EXPECT_EQ(list.GetServerName(1), "North");
    EXPECT_EQ(list.GetServerState(1), 4);
    // An unknown id gives state 0, the name "Error" and a null configuration, so only the last is
    // distinct from real data.
    EXPECT_EQ(list.GetServerState(9), 0);
    EXPECT_EQ(list.GetServerName(9), "Error");
    EXPECT_EQ(list.GetServerConfig(9), nullptr);
    EXPECT_EQ(list.GetPatchUrl(), "");

    // Shared login addresses: the zones' own are ignored, even an empty shared list counts.
    ASSERT_TRUE(Load(R"({"id":3,"name":"s","version_min":"1","version_max":"2","patch_url":"p","logins":[],
        "games":[{"id":1,"state":1,"logins":["l1"],"urls":[]}]})"));
    EXPECT_FALSE(list.IsOriginLoginMode);
    EXPECT_FALSE(list.GetServerConfig(1)->logins);
    EXPECT_EQ(list.GetPatchUrl(), "p");
}

TEST_F(ServerListConfigTest, MalformedListsFailTheLoad) {
    const char* cases[] = {
        R"({"name":"s","version_min":"1","version_max":"2","games":[]})",         // no id
        R"({"id":1,"name":5,"version_min":"1","version_max":"2","games":[]})",    // number for a text
        R"({"id":1,"name":"s","version_min":"1","version_max":"2","games":{}})",  // object for an array
        R"({"id":1,"name":"s","version_min":"1","version_max":"2","games":[{"id":1,"urls":[]}]})",  // no
                                                                                                    // state
        "",                                                                                         // none
        "[1]",  // not a map
    };
    for (const char* c : cases) {
        // Cleared for each case, so that one exception line means one per refused document.
        log.Clear();
        EXPECT_FALSE(Load(c)) << c;
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u) << c;
    }
    // Nothing usable was left; lookups answer as before any load.
    EXPECT_TRUE(list.GetServerList()->empty());
    // Several refused documents carry the window 1 to 2, which would include 1.0.0. A true answer
    // would mean that bounds had outlived a failed load.
    EXPECT_FALSE(list.IsVersionInRange("1.0.0"));
}
