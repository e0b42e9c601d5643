/*
 * Checks the static helper functions offered to scripts, with the services behind them replaced.
 * The fixture places one fake object behind five ports; a test sets its fields, calls LuaHelper
 * and looks at the result, the recorded calls or the captured log. The manager and timer functions
 * depend on the game's start-up instead, so the last test first calls them without it, then
 * installs a timer module, starts the facade and calls them again.
 */
#include <stdexcept>

#include "engine/world/ComponentRegistry.h"
#include "shell/LuaHelper.h"
#include "shell/ManagerNames.h"
#include "shell/ShellComponents.h"
#include "shell/framework/ManagerFacade.h"
#include "support/ShellFixture.h"

using ClientFramework::LuaHelper;

namespace {

// One object serves all five ports, so answers are set and calls read in one place. Only the
// bad-word test and the silent-mode switch are recorded in calls.
struct Services : shell::ServerClockPort,
                  shell::WordFilterPort,
                  shell::SdkPort,
                  shell::WaitingPanelPort,
                  shell::ServerConfigPort {
    uint64_t utc = 0, local = 0;
    std::vector<std::string> calls;
    uint64_t ServerUtcMs() override { return utc; }
    uint64_t ServerLocalMs() override { return local; }
    bool HasBadWord(const std::u16string& text) override {
        calls.push_back("HasBadWord");
        return text.find(u"坏") != std::u16string::npos;
    }
    // Replaces unit by unit, so the text keeps its length.
    std::u16string Replace(std::u16string text, char16_t mask) override {
        for (auto& c : text)
            if (c == u'坏') c = mask;
        return text;
    }
    bool IsAllowed(char16_t unit) override { return unit != u'#'; }
    bool Loaded() override { return loaded; }
    bool loaded = true;
    int32_t GetSDKChannel() override { return channel; }
    void SetReconnectSilentMode(bool on) override { calls.push_back(on ? "silent on" : "silent off"); }
    std::optional<std::string> ServerName(int32_t id) override {
        if (id == 1) return std::string("一区");
        return std::nullopt;
    }
    // Throws each time, to show that the helper catches it, logs it as an exception and returns an
    // empty text.
    std::string DebugFileContent() override { throw std::runtime_error("no debug file"); }
    int32_t channel = 0;
};

// The frame lies 47 below the largest int32_t, so adding 100 passes the limit. Only the tick timer
// interface is implemented, not a scalable timer.
struct Timer : GameModule, ITickTimerModule {
    int32_t LogicFrame() const override { return 2147483600; }
    void AddTick(int32_t tick) override { ticks.push_back(tick); }
    void DropPendingTicks() override {}
    std::vector<int32_t> ticks;
};

class LuaHelperTest : public ShellFixture {
  protected:
    // The fixture keeps its own pointer to the object in the ports, so changes made by a test show
    // in the next LuaHelper call.
    void SetUp() override {
        ShellFixture::SetUp();
        services = std::make_shared<Services>();
        shell::Port<shell::ServerClockPort>::Set(services);
        shell::Port<shell::WordFilterPort>::Set(services);
        shell::Port<shell::SdkPort>::Set(services);
        shell::Port<shell::WaitingPanelPort>::Set(services);
        shell::Port<shell::ServerConfigPort>::Set(services);
    }
    std::shared_ptr<Services> services;
};

}  // namespace

TEST_F(LuaHelperTest, ServerTimeAndPlatform) {
    // Milliseconds are cut to seconds, not rounded: 1700000000999 gives 1700000000. The local time
    // is 28800 s, or eight hours, ahead.
    services->utc = 1700000000999;  // one millisecond before a whole second
    services->local = 1700028800999;
    EXPECT_EQ(LuaHelper::GetTickCount(), 1700000000999u);
    EXPECT_EQ(LuaHelper::GetCurTime(), 1700000000u);
    EXPECT_EQ(LuaHelper::GetCurLocalTime(), 1700028800u);
    EXPECT_EQ(LuaHelper::GetPlatform(), 360000);
    services->channel = 12;
    // The channel is added to a base of 360000.
    EXPECT_EQ(LuaHelper::GetPlatform(), 360012);
    EXPECT_EQ(LuaHelper::GetPlatformFlag(), 2);
    EXPECT_FALSE(LuaHelper::IsSupporThirdPay());
    EXPECT_EQ(LuaHelper::GetSystemLanguageName(), "ChineseSimplified");
}

