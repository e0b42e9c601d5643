// A game server that drops every session at its second message: the client in the queue loses the
// connection at its first poll, logs in again by itself, and loses it again with the resent poll.
// The client as its start-up wires it, against the local game server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "login/LiveLoginFixture.h"
#include "net/HeartbeatMonitor.h"

namespace {

class LoginResendLossTest : public LiveLoginFixture {
  protected:
    std::vector<std::string> ServerArgs() const override { return {"--queue", "1000", "--drop-after", "2"}; }
};

TEST_F(LoginResendLossTest, ALossWhileTheKeptRequestsGoOutAgainShowsTheFailureBox) {
    manager->Account = "alice";
    manager->Password = "alice-pw";
    manager->AccountLogin();
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    manager->GameLogin();
    ASSERT_TRUE(PumpUntil([&] { return HasLine("游戏服务器重新验证成功"); }));
    EXPECT_EQ(server.LogCount("alice re-verified"), 1);
    // The frame that heard the answer resent the kept polls, and the server drops the session at
    // the first of them. Let the client's connection see it before the next frame, so that the
    // loss is noticed while the resend still runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Net::Instance().Connection()->IsConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(Net::Instance().Connection()->IsConnected());

    for (int i = 0; i < 40; ++i)
        LiveFrame();
    EXPECT_EQ(server.LogCount("dropped at message 2"), 2);
    EXPECT_FALSE(Net::Instance().Connected());
    EXPECT_EQ(BoxText(), "hint 10") << "the player is offered to log in again";
    EXPECT_EQ(manager->LastError, LoginError::ConnectFailed);
    EXPECT_TRUE(HasLine("游戏重传失败"));
    EXPECT_EQ(Lines("重登开始"), 1);
    HeartbeatMonitor* heartbeat = Net::Instance().HeartBeat();
    EXPECT_TRUE(heartbeat == nullptr || heartbeat->Stopped()) << "no heartbeat on a lost connection";
    EXPECT_EQ(UI_Waiting_Panel_Manager::GetInstance()->NormalCount(), 0) << "no waiting dots behind the box";

    // The box's OK logs in again on a fresh session.
    ASSERT_NE(Box(), nullptr);
    Box()->Press(Box()->ok);
    ASSERT_TRUE(PumpUntil([&] { return server.LogCount("alice re-verified") == 2; }));
    EXPECT_EQ(Lines("重登开始"), 2);
}

}  // namespace
