/*
 * Sends encoded server messages through the dispatcher and checks which receivers are called and
 * in what order, along with the log lines, SDK state and message boxes that follow. The fixture
 * starts the message module against recording receivers. A test builds a protobuf message, the
 * fixture serializes it and dispatches it by number, and the recorded calls are compared as a
 * list, so an extra or reordered call fails too. Calls are emptied on each delivery, while logs
 * and boxes pile up until a test clears them. Much of the state touched is static, so it is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/json/Client.h"
#include "engine/base/Log.h"
#include "net/MsgDispatcher.h"
#include "net/ProtoCodec.h"
#include "net/ServerClock.h"
#include "net/protocol/MessageIds.h"
#include "net/protocol/MessageManager.h"
#include "net/sdk/SDKManager.h"
#include "support/ProtocolReceivers.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

namespace {

using Calls = std::vector<std::string>;

std::vector<uint8_t> Encode(const google::protobuf::Message& m) {
    return ProtoCodec::Serialize(m).value();
}

// The handlers as the module starts them, with every receiver recorded.
class Handlers : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::ResetShellState();
        // The receivers come first because the script recorder registers against them, and the
        // module starts last, when both are in place for its handlers.
        receivers = ProtocolReceivers::Install();
        lua = RecordingLua::Register(*receivers);
        MessageManager::GetInstance()->OnStart();
    }
    void TearDown() override {
        MessageManager::ResetForTesting();
        ProtocolReceivers::Uninstall();
        rt.DestroyAllRoots();
        testing_support::ResetShellState();
        // The zone is a static that one of the tests sets to 12; putting it back keeps that value
        // out of later tests.
        Client::Zone = 0;
    }
    Calls Deliver(uint16_t id, const google::protobuf::Message& m) { return DeliverBytes(id, Encode(m)); }
    Calls DeliverBytes(uint16_t id, const std::vector<uint8_t>& body) {
        // Emptying the list first means the result holds this one message's calls. The list is
        // returned by value, so a test may clear the recorder afterwards without changing what it
        // got.
        receivers->calls.clear();
        MsgDispatcher::Dispatch(id, body);
        return receivers->calls;
    }

    testing_support::TestRuntime rt;
    engine::LogCapture logs;
    std::shared_ptr<ProtocolReceivers> receivers;
    RecordingLua* lua = nullptr;
};

}  // namespace

TEST_F(Handlers, LoginVerifyRepliesByResult) {
    struct Case {
        MsgLoginVerifyRep::Result result;
        const char* line;
        // The calls are listed in the order expected: the login step is answered with false before
        // any error code is written. The failures without a known cause answer the step but write
        // no code.
        Calls calls;
    };
    const Case cases[] = {
        {MsgLoginVerifyRep::InvalidParameters,
         "登陆失败，参数错误",
         {"OnLoginVerifyRep false none", "errorcode_verify 1"}},
        {MsgLoginVerifyRep::WrongPassword,
         "登陆失败，密码错误",
         {"OnLoginVerifyRep false none", "errorcode_verify 2"}},
        // The over-limit result 5 writes the code 6.
        {MsgLoginVerifyRep::QuantityLimit,
         "登陆失败，数量限制",
         {"OnLoginVerifyRep false none", "errorcode_verify 6"}},
        {MsgLoginVerifyRep::Failure3, "登陆失败，未知错误", {"OnLoginVerifyRep false none"}},
        {MsgLoginVerifyRep::Failure4, "登陆失败，未知错误", {"OnLoginVerifyRep false none"}},
        {MsgLoginVerifyRep::Failure6, "登陆失败，未知错误", {"OnLoginVerifyRep false none"}},
    };
    for (const Case& c : cases) {
        // Several cases expect the same unknown-error line, so without this a line left by an
        // earlier case would satisfy a later one.
        logs.Clear();
        MsgLoginVerifyRep rep;
        rep.set_result(c.result);
        EXPECT_EQ(Deliver(MsgId::LoginVerifyRep, rep), c.calls) << c.result;
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, c.line)) << c.result;
    }
}

TEST_F(Handlers, ASuccessfulLoginStoresTheAccountThenAnswersTheStepThenTellsTheSdk) {
    // No result is set here, and the reply is still handled as a success: success is what an unset
    // result reads as.
    MsgLoginVerifyRep rep;
    rep.mutable_ticket()->set_accid(10001);
    rep.mutable_ticket()->set_expiretime(99);
    rep.set_userid("u1");
    rep.set_username("Alice");
    rep.set_sessionid("s9");
    EXPECT_EQ(Deliver(MsgId::LoginVerifyRep, rep),
              (Calls{"SetAccountId 10001", "OnLoginVerifyRep true ticket"}));
    // The recorded ticket is still readable after the dispatch has returned, and it carries the
    // field that the call text leaves out.
    EXPECT_EQ(receivers->ticket->expiretime(), 99u);
    // The SDK bridge was told the account after the step was answered.
    ASSERT_TRUE(SDKManager::accountInfo.has_value());
    EXPECT_EQ(SDKManager::accountInfo->userId, "u1");
    EXPECT_EQ(SDKManager::accountInfo->userName, "Alice");
    EXPECT_EQ(SDKManager::accountInfo->sessionId, "s9");
    EXPECT_TRUE(logs.Contains("登陆成功，accid = 10001, expiretime = 99"));

    // Without its ticket a success has nothing to hand on: dropped with a line.
    logs.Clear();
    // The empty reply also reads as a success, so the missing ticket is what stops it. The step
    // gets no answer at all, not even false.
    EXPECT_EQ(Deliver(MsgId::LoginVerifyRep, MsgLoginVerifyRep()), Calls{});
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "without its account ticket"));
}

TEST_F(Handlers, GameVerifyRepliesByResult) {
    // The reply carries no zone. The 12 in the expected "AddRecord 12" comes from this static, so
    // it has to be set before the delivery.
    Client::Zone = 12;
    struct Case {
        MsgGameVerifyRep::Result result;
        const char* line;
        Calls calls;
    };
    const Case cases[] = {
        {MsgGameVerifyRep::Success, nullptr, {"OnGameVerifyRep true", "AddRecord 12"}},
        {MsgGameVerifyRep::InvalidParameters,
         "登陆失败，参数错误",
         {"OnGameVerifyRep false", "errorcode_verify 5"}},
        {MsgGameVerifyRep::VerifyFailed,
         "登陆失败，验证错误",
         {"OnGameVerifyRep false", "errorcode_verify 5"}},
        // An overloaded server sends the step on to the next one.
        {MsgGameVerifyRep::OverLoad, "登陆失败，超过负载", {"OnGameVerifyRep false", "errorcode_verify 6"}},
        {MsgGameVerifyRep::UnknownError,
         "登陆失败，未知错误",
         {"OnGameVerifyRep false", "errorcode_verify 5"}},
    };
    for (const Case& c : cases) {
        logs.Clear();
        MsgGameVerifyRep rep;
        rep.set_result(c.result);
        EXPECT_EQ(Deliver(MsgId::GameVerifyRep, rep), c.calls) << c.result;
        // The success case has a null line, meaning that no log text is checked for it; its calls
        // are still compared.
        if (c.line) {
            EXPECT_TRUE(logs.Contains(c.line)) << c.result;
        }
    }
}

TEST_F(Handlers, RoleRepliesReachTheRoleControllerOnlyOnSuccess) {
    MsgListRoleRep list;
    list.add_roles()->set_id(7);
    list.add_roles()->set_id(8);
    EXPECT_EQ(Deliver(MsgId::ListRoleRep, list), Calls{"OnListRoleResponse 2"});
    EXPECT_EQ(receivers->roleList->roles(0).id(), 7u);
    EXPECT_TRUE(logs.Contains("列举角色成功"));
    // The two roles stay in the message while its result changes. The empty call list therefore
    // shows that the result decides, and not the number of roles.
    list.set_result(MsgListRoleRep::InvalidParameters);
    EXPECT_EQ(Deliver(MsgId::ListRoleRep, list), Calls{});
    EXPECT_TRUE(logs.Contains("列举角色失败，参数错误"));
    list.set_result(MsgListRoleRep::UnknownError);
    EXPECT_EQ(Deliver(MsgId::ListRoleRep, list), Calls{});
    EXPECT_TRUE(logs.Contains("列举角色失败，未知错误"));

    MsgRemoveRoleRep removed;
    removed.set_id(8);
    EXPECT_EQ(Deliver(MsgId::RemoveRoleRep, removed), Calls{"OnRemoveRoleResponse 8"});
    EXPECT_TRUE(logs.Contains("删除角色成功"));
    // The id 8 is still set, so a handler that ignored the result would record another
    // "OnRemoveRoleResponse 8" and fail here.
    removed.set_result(MsgRemoveRoleRep::InvalidParameters);
    EXPECT_EQ(Deliver(MsgId::RemoveRoleRep, removed), Calls{});
    EXPECT_TRUE(logs.Contains("删除角色失败，参数错误"));
    removed.set_result(MsgRemoveRoleRep::UnknownError);
    EXPECT_EQ(Deliver(MsgId::RemoveRoleRep, removed), Calls{});
    EXPECT_TRUE(logs.Contains("删除角色失败，未知错误"));
}

TEST_F(Handlers, CreatedRolesAreEnteredAndFailuresShowTheirHintBox) {
    MsgCreateRoleRep created;
    created.set_id(5);
    created.set_name("Rin");
    created.set_createtime(1234);
    EXPECT_EQ(Deliver(MsgId::CreateRoleRep, created), (Calls{"OnCreateRoleResponse 5"}));
    EXPECT_TRUE(logs.Contains("创建角色成功"));
    ASSERT_TRUE(SDKManager::roleInfo.has_value());
    EXPECT_EQ(SDKManager::roleInfo->roleId, 5u);
    EXPECT_EQ(SDKManager::roleInfo->roleName, "Rin");
    // The SDK takes the creation time as text, so the number 1234 from the message arrives as
    // "1234".
    EXPECT_EQ(SDKManager::roleInfo->roleCT, "1234");

    struct Case {
        MsgCreateRoleRep::Result result;
        const char* hint;
        const char* line;
    };
    for (const Case& c : {Case{MsgCreateRoleRep::InvalidParameters, "hint 42", "创建角色失败，参数错误"},
                          Case{MsgCreateRoleRep::UnknownError, "hint 43", "创建角色失败，未知错误"}}) {
        // With the boxes emptied, index 0 is the box of this case; at() throws if the handler
        // opened none.
        receivers->boxes.clear();
        created.set_result(c.result);
        // The box is requested before the UI is hidden. A failed game entry does these two in the
        // opposite order, so the sequences are not interchangeable.
        EXPECT_EQ(Deliver(MsgId::CreateRoleRep, created), (Calls{std::string("Box ") + c.hint, "HideUI 0"}));
        EXPECT_TRUE(logs.Contains(c.line));
        const shell::MessageBoxRequest& box = receivers->boxes.at(0);
        EXPECT_TRUE(box.title.empty());
        EXPECT_FALSE(box.showCancel);
        EXPECT_TRUE(box.suppressDuplicate && box.keepDisplaced);
        // Clears the calls made by the delivery, so that the next comparison sees just what
        // pressing OK does.
        receivers->calls.clear();
        box.onOk();
        EXPECT_EQ(receivers->calls, Calls{"CloseAndShowNext"});
    }
}

TEST_F(Handlers, EnteringTheGameRunsTheScriptsEnterBeforeThePlayersLogin) {
    // The order matters: the module is released, then the script's enter function runs, and the
    // login is notified last.
    EXPECT_EQ(Deliver(MsgId::EnterGameRep, MsgEnterGameRep()),
              (Calls{"ReleaseModule", "Call EnterGame.Enter", "NotifyLogin"}));
    EXPECT_TRUE(logs.Contains("OnRoleLogin-->"));
    // The last recorded script call must carry exactly one argument, a bool that is true. The size
    // is asserted first because the next line reads element 0.
    ASSERT_EQ(lua->args.back().size(), 1u);
    EXPECT_EQ(std::get<bool>(lua->args.back()[0]), true);
    EXPECT_TRUE(logs.Contains("进入游戏成功"));

    for (auto [code, line] : {std::pair{MsgEnterGameRep::InvalidParameters, "进入游戏失败，参数错误"},
                              std::pair{MsgEnterGameRep::UnknownError, "进入游戏失败，未知错误"}}) {
        receivers->boxes.clear();
        MsgEnterGameRep rep;
        // This reply reports failure through its error code field and not through a result field
        // as the replies above do.
        rep.set_errorcode(code);
        EXPECT_EQ(Deliver(MsgId::EnterGameRep, rep), (Calls{"HideUI 0", "Box hint 38"}));
        EXPECT_TRUE(logs.Contains(line));
        receivers->calls.clear();
        // Raised beforehand so that finding it false afterwards proves the OK callback lowered it;
        // left alone, it might have been false all along.
        SDKManager::hasReceiveLogout = true;
        receivers->boxes.at(0).onOk();
        EXPECT_EQ(receivers->calls, (Calls{"CloseAndShowNext"}));
        EXPECT_FALSE(SDKManager::hasReceiveLogout) << "the account logout went to the SDK";
    }
}

TEST_F(Handlers, LogoutReasonsAreLoggedAndPassedOn) {
    const char* lines[] = {"退出游戏成功", "您已被踢出游戏，请重新登陆", "该账号已在其它地方登陆，请重新登陆",
                           "服务器关闭", "退出游戏，未知原因"};
    // The reason number is also the index into the text table, so the texts must stay in the order
    // of the enum: reason 3, for example, expects the fourth text.
    for (int reason = 0; reason <= 4; ++reason) {
        logs.Clear();
        MsgLogoutNotify notify;
        notify.set_reason(static_cast<MsgLogoutNotify::Reason>(reason));
        EXPECT_EQ(Deliver(MsgId::LogoutNotify, notify), Calls{"OnLogout " + std::to_string(reason)});
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, lines[reason]));
    }
}

TEST_F(Handlers, QueueTimeAndRoleSyncMessagesReachTheLoginFlowAndTheClock) {
    EXPECT_EQ(Deliver(MsgId::ReadyToEnterGame, MsgReadyToEnterGame()), Calls{"ReadyToEnterGame"});
    MsgQueueNotify queue;
    queue.set_position(17);
    EXPECT_EQ(Deliver(MsgId::QueueNotify, queue), Calls{"QueueToEnterGame 17"});

    MsgLoginRolesRep roles;
    roles.add_roles()->set_id(1);
    EXPECT_EQ(Deliver(MsgId::LoginRolesRep, roles), Calls{"OnLoginRolesRep true 1"});
    EXPECT_TRUE(logs.Contains("登录角色列表同步成功"));
    // The role added above is still in the message, yet a failure hands on "none" instead of the
    // list.
    roles.set_result(MsgLoginRolesRep::Failure2);
    EXPECT_EQ(Deliver(MsgId::LoginRolesRep, roles), Calls{"OnLoginRolesRep false none"});
    EXPECT_TRUE(logs.Contains("登录角色列表同步失败，未知错误"));

    MsgServerTimeNotify time;
    // The server's UTC time is put a minute ahead of the device and its local time a minute
    // behind. The opposite signs would expose swapped fields, and the tolerance of 1000 ms covers
    // the time that passes before the handler reads the clock.
    time.set_utcmillis(static_cast<int64_t>(ServerClock::DeviceUtcMs()) + 60'000);
    time.set_localmillis(static_cast<int64_t>(ServerClock::DeviceLocalMs()) - 60'000);
    Deliver(MsgId::ServerTimeNotify, time);
    EXPECT_NEAR(static_cast<double>(ServerClock::UtcOffsetMs()), 60'000, 1000);
    EXPECT_NEAR(static_cast<double>(ServerClock::LocalOffsetMs()), -60'000, 1000);
    // Syncing to the device's own times brings both offsets back to about zero, so the shifted
    // clock does not outlive this test.
    ServerClock::Sync(ServerClock::DeviceUtcMs(), ServerClock::DeviceLocalMs());
}

TEST_F(Handlers, ScriptMessagesCarryTheirBytesUnchanged) {
    MsgScriptRpc rpc;
    // The length 4 is given explicitly because the plain C-string constructor would stop at the
    // first zero byte and keep just "a".
    rpc.set_data(std::string("a\0b\0", 4));
    EXPECT_EQ(Deliver(MsgId::ScriptRpc, rpc), Calls{"DeliverScriptMessage " + std::string("a\0b\0", 4)});
    rpc.set_data("");
    EXPECT_EQ(Deliver(MsgId::ScriptRpc, rpc), Calls{"DeliverScriptMessage "})
        << "present but empty is a payload";
    // No payload at all: nothing for the scripts, a line in the log.
    EXPECT_EQ(Deliver(MsgId::ScriptRpc, MsgScriptRpc()), Calls{});
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "a script message without its data; dropped"));
}

TEST_F(Handlers, PlayerAndGuildDataGoToTheirRecordsWithTheirLogLines) {
    MsgPlayerInfoSync player;
    player.set_id(2000101);
    player.set_role(3);
    player.set_nickname("Alys");
    player.set_createtime(777);
    EXPECT_EQ(Deliver(MsgId::PlayerInfoSync, player), (Calls{"SetPlayerInfo 2000101"}));
    ASSERT_TRUE(SDKManager::roleInfo.has_value());
    EXPECT_EQ(SDKManager::roleInfo->roleCT, "777");
    EXPECT_TRUE(
        logs.Contains("【玩家】基础信息同步，角色ID = 2000101，职业 = 3, 昵称 = Alys，创建时间 = 777"));

    MsgGuildInfoSync guild;
    guild.set_id(42);
    guild.set_name("Harbour Lights");
    // The value set here is the one logged as the guild's level (等级), hence the 6 in the expected
    // line.
    guild.set_number5(6);
    EXPECT_EQ(Deliver(MsgId::GuildInfoSync, guild), Calls{"SetGuildInfo 42"});
    EXPECT_TRUE(logs.Contains("【公会】基础信息同步，公会ID = 42，等级 = 6, 昵称 = Harbour Lights"));

    MsgPlayerValueSync values;
    // Empty entries are enough, since the recorder notes how many arrive: two give
    // "ApplyPlayerValues 2". A list with no entries is still passed on, as "ApplyGuildValues 0"
    // shows below.
    values.add_values();
    values.add_values();
    EXPECT_EQ(Deliver(MsgId::PlayerValueSync, values), Calls{"ApplyPlayerValues 2"});
    MsgPlayerVarSync vars;
    vars.add_vars();
    EXPECT_EQ(Deliver(MsgId::PlayerVarSync, vars), Calls{"ApplyPlayerVars 1"});
    MsgGuildValueSync guildValues;
    EXPECT_EQ(Deliver(MsgId::GuildValueSync, guildValues), Calls{"ApplyGuildValues 0"});
    MsgGuildVarSync guildVars;
    guildVars.add_vars();
    EXPECT_EQ(Deliver(MsgId::GuildVarSync, guildVars), Calls{"ApplyGuildVars 1"});
}

TEST_F(Handlers, BodiesThatDoNotDecodeAndHeartbeatsChangeNothing) {
    const std::vector<uint8_t> garbage = {0x0a, 0x05, 0x01};  // a length past the end
    // These are the registered numbers of the next test except 1 and 20. Each must end without a
    // call when its body cannot be read.
    for (uint16_t id : {4, 6, 8, 10, 12, 14, 16, 19, 22, 24, 101, 102, 103, 104, 105, 106, 107})
        EXPECT_EQ(DeliverBytes(id, garbage), Calls{}) << id;
    // An undeclared result (7) fails the whole body.
    EXPECT_EQ(DeliverBytes(MsgId::LoginVerifyRep, {0x08, 0x07}), Calls{});
    EXPECT_TRUE(logs.Contains("Protobuf deserialize error"));
    // A heartbeat makes no receiver call whether its body is unreadable or empty.
    EXPECT_EQ(DeliverBytes(MsgId::Heartbeat, garbage), Calls{});
    EXPECT_EQ(DeliverBytes(MsgId::Heartbeat, {}), Calls{});
}

TEST_F(Handlers, TheModuleRegistersEveryNumberAndAStartAgainReplacesTheHandlers) {
    std::vector<MsgHandlerBase*> first;
    // The order of this list fixes the positions in the saved vector: index 1 is number 4, which
    // the comparison after the restart relies on.
    for (uint16_t id : {1, 4, 6, 8, 10, 12, 14, 16, 19, 20, 22, 24, 101, 102, 103, 104, 105, 106, 107}) {
        ASSERT_NE(MsgDispatcher::Find(id), nullptr) << id;
        first.push_back(MsgDispatcher::Find(id));
    }
    MessageManager::GetInstance()->OnStart();
    // The saved pointer is compared by address and not dereferenced, because the second start has
    // replaced the handler it pointed to.
    EXPECT_NE(MsgDispatcher::Find(4), first[1]);
    EXPECT_EQ(MessageManager::GetInstance(), MessageManager::GetInstance());
    EXPECT_EQ(Deliver(MsgId::ReadyToEnterGame, MsgReadyToEnterGame()), Calls{"ReadyToEnterGame"})
        << "the later handler answers, once";
}
