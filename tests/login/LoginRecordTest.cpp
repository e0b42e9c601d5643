/*
 * Checks how the login records travel between memory and the one preference entry that holds them
 * as JSON text. The tests seed that text directly, drive LoginRecord's static functions, then
 * compare both the records returned and the text left in the store. The records sit in a static
 * cache that a first read fills, so a test that wants the store read again has to call ResetRecord
 * first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/base/WallClock.h"
#include "login/LoginFixture.h"
#include "shell/ShellPorts.h"

namespace {

class LoginRecordTest : public LoginFixture {
  protected:
    // Writes behind LoginRecord's back: a cache that is already filled goes on serving its old
    // records.
    static void Store(const std::string& text) {
        shell::Port<shell::PlayerPrefsXPort>::Get().Set("LoginRecord", text);
    }
    static std::string Stored() {
        return shell::Port<shell::PlayerPrefsXPort>::Get().Get("LoginRecord").value_or("");
    }
};

TEST_F(LoginRecordTest, RepeatedZonesAreDroppedOnLoadAndTheStoreRewritten) {
    // Three entries, two of them for zone 1: the first of the pair, level 5, wins and the level 6
    // one is dropped.
    Store(R"([{"zone":1,"level":5,"id":9,"nickname":"a","timestamp":10,"accid":"7"},)"
          R"({"zone":1,"level":6},{"zone":2,"level":1}])");
    auto all = LoginRecord::GetAllRecord(true);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0]->level, 5);
    // The rewritten text spells out the fields zone 2 had left out: id 0, nickname null, timestamp
    // 0, accid null.
    EXPECT_EQ(Stored(), R"([{"zone":1,"level":5,"id":9,"nickname":"a","timestamp":10,"accid":"7"},)"
                        R"({"zone":2,"level":1,"id":0,"nickname":null,"timestamp":0,"accid":null}])");
    // Without the flag a first read keeps repeated zones, and the store is left alone.
    LoginRecord::ResetRecord();
    Store(R"([{"zone":1,"level":5},{"zone":1,"level":6}])");
    EXPECT_EQ(LoginRecord::GetAllRecord(false)->size(), 2u);
    // The flag matters only on the read that fills the cache; here the cache already holds both
    // entries.
    EXPECT_EQ(LoginRecord::GetAllRecord(true)->size(), 2u);
    EXPECT_EQ(Stored(), R"([{"zone":1,"level":5},{"zone":1,"level":6}])");
}

TEST_F(LoginRecordTest, AddRecordOfAKnownZoneChangesOnlyItsTime) {
    // The clock counts milliseconds and the record keeps seconds, so 1000000 becomes the timestamp
    // 1000 expected below.
    engine::SetWallClockForTesting([] { return int64_t(1000000); }, 0);
    Store(R"([{"zone":3,"level":40,"id":5,"nickname":"old","timestamp":1,"accid":"111"}])");
    LoginRecord::SaveLastUserACCID(222);  // another account logs in now
    LoginRecord::AddRecord(3);
    auto r = LoginRecord::GetRecord("", 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 40);
    EXPECT_EQ(r->id, 5u);
    EXPECT_EQ(r->nickname, "old");
    EXPECT_EQ(r->accid, "111");
    EXPECT_EQ(r->timestamp, 1000u);
    // A new zone: level 1, id 0, no nickname, time 0, the current account.
    LoginRecord::AddRecord(4);
    // Found by its zone, although "x" is not the record's accid.
    auto fresh = LoginRecord::GetRecord("x", 4);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->level, 1);
    EXPECT_EQ(fresh->timestamp, 0u);
    EXPECT_FALSE(fresh->nickname);
    EXPECT_EQ(fresh->accid, "222");
    EXPECT_NE(Stored().find(R"({"zone":4,"level":1,"id":0,"nickname":null,"timestamp":0,"accid":"222"})"),
              std::string::npos);
    engine::ResetWallClockForTesting();
}

TEST_F(LoginRecordTest, UpdateInfoAndAccountId) {
    EXPECT_EQ(LoginRecord::LastUserACCID(), "0");
    // Before any load there is no list to search and the call throws; after a load an unknown zone
    // is only logged as an error.
    EXPECT_THROW(LoginRecord::UpdateInfo(1, 2, 3, std::string("n")), engine::Error);
    LoginRecord::GetAllRecord(true);
    LoginRecord::UpdateInfo(9, 2, 3, std::string("n"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "[LoginRecord]UpdateInfo Error: can't find record -> zone[9],accid[0]"));
    LoginRecord::AddRecord(9);
    LoginRecord::UpdateInfo(9, 20, 30, std::string("nick"));
    EXPECT_EQ(LoginRecord::GetRecord("", 9)->nickname, "nick");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the rest of the text open.
    EXPECT_EQ(LoginRecord::GetRecord("", 9)->ToString().rfind(
                  "[LoginRecord]Data: zone[9],level[20],id[30],nickname[nick]", 0),
              0u);
}

TEST_F(LoginRecordTest, DamagedStoreFailsTheLoadAndKeepsWhatWasRead) {
    struct Case {
        std::string text;
        size_t kept;
    };
    // The text is no JSON, then an object instead of an array, then an array whose second entry
    // lacks its level, so that only the first entry is kept.
    for (const Case& c : std::vector<Case>{
             {"not json", 0}, {R"({"zone":1})", 0}, {R"([{"zone":1,"level":2},{"zone":2}])", 1}}) {
        LoginRecord::ResetRecord();
        Store(c.text);
        EXPECT_THROW(LoginRecord::GetAllRecord(true), engine::Error) << c.text;
        ASSERT_TRUE(LoginRecord::m_data_list) << c.text;
        EXPECT_EQ(LoginRecord::m_data_list->size(), c.kept) << c.text;
        EXPECT_EQ(Stored(), c.text);
        // Later reads return that cache without reading the store again.
        EXPECT_EQ(LoginRecord::GetAllRecord(true)->size(), c.kept);
    }
}

TEST_F(LoginRecordTest, RecordsFromTheServerList) {
    EXPECT_TRUE(LoginRecord::GetFromServer(false)->empty());
    // The flag is what writes the result to the store; without it the two roles below are returned
    // and the store keeps its "[]".
    LoginRecord::GetFromServer(true);
    EXPECT_EQ(Stored(), "[]");
    LoginRecord::serverRoles = [] {
        return std::optional<std::vector<LoginRecord::ServerRole>>(
            {{5, 7, 1, std::string("a"), 3}, {5, 8, 2, std::string("b"), 4}});
    };
    auto list = LoginRecord::GetFromServer(false);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(Stored(), "[]");
}

}  // namespace
