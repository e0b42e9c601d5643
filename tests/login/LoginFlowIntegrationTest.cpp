#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "config/json/Client.h"
#include "login/LoginFixture.h"
#include "login/LoginTestHandlers.h"
#include "login/LoginWaitSteps.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "support/GameServerProcess.h"

namespace {

template <class M, class F>
std::unique_ptr<MsgHandlerBase> On(uint16_t id, F f) {
    return LoginReplyHandlers::Make<M>(id, [f](LoginManager&, const M& m) { f(m); });
}

// The whole login against the local game server: account login, game login with a dead first
// address, the queue, the role list and entering, a server drop with the re-verification and the
// resend of kept messages, and the logout back to the update check.
class LoginFlowTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        engine::Log::BindMainThread();
        ASSERT_TRUE(server.Start({"--queue", "2"}));
        const std::string url = "127.0.0.1:" + std::to_string(server.Port());
        Client::LoginUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{url});
        // Port 1 on the loopback refuses at once: the failover goes on to the live server.
        Client::GameUrls =
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"127.0.0.1:1", url});
        Client::Zone = 1;
        manager = engine::SceneObject::Create("LoginManager")->Add<LoginManager>();
        LiveFrame();
        handlers.push_back(On<MsgListRoleRep>(MsgId::ListRoleRep, [this](const MsgListRoleRep& rep) {
            ASSERT_GT(rep.roles_size(), 0);
            MsgEnterGameReq enter;
            enter.set_id(rep.roles(0).id());
            Net::Instance().Send(MsgId::EnterGameReq, enter, false);
        }));
        handlers.push_back(On<MsgEnterGameRep>(
            MsgId::EnterGameRep, [this](const MsgEnterGameRep& rep) { entered = rep.errorcode() == 0; }));
        handlers.push_back(On<MsgPlayerInfoSync>(
            MsgId::PlayerInfoSync, [this](const MsgPlayerInfoSync& info) { playerId = info.id(); }));
        handlers.push_back(On<MsgScriptRpc>(MsgId::ScriptRpc, [this](const MsgScriptRpc&) { ++echoes; }));
    }
    void TearDown() override {
        Client::LoginUrls.reset();
        Client::GameUrls.reset();
        Client::Zone = 0;
        LoginFixture::TearDown();
    }

    GameServerProcess server;
    LoginReplyHandlers replies;
    std::vector<std::unique_ptr<MsgHandlerBase>> handlers;
    LoginManager* manager = nullptr;
    bool entered = false;
    uint64_t playerId = 0;
    int echoes = 0;
};

TEST_F(LoginFlowTest, FromTheAccountToARoleInTheGameAndBack) {
    manager->Account = "alice";
    manager->Password = "alice-pw";
    manager->AccountLogin();
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    EXPECT_EQ(manager->Accid(), 10001u);
    EXPECT_EQ(LoginRecord::LastUserACCID(), "10001");
    EXPECT_FALSE(Net::Instance().Connected());  // the login server connection is closed

    manager->GameLogin();
    ASSERT_TRUE(PumpUntil(
        [&] { return manager->EnterGameStep() != nullptr && manager->AutoReloginStep() != nullptr; }));
    EXPECT_TRUE(logs.Contains("游戏服务器验证成功"));
    // Two queue positions, asked for every two seconds, then the role list and the role.
    ASSERT_TRUE(PumpUntil([&] { return entered && playerId != 0; }));
    EXPECT_TRUE(logs.Contains("游戏排队开始"));
    EXPECT_TRUE(logs.Contains("游戏排队结束"));
    EXPECT_EQ(ListRoles(), 1);
    EXPECT_EQ(playerId, 2000101u);

    // The server drops every session; a message kept meanwhile goes out again after the re-login.
    server.Signal(SIGUSR1);
    ASSERT_TRUE(server.WaitLine("killed"));
    ASSERT_TRUE(PumpUntil([&] { return HasLine("重登开始"); }));
    MsgScriptRpc rpc;
    rpc.set_data("kept");
    Net::Instance().Send(MsgId::ScriptRpc, rpc, true);
    ASSERT_TRUE(PumpUntil([&] { return HasLine("重登结束"); }));
    EXPECT_TRUE(logs.Contains("游戏服务器重新验证成功"));

    EXPECT_FALSE(logs.Contains("游戏重传失败"));
    ASSERT_TRUE(PumpUntil([&] { return echoes >= 1 && Net::Instance().PendingPackets().empty(); }));
    EXPECT_NE(manager->AutoReloginStep(), nullptr);

    // Logout: back to the update check with the connection closed and the watches gone.
    manager->Logout();
    EXPECT_EQ(manager->AutoReloginStep(), nullptr);
    EXPECT_EQ(manager->EnterGameStep(), nullptr);
    EXPECT_FALSE(Net::Instance().Connected());
    EXPECT_EQ(Releases(), 1);
    EXPECT_EQ(sdk->Count("Logout"), 0);
}

}  // namespace
