// A reconnect that takes several connect attempts, with the enter-game queue polling the server
// every two seconds while the connection is down and while the re-verification waits for its
// answer: the client as its start-up wires it, the local game server stopped and started again on
// the same port, the client's time stepped frame by frame.
#include <gtest/gtest.h>

#include <csignal>

#include "login/LiveLoginFixture.h"
#include "login/LoginWaitSteps.h"

namespace {

class LoginReconnectTest : public LiveLoginFixture {
  protected:
    // A queue long enough that the client is still in it when the server goes down.
    std::vector<std::string> ServerArgs() const override { return {"--queue", "1000"}; }

    // Live frames until the client's clock has moved on by seconds.
    void PassClientTime(double seconds) {
        const double until = rt.realTime + seconds;
        while (rt.realTime < until)
            LiveFrame();
    }
};

TEST_F(LoginReconnectTest, AReconnectAfterSeveralAttemptsWhileQueuedReverifiesAndEnters) {
    manager->Account = "alice";
    manager->Password = "alice-pw";
    manager->AccountLogin();
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    manager->GameLogin();
    ASSERT_TRUE(PumpUntil([&] { return HasLine("游戏排队开始"); }));
    // One poll answered before the server goes.
    ASSERT_TRUE(PumpUntil([&] { return manager->EnterGameStep()->m_QueueNumber == 999; }));
    const int port = server.Port();

    server.Signal(SIGTERM);
    ASSERT_TRUE(server.WaitLine("stopped"));
    ASSERT_EQ(server.WaitExit(), 0);
    // Down for six seconds of the client's time: the first three attempts find nothing listening,
    // and the queue goes on asking meanwhile.
    PassClientTime(6.0);
    EXPECT_TRUE(HasLine("重登开始"));
    EXPECT_EQ(Lines("第3次尝试连接..."), 1);
    EXPECT_EQ(Lines("第4次尝试连接..."), 0);
    int polls = 0;
    for (const Packet& p : Net::Instance().PendingPackets())
        polls += p.header.msgId == 21;
    EXPECT_GE(polls, 2) << "polls written while no socket was open, kept for the resend";

    ASSERT_TRUE(server.Start(ServerArgs(), port, GAMESERVER_PATH, ServerLog()));
    ASSERT_TRUE(PumpUntil([&] { return HasLine("游戏服务器重新验证中..."); }));
    // The next poll falls due before the answer to the re-verification can have arrived.
    LiveFrame(2.1f);
    ASSERT_TRUE(PumpUntil([&] { return HasLine("重登结束"); }));
    EXPECT_TRUE(HasLine("游戏服务器重新验证成功"));
    EXPECT_FALSE(HasLine("游戏服务器重新验证超时"));
    EXPECT_FALSE(HasLine("游戏重新验证失败"));
    EXPECT_EQ(Lines("第4次尝试连接..."), 1);
    EXPECT_EQ(server.LogCount("alice re-verified"), 1);
    EXPECT_EQ(server.LogCount("in the middle of a frame"), 0);

    // The polls kept meanwhile go out again; the fresh server has no queue for a re-verified
    // account, lets it in, and the first role enters.
    ASSERT_TRUE(PumpUntil([&] { return PlayerSession::Instance().NickName.has_value(); }));
    EXPECT_EQ(*PlayerSession::Instance().NickName, "Alys");
    EXPECT_TRUE(HasLine("游戏排队结束"));
    EXPECT_EQ(server.LogCount("dropped message"), 0) << "every message numbered after what the server had";
    EXPECT_EQ(Lines("重登开始"), 1);
}

}  // namespace
