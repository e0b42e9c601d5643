/*
 * Runs short Lua snippets in a bound script state and compares the text each returns with an
 * expected string. The fixture empties the preference store before the script manager starts, and
 * each test pins the C++ facts it depends on, the clock or the device record, before its first
 * snippet. Rows of one test share the script state and the store, so later rows see what earlier
 * ones wrote.
 */
#include "engine/app/Application.h"
#include "engine/base/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "support/ScriptFixture.h"

// The file's test types and helpers, apart from its unit's other files.
namespace device_script_api_test {

// The device tools as scripts see them in a bound state: stored preferences and day flags, the
// device tool's quality settings and facts, and the device level names.
class DeviceScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Prefs::Get().DeleteAll();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // The base fixture goes first, so anything stored during its teardown is wiped too. The clock
    // and the application record outlive the test and would carry the fixed time and screen into
    // the next one.
    void TearDown() override {
        ScriptFixture::TearDown();
        engine::Prefs::Get().DeleteAll();
        engine::ResetWallClockForTesting();
        engine::Application::Get().Reset();
    }
    // Eval takes an expression, so the body becomes a function called on the spot, which lets it
    // hold statements and locals. It needs its own return.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};

struct Case {
    const char* body;
    const char* expected;
};

TEST_F(DeviceScriptApiTest, PreferencesAndDayFlags) {
    // 2026-05-01 12:00 UTC, local time one hour ahead.
    engine::SetWallClockForTesting([] { return int64_t{1777636800000}; }, 60);
    // It is 13:00 local time, so ZeroClickRemained is the 11 hours to midnight: 11 * 3600 = 39600
    // seconds. DailyFlag keeps the date under the flag's own key, which is why GetString('gift')
    // can read it.
    const Case cases[] = {
        {"return PlayerPrefsX.GetString('absent', 'none') .. PlayerPrefsX.GetInt('absent', 4)", "none4"},
        {"PlayerPrefsX.SetInt('n', 7.9) PlayerPrefsX.SetString('s', 'v')\n"
         "return PlayerPrefsX.GetInt('n', 0) .. PlayerPrefsX.GetString('s', '') .. "
         "tostring(PlayerPrefsX.HasKey('s'))",
         "7vtrue"},
        {"PlayerPrefsX.Set('rec', {{type = 1, version = 'a'}, {type = 2, version = 'b'}})\n"
         "local r = PlayerPrefsX.Get('rec') return #r .. r[2].type .. r[2].version",
         "22b"},
        {"return tostring(PlayerPrefsX.Get('absent'))", "nil"},
        {"PlayerPrefsX.SetString('s', 'x') PlayerPrefsX.DeleteKey('s') return "
         "tostring(PlayerPrefsX.HasKey('s'))",
         "false"},
        {"local a = PlayerPrefsX.ChecIsNewDayByKey('seen') PlayerPrefsX.SaveNowTickByKey('seen')\n"
         "return tostring(a) .. tostring(PlayerPrefsX.ChecIsNewDayByKey('seen'))",
         "truefalse"},
        {"local a = DailyFlag.HasFlag('gift') DailyFlag.SetFlag('gift')\n"
         "return tostring(a) .. tostring(DailyFlag.HasFlag('gift')) .. PlayerPrefsX.GetString('gift', '')",
         "falsetrue2026-05-01"},
        {"return DailyFlag.ZeroClickRemained", "39600"},
        {"return DailyFlag.BeginTime.Year", "1970"},
        {"return tostring(PlayerPrefsX.New() ~= nil)", "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(DeviceScriptApiTest, DeviceToolAndLevels) {
    engine::Application::Get().device.screenWidth = 1920;
    engine::Application::Get().device.screenHeight = 1080;
    engine::Application::Get().device.systemMemoryMB = 1536;
    // Level 2 gives a width of 1334 and keeps the screen's shape: 1334 * 1080 / 1920 = 750.375,
    // which is rounded up to 751.
    const Case cases[] = {
        {"DeviceTool.ResolutionLevel(2) return DeviceTool.RealWidth .. 'x' .. DeviceTool.RealHeight",
         "1334x751"},
        {"return tostring(DeviceTool.MemoryLevel == DeviceLevel.Middle)", "true"},
        {"return DeviceLevel.Low .. DeviceLevel.Middle .. DeviceLevel.High", "012"},
        {"return DeviceTool.DeviceModel .. '|' .. DeviceTool.iOSGeneration", "Headless|Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    manager->DoString("DeviceTool.ApplyFPSLevel(3)");
    EXPECT_EQ(engine::Application::Get().targetFrameRate, 30);
}

}  // namespace device_script_api_test