TEST_F(LuaHelperTest, NamesAreCheckedForRangesBeforeWords) {
    EXPECT_TRUE(LuaHelper::IsValidName("小明"));
    EXPECT_FALSE(LuaHelper::IsValidName("坏人"));
    // The names checked above were recorded too; clearing makes the empty list below prove that
    // the word test was skipped.
    services->calls.clear();
    EXPECT_FALSE(LuaHelper::IsValidName("小#"));  // outside the ranges: the word test is not made
    EXPECT_TRUE(services->calls.empty());
    EXPECT_TRUE(LuaHelper::HasFilterWord("好坏"));
    EXPECT_EQ(LuaHelper::FilterWord("好坏", "*"), "好*");
    services->loaded = false;  // no filter loaded: the check fails closed
    EXPECT_FALSE(LuaHelper::IsValidName("小明"));
}

TEST_F(LuaHelperTest, CallbacksTextsAndModes) {
    std::string got;
    // The zero byte must survive the trip, so the length is given on both sides.
    LuaHelper::OnCallLuaFunc(std::string("a\0b", 3), [&](std::string s) { got = s; });
    EXPECT_EQ(got, std::string("a\0b", 3));
    LuaHelper::OnCallLuaFunc("xyz", nullptr);  // no function: the warning all the same
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "OnCallLuaFunc length:>>3"));
    // One warning per call, with or without a function; both texts are three bytes long.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(LuaHelper::GetServerNameByID(1), "一区");
    EXPECT_EQ(LuaHelper::GetServerNameByID(2), "Error");
    EXPECT_EQ(LuaHelper::GetServerDebugFileContent(), "");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Exception, "no debug file"));
    LuaHelper::SetReconnectSilentModel(true);
    // Setting the same mode again is not filtered out: it reaches the service and the log a second
    // time.
    LuaHelper::SetReconnectSilentModel(true);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"silent on", "silent on"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Info), 2u);
    EXPECT_TRUE(logs.Contains("设置重连静默模式True"));
}

TEST_F(LuaHelperTest, TimePointsAndManagers) {
    // Before start-up there is no game manager, and registering a time point throws instead of
    // returning a value.
    EXPECT_EQ(LuaHelper::GetGameManager(), nullptr);
    EXPECT_THROW(LuaHelper::RegisterNormalTimePoint(5), engine::Error);
    auto timer = std::make_shared<Timer>();
    // Installed before StartUp so that start-up finds it. The factory hands out this same object,
    // which lets the test read its ticks.
    GameModuleFactories::Install("NormalScriptTimer", [timer] { return timer; });
    engine::SceneObject::Create(ManagerNames::GameManager);
    GameFacade::Instance().StartUp();
    ASSERT_NE(LuaHelper::GetGameManager(), nullptr);
    // The sum 2147483700 wraps to -2147483596. The expected value is added unsigned, because
    // signed overflow is undefined in C++.
    EXPECT_EQ(LuaHelper::RegisterNormalTimePoint(100), static_cast<int32_t>(2147483600u + 100u));  // wraps
    EXPECT_EQ(timer->ticks.size(), 1u);
    EXPECT_THROW(LuaHelper::RegisterScalableTimePoint(1), engine::Error);  // a plain module stands there
    EXPECT_NE(LuaHelper::GetInputManager(), nullptr);
    EXPECT_NE(LuaHelper::GetDownloadManager(), nullptr);
    // Start-up as done here provides the input and download managers but not these two, and asking
    // for them gives null, not an error.
    EXPECT_EQ(LuaHelper::GetAudioManager(), nullptr);
    EXPECT_EQ(LuaHelper::GetPanelManager(), nullptr);
    double seen = 0;
    LuaHelper::RegesiterTimerCallBack([&](double tick, bool) { seen = tick; });
    ITickTimerModule::TimerCallBack()(7, false);
    EXPECT_EQ(seen, 7);
    // Types by their full or plain name.
    RegisterShellComponents(engine::ComponentRegistry::Get());
    EXPECT_EQ(LuaHelper::GetType("ClientFramework.GameManager"), std::optional<std::string>("GameManager"));
    EXPECT_EQ(LuaHelper::GetType("Nowhere.Nothing"), std::nullopt);
}
