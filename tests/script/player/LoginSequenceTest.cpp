// The login from the account to the game against the local game server on loopback, with the
// real handlers filling the player's and guild's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/world/SceneObject.h"
#include "net/Net.h"
#include "net/protocol/MessageIds.h"
#include "net/sdk/SDKManager.h"
#include "script/player/LuaGuild.h"
#include "script/player/LuaPlayer.h"
#include "support/GameServerProcess.h"
#include "support/PlayerFixture.h"
#include "support/TestRuntime.h"

namespace {

class LoginSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::BindMainThread();
        net = engine::SceneObject::Create("Net")->Add<Net>();
        // Comes before the first connection, so that the handlers are in place when the server's
        // replies arrive.
        MessageManager::GetInstance()->OnStart();
        ASSERT_TRUE(server.Start({}));
    }
    // Frames of client time, paced for the live server.
    bool PumpUntil(const std::function<bool()>& done, int realMs = 10000) {
        // The limit is real time, while each LiveFrame moves client time by 0.01 seconds. A server
        // that never answers thus makes the test fail after ten seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.LiveFrame(0.01f);
        }
        return true;
    }
    // True means that the routine ended in time, not that it succeeded, so the first caller checks
    // Connected separately.
    bool Run(engine::Routine routine) {
        auto handle = net->StartRoutine(std::move(routine));
        return PumpUntil([&] { return !handle.Running(); });
    }
    bool Called(const std::string& call) const {
        for (const auto& c : records.receivers->calls)
            if (c == call) return true;
        return false;
    }
    // Gives the number of recorded calls when the call is absent, so an index below that size
    // proves it was made.
    size_t IndexOf(const std::string& call) const {
        const auto& calls = records.receivers->calls;
        return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }

    // Members are destroyed in reverse order: the server goes first, and the runtime outlives the
    // records and the log capture.
    testing_support::TestRuntime rt;
    engine::LogCapture logs;
    PlayerRecords records;
    Net* net = nullptr;
    GameServerProcess server;
};

}  // namespace

TEST_F(LoginSequence, FromTheAccountToThePlayersDataInItsRecords) {
    std::vector<std::string> login = {"127.0.0.1:" + std::to_string(server.Port())};
    ASSERT_TRUE(Run(net->Open(login)));
    ASSERT_TRUE(net->Connected());
    MsgLoginVerifyReq account;
    account.set_account("alice");
    account.set_password("alice-pw");
    net->Send(MsgId::LoginVerifyReq, account, false);
    ASSERT_TRUE(PumpUntil([&] { return Called("OnLoginVerifyRep true ticket"); }));
    PlayerSession& player = PlayerSession::Instance();
    EXPECT_EQ(player.AccountId, 10001u);
    ASSERT_TRUE(SDKManager::accountInfo.has_value());
    EXPECT_EQ(SDKManager::accountInfo->userId, "u10001");
    EXPECT_EQ(SDKManager::accountInfo->userName, "Alice");
    // The account and the game are verified on separate connections. The ticket from the first
    // reply is what links them, so it is copied into the second request.
    net->Close();

    ASSERT_TRUE(Run(net->Open("127.0.0.1", server.Port())));
    MsgGameVerifyReq verify;
    *verify.mutable_ticket() = *records.receivers->ticket;
    verify.set_firstlogin(true);
    verify.set_zone(1);
    net->Send(MsgId::GameVerifyReq, verify, false);
    ASSERT_TRUE(PumpUntil([&] { return Called("ReadyToEnterGame"); }));
    EXPECT_TRUE(Called("OnGameVerifyRep true"));

    RoleController::Instance()->ListRole();
    // ListRole sets off the rest by itself: the list arrives, the first role is entered and its
    // data follows. The checks below read the records without pumping again, so the awaited guild
    // variable has to arrive after the data they look at.
    ASSERT_TRUE(PumpUntil([&] { return GuildData::Instance().VarTable().GetVar(0, 1) == 1; }));
    // The first listed role was entered; its data arrived into the records.
    LuaPlayer& me = player.Proxy();
    EXPECT_EQ(me.Id(), 2000101u);
    EXPECT_EQ(me.Role(), 3u);
    EXPECT_EQ(me.NickName(), "Alys");
    EXPECT_EQ(me.AutoGraph(), "Tides turn.");
    EXPECT_EQ(me.GetValue(1), 1200);
    EXPECT_EQ(me.GetValue(7), -4);
    EXPECT_EQ(me.GetVar(1, 1), 7);
    EXPECT_EQ(me.GetVar(0, 12), 99);
    GuildData& guild = GuildData::Instance();
    EXPECT_EQ(guild.Id, 501u);
    EXPECT_EQ(guild.Name, "Harbour Lights");
    EXPECT_EQ(guild.Declaration, "We sail at dawn.");
    EXPECT_EQ(guild.JoinLvlLimit, 10);
    EXPECT_EQ(guild.ValueTable().GetValue(2), 4800);
    // The scripts' "Enter" ran before the player's "OnLogin"; the server sent its values silently.
    ASSERT_LT(IndexOf("Call EnterGame.Enter"), IndexOf("Call Player.OnLogin"));
    EXPECT_LT(IndexOf("Call Player.OnLogin"), records.receivers->calls.size());
    EXPECT_TRUE(records.CallsOf("Player.OnValueChange").empty());
    EXPECT_TRUE(logs.Contains("进入游戏成功"));
    EXPECT_TRUE(logs.Contains(
        "【玩家】基础信息同步，角色ID = 2000101，职业 = 3, 昵称 = Alys，创建时间 = 1700000000"));
    EXPECT_TRUE(net->PendingPackets().empty()) << "the kept requests were acknowledged";
}
