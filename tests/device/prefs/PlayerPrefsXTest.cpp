#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "device/prefs/PlayerPrefsX.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/prefs/Prefs.h"

namespace {

// Local time is UTC + 8 h; "now" is set as a local date-time.
class PlayerPrefsXTest : public ::testing::Test {
  protected:
    static constexpr int kOffsetMinutes = 8 * 60;
    void SetUp() override {
        engine::Prefs::Get().DeleteAll();
        DailyFlag::ResetClassState();
        engine::SetWallClockForTesting([this] { return nowUtcMs; }, kOffsetMinutes);
    }
    void TearDown() override {
        engine::ResetWallClockForTesting();
        engine::Prefs::Get().DeleteAll();
    }
    void SetLocalNow(const engine::DateTime& local) {
        nowUtcMs =
            (local.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerMillisecond -
            int64_t{kOffsetMinutes} * 60'000;
    }
    int64_t nowUtcMs = 0;
    engine::LogCapture logs;
};

}  // namespace

TEST_F(PlayerPrefsXTest, TypedValuesAndJson) {
    EXPECT_EQ(PlayerPrefsX::GetString("absent", "0"), "0");
    EXPECT_EQ(PlayerPrefsX::GetInt("absent", 7), 7);
    PlayerPrefsX::SetString("s", "text");
    PlayerPrefsX::SetInt("i", -3);
    EXPECT_TRUE(PlayerPrefsX::HasKey("s"));
    EXPECT_EQ(PlayerPrefsX::GetString("s", ""), "text");
    EXPECT_EQ(PlayerPrefsX::GetInt("i", 0), -3);
    PlayerPrefsX::DeleteKey("s");
    PlayerPrefsX::DeleteKey("s");  // absent: nothing happens
    EXPECT_FALSE(PlayerPrefsX::HasKey("s"));

    // A list of records comes back as an array of objects keyed by the fields' names.
    PlayerPrefsX::SetString("records", R"([{"type":1,"version":"2"},{"type":3,"version":"4"}])");
    auto records = PlayerPrefsX::Get("records");
    ASSERT_TRUE(records);
    EXPECT_EQ(PlayerPrefsX::GetText("records"), R"([{"type":1,"version":"2"},{"type":3,"version":"4"}])");
    EXPECT_FALSE(PlayerPrefsX::Get("absent"));
    PlayerPrefsX::SetString("null", "null");
    EXPECT_FALSE(PlayerPrefsX::Get("null"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Json.Deserialize出错，得到null，请检查配置格式！！"));
    PlayerPrefsX::SetString("broken", "{not json");
    EXPECT_THROW(PlayerPrefsX::Get("broken"), engine::Error);
}

// The stored moment's day ends at the next local midnight: still the same day exactly then, a new
// one a tick later; damaged values count as the same day.
TEST_F(PlayerPrefsXTest, NewDayByStoredMoment) {
    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("seen"));
    SetLocalNow(engine::DateTime(2026, 3, 9, 23, 59, 59));
    PlayerPrefsX::SaveNowTickByKey("seen");
    EXPECT_EQ(PlayerPrefsX::GetString("seen", ""),
              std::to_string(engine::DateTime(2026, 3, 9, 23, 59, 59).Ticks()));
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("seen"));
    SetLocalNow(engine::DateTime(2026, 3, 10));
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("seen"));
    SetLocalNow(engine::DateTime(2026, 3, 10, 0, 0, 0, 1));
    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("seen"));
    for (const char* damaged : {"letters", "-5", "99999999999999999999", "3155378975999999999"}) {
        PlayerPrefsX::SetString("seen", damaged);
        EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("seen")) << damaged;
    }
}

// The flag is today's whole date: the same day of another year is another day.
TEST_F(PlayerPrefsXTest, DailyFlagComparesTheWholeDate) {
    SetLocalNow(engine::DateTime(2026, 5, 1, 12, 0, 0));
    EXPECT_FALSE(DailyFlag::HasFlag("gift"));
    DailyFlag::SetFlag("gift");
    EXPECT_EQ(PlayerPrefsX::GetString("gift", ""), "2026-05-01");
    EXPECT_TRUE(DailyFlag::HasFlag("gift"));
    SetLocalNow(engine::DateTime(2026, 5, 2, 0, 0, 0));
    EXPECT_FALSE(DailyFlag::HasFlag("gift"));
    SetLocalNow(engine::DateTime(2027, 5, 1, 12, 0, 0));
    EXPECT_FALSE(DailyFlag::HasFlag("gift"));
    PlayerPrefsX::SetString("gift", "no date");
    EXPECT_FALSE(DailyFlag::HasFlag("gift"));

    SetLocalNow(engine::DateTime(2026, 5, 1, 23, 59, 59, 500));
    EXPECT_EQ(DailyFlag::ZeroClickRemained(), 0u);
    SetLocalNow(engine::DateTime(2026, 5, 1));
    EXPECT_EQ(DailyFlag::ZeroClickRemained(), 86400u);

    EXPECT_EQ(DailyFlag::BeginTimeTicks(), engine::DateTime(1970, 1, 1).Ticks());
}
