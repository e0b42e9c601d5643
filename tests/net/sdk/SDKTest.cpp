/*
 * Tests the SDK layer from parameter bags up to login, logout, role reports and purchases, with a
 * recording platform in place of the real one. Calls go out through the SDK manager and land in
 * the recording platform as a method name and a JSON document. Answers come back as injected
 * events, which take effect when the next frame runs. The manager keeps its flags, token and
 * callbacks in static members, so the fixture resets them before and after each test. The receiver
 * of events is created on first use of the manager, so tests that just inject events ask for the
 * instance first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/GoodsConfig.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "net/sdk/SDKParams.h"
#include "shell/ScriptValue.h"
#include "support/BadInput.h"
#include "support/RecordingSdkPlatform.h"
#include "support/TestRuntime.h"

namespace {

using Json = nlohmann::ordered_json;

// The member names of a document, in order.
std::vector<std::string> Keys(const std::string& json) {
    std::vector<std::string> keys;
    // The ordered JSON type keeps members as written. The default nlohmann type sorts them by
    // name, which would make the order checks on sent documents meaningless.
    const Json doc = Json::parse(json);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Stands in for the player's live data. Tests change the attributes or the guild directly, and the
// manager reads them through the interface when it builds a document.
class FakePlayer : public SDKPlayerData {
  public:
    // An attribute that was not set reads as 0, and the count check keeps the lookup from
    // inserting an entry.
    int64_t Attribute(uint32_t key) override { return attributes.count(key) ? attributes[key] : 0; }
    uint64_t RoleId() override { return 77; }
    std::optional<std::string> RoleName() override { return std::string("Hero"); }
    std::optional<std::string> GuildName() override { return guild; }
    std::map<uint32_t, int64_t> attributes;
    std::optional<std::string> guild;
};

class RecordingFunction : public shell::ScriptFunction {
  public:
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    // The first argument must be a double: at() throws on an empty list and std::get throws on
    // another type, so a wrongly typed result does not pass unnoticed.
    void Call(const shell::ScriptValues& args) override { results.push_back(std::get<double>(args.at(0))); }
    std::vector<double> results;
};

class SdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        SDKManager::ResetForTesting();
        // The bridge and the manager are reached statically and outlive the fixture, so each test
        // hands them its own platform and player, and TearDown takes both away again.
        SDKAndroidBridge::GetInstance().SetPlatform(platform);
        SDKManager::SetPlayerData(player);
        Client::Zone = 12;
        Client::ZoneName = "Zone12";
        DebugConfig::ClearInstance();
        GoodsConfig::Enabled = false;
    }
    void TearDown() override {
        SDKAndroidBridge::GetInstance().SetPlatform(nullptr);
        SDKManager::SetPlayerData(nullptr);
        SDKManager::ResetForTesting();
        // One test switches this flag both ways, so it is put back to the value the build started
        // with.
        SDKManager::honourDebugPrice = kBuildDefault;
        DebugConfig::ClearInstance();
        Client::Zone = 0;
        Client::ZoneName.reset();
    }
    // Delivers the injected events as the receiver does each frame.
    void Deliver() { rt.Frame(); }
    // Injecting just queues the event; the frame that follows delivers it. A test can therefore
    // check the reaction on the very next line.
    void Event(const std::string& op, const std::string& json) {
        platform->Inject(op, json);
        Deliver();
    }

    // Read once during static initialization, before any test body can change the flag, so it
    // still holds the build's own default later on.
    static inline const bool kBuildDefault = SDKManager::honourDebugPrice;
    testing_support::TestRuntime rt;
    engine::LogCapture logs;
    std::shared_ptr<RecordingSdkPlatform> platform = std::make_shared<RecordingSdkPlatform>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
};

TEST_F(SdkTest, BagsTakeNumbersInOrderAndKeepKeyPositions) {
    // Each bag takes its number when it is constructed. Starting from 0, the first bag gets 0, the
    // second gets 1, and the next number is then 2.
    SDKParams::ResetCounterForTesting(0);
    SDKParams first;
    EXPECT_EQ(first.ToJson(), R"({"data_ins_key":"0"})");
    SDKParams bag;
    bag.Set("a", "1");
    bag.SetInt("b", -2);
    // Setting a key again replaces its value in place: "a" stays ahead of "b" although it was
    // written last. Integers are stored as text, so -2 becomes "-2".
    bag.Set("a", "x");
    EXPECT_EQ(bag.ToJson(), R"({"data_ins_key":"1","a":"x","b":"-2"})");
    EXPECT_EQ(SDKParams::NextInstanceNumber(), 2);
    // Non-ASCII text is written as it is.
    bag.Set("c", "名字");
    EXPECT_NE(bag.ToJson().find("名字"), std::string::npos);
}

TEST_F(SdkTest, FromJsonReplacesEverythingAndGetIntReadsNumbersAndTexts) {
    struct Case {
        // Missing text, empty text and JSON null all succeed and leave an empty bag, while an
        // array or broken JSON fails. A member that is no whole number, such as "10x" or 1.5,
        // still counts as an entry but gives no integer.
        std::optional<std::string> text;
        bool ok;
        size_t count;
        std::optional<int32_t> code;
    };
    const std::vector<Case> cases = {
        {R"({"result_code":100})", true, 1, 100},
        {R"({"result_code":"100"})", true, 1, 100},
        {R"({"result_code":"10x"})", true, 1, std::nullopt},
        {R"({"result_code":null})", true, 1, std::nullopt},
        {R"({"result_code":1.5})", true, 1, std::nullopt},
        {"", true, 0, std::nullopt},
        {std::nullopt, true, 0, std::nullopt},
        {"null", true, 0, std::nullopt},
        {"[1]", false, 0, std::nullopt},
        {"{", false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SDKParams bag;
        // Read after the bag was constructed, so its own number is already taken. The later
        // comparison then shows that parsing uses up no further number.
        const int32_t before = SDKParams::NextInstanceNumber();
        EXPECT_EQ(bag.FromJson(c.text), c.ok) << c.text.value_or("<none>");
        EXPECT_EQ(bag.Count(), c.count) << c.text.value_or("<none>");
        EXPECT_EQ(bag.GetInt("result_code"), c.code) << c.text.value_or("<none>");
        EXPECT_EQ(SDKParams::NextInstanceNumber(), before);
    }
    SDKParams nulls;
    nulls.FromJson(R"({"a":null,"n":7})");
    // Null and a missing key both read as the empty string, so the text getter cannot tell them
    // apart; the entry count can.
    EXPECT_EQ(nulls.GetString("a"), "");
    EXPECT_EQ(nulls.GetString("n"), "7");
    EXPECT_EQ(nulls.GetString("missing"), "");
}

TEST_F(SdkTest, KeyTableHasItsFortySixNamesInOrder) {
    // The positions are part of what is checked: a name inserted near the front would shift the
    // entries at index 6 and 26.
    const auto& all = SDKParamKeys::All();
    EXPECT_EQ(all.front(), "app_name");
    EXPECT_EQ(all[6], "session_id");
    EXPECT_EQ(all[26], "orgin_price");
    EXPECT_EQ(all.back(), "result_code");
    EXPECT_EQ(SDKResultCode::All.size(), 15u);
}

TEST_F(SdkTest, FirstDocumentSentCarriesNumberOne) {
    SDKManager::GetInstance().ReportRoleData(SDKReportType::RoleLogin, "");
    // The exact number 1 depends on the counter being at its start when the test begins, and on no
    // bag having been built earlier in the test.
    auto sent = Json::parse(*platform->Last("SubmitGameData"));
    EXPECT_EQ(sent["data_ins_key"], "1");
}

TEST_F(SdkTest, LoginBeforeInitWaitsForInitAndRunsTheSuccessCallbackOnce) {
    int successes = 0, failures = 0;
    SDKManager& sdk = SDKManager::GetInstance();
    sdk.SetLoginFailCallback([&] { ++failures; });
    sdk.Login([&] { ++successes; });
    // This second call brings no callback and must not discard the first one's, which is still
    // expected to run once below.
    sdk.Login();
    // Both calls ask for initialization, as it has not succeeded yet, and neither reaches the
    // platform's login.
    EXPECT_EQ(platform->Count("InitSDK"), 2);
    EXPECT_EQ(platform->Count("Login"), 0);
    EXPECT_TRUE(logs.Contains("Login--->True,False"));
    Event("NotifyInitFinish", R"({"result_code":100})");
    EXPECT_TRUE(SDKManager::isInitSuccess);
    // The two waiting calls collapse into a single platform login. The repeated init event below
    // finds nothing waiting and sends no other.
    EXPECT_EQ(platform->Count("Login"), 1);
    Event("NotifyInitFinish", R"({"result_code":100})");
    EXPECT_EQ(platform->Count("Login"), 1);
    Event("NotifyLogin", R"({"result_code":100,"user_id":"u1","session_id":"s1"})");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    // The id and token come from the event's user_id and session_id. The other two members are not
    // in the event, so they have to come from elsewhere than the login answer.
    EXPECT_EQ(SDKManager::sdkLoginToken, R"({"id":"u1","token":"s1","data":"chan","version":"v9"})");
    // A failed login runs the stored failure callback once.
    Event("NotifyLogin", R"({"result_code":201})");
    EXPECT_EQ(failures, 1);
    Event("NotifyLogin", R"({"result_code":201})");
    EXPECT_EQ(failures, 1);
}

TEST_F(SdkTest, EventLinesLeaveOutTheAccountCredentials) {
    // Creates the receiver object; without it there would be nothing to take the injected event.
    SDKManager::GetInstance();
    Event("NotifyLogin",
          R"({"result_code":100,"user_id":"secret-user","session_id":"secret-session","x":1})");
    // The two credentials are cut out, while result_code and the unknown member x stay in the
    // line.
    EXPECT_TRUE(logs.Contains("OnVeskSDKEvent--->eventType:LogineventStr:{\"result_code\":100,\"x\":1}"));
    // The closing brace is left out on purpose. Text that does not parse cannot have single
    // members removed, so this checks that the raw text is not logged instead.
    Event("NotifyRelogin", R"({"user_id":"secret-user","session_id":"secret-session")");
    for (const auto& e : logs.Entries()) {
        EXPECT_EQ(e.text.find("secret-user"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("secret-session"), std::string::npos) << e.text;
    }
    // A login event without a user id gives an empty id.
    Event("NotifyLogin", R"({"result_code":100})");
    EXPECT_EQ(Json::parse(*SDKManager::sdkLoginToken)["id"], "");
}

TEST_F(SdkTest, UnusableEventsAreDroppedAfterTheirLogLine) {
    SDKManager::GetInstance();
    // In turn: no code, not an object, a code that is no number, and no JSON at all. None of them
    // may mark the review as checked.
    for (const char* text : {"{}", "[]", R"({"result_code":"x"})", "not json"}) {
        Event("NotifyCheckReview", text);
        EXPECT_FALSE(SDKReviewState::isReviewChecked) << text;
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Info) >= 4, true);
    // Nested 100,000 deep: the log line's copy of the event overflowed the stack.
    Event("NotifyCheckReview", R"({"result_code":100,"x":)" + NestedArrays(100000) + "}");
    // The result code in this event is a valid 100, so the depth of the nesting is what gets it
    // dropped.
    EXPECT_FALSE(SDKReviewState::isReviewChecked);
    Event("NotifyCheckReview", R"({"result_code":"100"})");
    // A code given as the text "100" counts like the number, unlike the "x" rejected above.
    EXPECT_TRUE(SDKReviewState::isReviewChecked);
    EXPECT_TRUE(SDKReviewState::isReview);
}

TEST_F(SdkTest, LogoutAndReloginReactions) {
    SDKManager& sdk = SDKManager::GetInstance();
    // An account logout is reported for the next frame's game logout.
    sdk.LogoutAccount();
    EXPECT_EQ(platform->Count("Logout"), 1);
    Event("NotifyLogout", R"({"result_code":100})");
    EXPECT_TRUE(SDKManager::hasReceiveLogout);
    EXPECT_FALSE(SDKManager::hasResetLogin);
    // A logout for the update check resets at once.
    sdk.LogoutForUpdate();
    // The event is identical to the first one; what differs is the flag raised by the logout for
    // an update. That flag is used up here, so a later logout counts as an ordinary one again.
    Event("NotifyLogout", R"({"result_code":100})");
    // This was still true from the first half of the test, so the update path must clear it as
    // well as leave it unset.
    EXPECT_FALSE(SDKManager::hasReceiveLogout);
    EXPECT_TRUE(SDKManager::hasResetLogin);
    EXPECT_FALSE(SDKManager::isLogoutForUpdate);
    // A failed relogin still replaces the token.
    Event("NotifyRelogin", R"({"result_code":101,"user_id":"r","session_id":"t"})");
    // Receiving a relogin and succeeding in it are separate flags: code 101 sets the first and
    // leaves the second false.
    EXPECT_TRUE(SDKManager::hasReceiveRelogin);
    EXPECT_FALSE(SDKManager::isReloginSuccess);
    EXPECT_EQ(Json::parse(*SDKManager::sdkLoginToken)["token"], "t");
    // VIP and exit events change nothing.
    Event("NotifyVipInfo", R"({"result_code":100})");
    Event("NotifyExitGame", R"({"result_code":100})");
    EXPECT_TRUE(SDKManager::hasReceiveRelogin);
    EXPECT_EQ(sdk.GetSDKChannel(), 0);
    EXPECT_EQ(sdk.GetPlatform(), 360000);
    EXPECT_EQ(sdk.GetBaseChannel(), 0);
    EXPECT_EQ(SDKAndroidBridge::GetInstance().GetChannelId(), 0);
}

TEST_F(SdkTest, ReceiverObjectExistsFromFirstUse) {
    // Holds because the setup resets the manager but does not ask for its instance.
    EXPECT_FALSE(SDKManager::receiverObject);
    SDKManager::GetInstance();
    ASSERT_TRUE(SDKManager::receiverObject);
    EXPECT_EQ(SDKManager::receiverObject->GetName(), "sdk_receiver");
}

TEST_F(SdkTest, LevelUpIsReportedOnlyForARiseFromLevelOneOrMore) {
    SDKManager& sdk = SDKManager::GetInstance();
    // The account has to be stored before any report, since the documents below take user_id and
    // session_id from it.
    sdk.SetAccountInfo("uid", "uname", "sid");
    sdk.OnRoleCreate(77, "Hero", 1000);
    // A new role is reported at level "1" with its given creation time. Its level-up time is sent
    // as empty text and is not left out, as the key list below requires.
    auto created = Json::parse(*platform->Last("SubmitGameData"));
    EXPECT_EQ(created["data_type"], "2");
    EXPECT_EQ(created["role_level"], "1");
    EXPECT_EQ(created["role_levelup_time"], "");
    EXPECT_EQ(created["role_create_time"], "1000");
    EXPECT_EQ(Keys(platform->Last("SubmitGameData").value()),
              (std::vector<std::string>{"data_ins_key", "data_type", "user_id", "user_name", "session_id",
                                        "server_id", "server_name", "role_id", "role_name", "role_level",
                                        "role_levelup_time", "role_create_time", "role_power", "vip_level",
                                        "party_name", "saved_balance"}));
    struct Case {
        // The level after the change; the level before it is this minus the delta. A report needs
        // key 5, a positive delta and a previous level of at least 1: 6 - 3 = 3 is reported, while
        // 1 - 1 = 0 is not.
        int64_t levelAfter;
        uint32_t key;
        int64_t delta;
        bool reported;
    };
    const std::vector<Case> cases = {
        {4, 5, 1, true},    // 3 -> 4
        {1, 5, 1, false},   // 0 -> 1
        {2, 5, -1, false},  // falling
        {9, 6, 1, false},   // another attribute
        {6, 5, 3, true},    // 3 -> 6
    };
    for (const Case& c : cases) {
        // The role creation has already sent a document, so each case compares the difference and
        // not the total.
        const int before = platform->Count("SubmitGameData");
        // The attribute is raised before the change is announced, because the handler is told the
        // delta and reads the new level from the player.
        player->attributes[5] = c.levelAfter;
        sdk.OnPlayerValueChange(c.key, c.delta, 0);
        EXPECT_EQ(platform->Count("SubmitGameData") - before, c.reported ? 1 : 0) << c.levelAfter;
        if (c.reported) {
            auto sent = Json::parse(*platform->Last("SubmitGameData"));
            EXPECT_EQ(sent["data_type"], "3");
            EXPECT_EQ(sent["role_level"], std::to_string(c.levelAfter));
            EXPECT_EQ(sent["role_create_time"], "1000");
        }
    }
    // Entering the game keeps the creation time and sends no level-up time.
    sdk.OnRoleLogin();
    auto login = Json::parse(*platform->Last("SubmitGameData"));
    // The type is "1" here, against "2" for creation and "3" for a level-up, while the account and
    // the creation time carry over from the earlier calls.
    EXPECT_EQ(login["data_type"], "1");
    EXPECT_EQ(login["role_create_time"], "1000");
    EXPECT_EQ(login["role_levelup_time"], "");
    EXPECT_EQ(login["user_id"], "uid");
    EXPECT_EQ(login["session_id"], "sid");
}

TEST_F(SdkTest, ReportDataTypesByKind) {
    // The kind is not the type that is sent: kind 0 becomes "2" and kind 2 becomes "3". The kinds
    // 10 and -1 get "1", the same as kinds 1 and 6.
    const std::vector<std::pair<int32_t, std::string>> table = {{0, "2"}, {1, "1"}, {2, "3"},  {3, "4"},
                                                                {4, "6"}, {5, "7"}, {6, "1"},  {7, "10"},
                                                                {8, "8"}, {9, "9"}, {10, "1"}, {-1, "1"}};
    for (const auto& [kind, type] : table)
        EXPECT_EQ(SDKManager::ReportDataType(kind), type) << kind;
}

TEST_F(SdkTest, PurchaseDocuments) {
    SDKManager& sdk = SDKManager::GetInstance();
    // Members without the enclosing braces, so that each case can put its own pay_type and type in
    // front.
    const std::string base = R"("item_local_id":"L1","id":"P1","amount":"6.50","desc":"gems","ratio":"10",)"
                             R"("count":"60","name":"Gems","cp_order":"B9")";
    struct Case {
        std::string request;
        std::vector<std::string> keys;
        std::map<std::string, std::string> values;
    };
    // Pay types 3 and 4 send just these nine members. Pay type 1 sends the same nine followed by
    // twelve item members, in exactly this order.
    const std::vector<std::string> shortKeys = {"data_ins_key", "pay_type",   "server_id",
                                                "server_name",  "user_id",    "role_id",
                                                "role_name",    "role_level", "saved_balance"};
    std::vector<std::string> fullKeys = shortKeys;
    for (const char* k : {"item_id", "item_local_id", "real_price", "item_desc", "ratio", "item_count",
                          "coin_num", "item_name", "vip_level", "bill_number", "cp_callback_url", "gift_id"})
        fullKeys.push_back(k);
    // With type "1" the count of 60 goes into item_count and in front of the name, giving
    // "60Gems". With "0" or the unreadable "x" one item is sent. The price "6.50" goes out as
    // "6.5", so it is read as a number and written anew.
    const std::vector<Case> cases = {
        {R"({"pay_type":"3"})", shortKeys, {{"server_id", "12"}, {"server_name", "Zone12"}, {"user_id", ""}}},
        {R"({"pay_type":"4"})", shortKeys, {}},
        {R"({"pay_type":"1","type":"1",)" + base + "}",
         fullKeys,
         {{"item_count", "60"},
          {"coin_num", "60"},
          {"item_name", "60Gems"},
          {"real_price", "6.5"},
          {"item_id", "P1"},
          {"bill_number", "B9"},
          {"gift_id", ""}}},
        {R"({"pay_type":"1","type":"0",)" + base + "}",
         fullKeys,
         {{"item_count", "1"}, {"coin_num", "60"}, {"item_name", "Gems"}}},
        {R"({"pay_type":"1","type":"x",)" + base + "}", fullKeys, {{"item_count", "1"}}},
    };
    for (const Case& c : cases) {
        const int before = platform->Count("PayItem");
        sdk.Pay(c.request, nullptr);
        // Asserted and not just expected, because the next line dereferences the last document,
        // which would be empty or left from an earlier case.
        ASSERT_EQ(platform->Count("PayItem"), before + 1) << c.request;
        const std::string sent = *platform->Last("PayItem");
        EXPECT_EQ(Keys(sent), c.keys) << c.request;
        auto doc = Json::parse(sent);
        // Just the values named by the case are compared; the key list above has already covered
        // the presence and order of every member.
        for (const auto& [k, v] : c.values)
            EXPECT_EQ(doc[k], v) << c.request << " " << k;
    }
}

TEST_F(SdkTest, PurchaseFailures) {
    SDKManager& sdk = SDKManager::GetInstance();
    auto callback = std::make_shared<RecordingFunction>();
    // Missing members are the calling script's error; nothing is sent; the callback stays.
    EXPECT_THROW(sdk.Pay("not json", callback), engine::Error);
    EXPECT_THROW(sdk.Pay(R"({"pay_type":"1"})", callback), engine::Error);
    // The callback is stored before the request is read, so it is in place even though both calls
    // threw.
    EXPECT_EQ(SDKManager::payCallback, callback);
    // JSON null sends nothing and raises nothing.
    sdk.Pay("null", callback);
    // A bad price is logged and dropped.
    sdk.Pay(R"({"pay_type":"1","item_local_id":"L","id":"P","amount":"abc"})", callback);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "商品价格获取失败，无法支付："));
    // Covers all the attempts above together: the two that threw, the null request and the one
    // with the unreadable price.
    EXPECT_EQ(platform->Count("PayItem"), 0);
    // The result event calls back with 0, 2 or 1, and keeps the callback.
    for (const char* code : {"100", "502", "201"})
        Event("NotifyPayResult", std::string(R"({"result_code":)") + code + "}");
    // Code 100 gives 0, 502 gives 2 and 201 gives 1. Three results in one list also show that the
    // callback survives each event.
    EXPECT_EQ(callback->results, (std::vector<double>{0, 2, 1}));
}

TEST_F(SdkTest, DebugPriceCountsOnlyInADebugBuild) {
    SDKManager& sdk = SDKManager::GetInstance();
    // Changes the shared config instance; the fixture clears it before and after each test, so the
    // debug price stays within this one.
    auto debug = DebugConfig::Instance();
    debug->pay_debug_flag = true;
    debug->pay_debug_flag_value = "0.01";
    const std::string request = R"({"pay_type":"1","type":"0","item_local_id":"L","id":"P","amount":"648",)"
                                R"("desc":"d","ratio":"1","count":"1","name":"N","cp_order":"B"})";
    // The config keeps its debug price switched on throughout. This flag alone decides between
    // sending 0.01 and the requested 648.
    SDKManager::honourDebugPrice = true;
    sdk.Pay(request, nullptr);
    EXPECT_EQ(Json::parse(*platform->Last("PayItem"))["real_price"], "0.01");
    SDKManager::honourDebugPrice = false;
    sdk.Pay(request, nullptr);
    EXPECT_EQ(Json::parse(*platform->Last("PayItem"))["real_price"], "648");
#ifdef NDEBUG
    // Checks the value saved before the assignments above, so it tells what this kind of build
    // starts with: false when NDEBUG is defined, true otherwise.
    EXPECT_FALSE(kBuildDefault);
#else
    EXPECT_TRUE(kBuildDefault);
#endif
}

TEST_F(SdkTest, DesktopStandInAnswersInitAndLoginWithSuccess) {
    // Replaces the recording platform with one that answers by itself, so no event is injected in
    // this test.
    SDKAndroidBridge::GetInstance().SetPlatform(std::make_shared<DesktopSDKPlatform>());
    bool loggedIn = false;
    SDKManager::GetInstance().Login([&] { loggedIn = true; });
    // The first frame brings the init answer, which lets the waiting login go out. The login
    // answer is then checked after a second frame.
    rt.Frame();
    EXPECT_TRUE(SDKManager::isInitSuccess);
    rt.Frame();
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(SDKManager::sdkLoginToken.has_value());
}

}  // namespace
