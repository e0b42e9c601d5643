// The client against the local game server on loopback, started by each test as a child process.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <thread>

#include "LoopbackPeer.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "net/Net.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "support/GameServerProcess.h"
#include "support/NetFixture.h"
#include "support/RefusingPort.h"
#include "support/TestRuntime.h"

// The file's test types and helpers, apart from its unit's other files.
namespace game_server_test {

template <class T>
T Decode(const std::vector<uint8_t>& body) {
    auto m = ProtoCodec::Deserialize<T>(body);
    EXPECT_TRUE(m.has_value());
    return m.value_or(T());
}

// What the client receives, by message number.
class Received {
  public:
    Received() {
        for (uint16_t id : {1, 4, 6, 8, 10, 12, 14, 16, 19, 20, 22, 24, 101, 102, 103, 104, 105, 106, 107})
            handlers_[id] = std::make_unique<RecordingHandler>(id, &order);
    }
    RecordingHandler& operator[](uint16_t id) { return *handlers_.at(id); }
    int Count(uint16_t id) { return handlers_.at(id)->count; }
    std::vector<std::string> order;

  private:
    std::map<uint16_t, std::unique_ptr<RecordingHandler>> handlers_;
};

// A runtime on manual time that follows the real clock at least as fast, so real sockets have time
// to answer and long pauses pass quickly.
class Live : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::BindMainThread();
        net = engine::SceneObject::Create("Net")->Add<Net>();
        net->OnDisconnectHandler.Add([this] { ++lost; }, engine::ListenerKey{this, 1});
    }
    // One frame of dt seconds of client time, paced for the live server.
    void Frame(float dt = 0.01f) { rt.LiveFrame(dt); }
    bool PumpUntil(const std::function<bool()>& done, int realMs = 5000, float dt = 0.01f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(dt);
        }
        return true;
    }
    bool Run(engine::Routine routine, int realMs = 10000, float dt = 0.01f) {
        auto handle = net->StartRoutine(std::move(routine));
        return PumpUntil([&] { return !handle.Running(); }, realMs, dt);
    }
    std::string Url() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    // Opens the login server from its one-entry list.
    void OpenLogin() {
        std::vector<std::string> login = {Url()};
        EXPECT_TRUE(Run(net->Open(login)));
        EXPECT_TRUE(net->Connected());
    }
    void SendLoginVerify(const std::string& account, const std::string& password) {
        MsgLoginVerifyReq req;
        req.set_sdkchannel(3);
        req.set_account(account);
        req.set_password(password);
        req.set_sdkid(7);
        net->Send(MsgId::LoginVerifyReq, req, false);
    }
    // Account and game login up to the permission to enter; returns the ticket.
    AccountTicket LoginToGame(const std::string& account, const std::string& password) {
        OpenLogin();
        SendLoginVerify(account, password);
        EXPECT_TRUE(PumpUntil([&] { return got.Count(4) == 1; }));
        const auto rep = Decode<MsgLoginVerifyRep>(got[4].last);
        EXPECT_EQ(rep.result(), MsgLoginVerifyRep::Success);
        net->Close();

        EXPECT_TRUE(Run(net->Open("127.0.0.1", server.Port())));
        EXPECT_TRUE(net->Connected());
        MsgGameVerifyReq verify;
        *verify.mutable_ticket() = rep.ticket();
        verify.set_firstlogin(true);
        verify.set_zone(1);
        net->Send(MsgId::GameVerifyReq, verify, false);
        EXPECT_TRUE(PumpUntil([&] { return got.Count(6) == 1 && got.Count(19) == 1; }));
        EXPECT_EQ(Decode<MsgGameVerifyRep>(got[6].last).result(), MsgGameVerifyRep::Success);
        return rep.ticket();
    }
    void Rpc(const std::string& payload) {
        MsgScriptRpc rpc;
        rpc.set_data(payload);
        net->Send(MsgId::ScriptRpc, rpc, true);
    }
    // Script calls numbered first to last, kept for retransmission.
    void Calls(int first, int last) {
        for (int i = first; i <= last; ++i)
            Rpc(std::to_string(i));
    }
    // After a resend: the calls before the last come back, the last one goes through, and every
    // call has come back exactly once, in order.
    void ExpectEveryCallOnce(int total) {
        ASSERT_TRUE(PumpUntil([&] { return got.Count(101) == total - 1; }));
        Rpc(std::to_string(total));
        ASSERT_TRUE(PumpUntil([&] { return got.Count(101) == total; }));
        Frame();
        std::vector<std::string> all;
        for (int i = 1; i <= total; ++i)
            all.push_back(std::to_string(i));
        EXPECT_EQ(Echoes(), all);
        EXPECT_TRUE(net->PendingPackets().empty());
    }
    std::vector<std::string> Echoes() {
        std::vector<std::string> out;
        for (const auto& b : got[101].bodies)
            out.push_back(Decode<MsgScriptRpc>(b).data());
        return out;
    }
    // The reconnect of the login flow: restore, reconnect, re-verify, then resend.
    void Reverify(const AccountTicket& ticket) {
        const int replies = got.Count(6);
        net->ResetSeqAndWaitRestore();
        ASSERT_TRUE(Run(net->Connect(), 20000, 0.05f));
        ASSERT_TRUE(net->Connected());
        net->SetUseReverifyingSeq(true);
        MsgGameVerifyReq verify;
        *verify.mutable_ticket() = ticket;
        verify.set_zone(1);
        net->Send(MsgId::GameVerifyReq, verify, false);
        net->SetUseReverifyingSeq(false);
        ASSERT_TRUE(PumpUntil([&] { return got.Count(6) == replies + 1; }));
        EXPECT_EQ(Decode<MsgGameVerifyRep>(got[6].last).result(), MsgGameVerifyRep::Success);
        net->RetransCmd();
    }

    testing_support::TestRuntime rt;
    Net* net = nullptr;
    Received got;
    GameServerProcess server;
    int lost = 0;
};

TEST_F(Live, LoginFromAccountVerificationToThePlayerData) {
    ASSERT_TRUE(server.Start({}));
    OpenLogin();
    SendLoginVerify("alice", "nope");
    ASSERT_TRUE(PumpUntil([&] { return got.Count(4) == 1; }));
    EXPECT_EQ(Decode<MsgLoginVerifyRep>(got[4].last).result(), MsgLoginVerifyRep::WrongPassword);
    net->Close();
    got[4].count = 0;

    const AccountTicket ticket = LoginToGame("alice", "alice-pw");
    EXPECT_EQ(ticket.accid(), 10001u);
    const auto rep = Decode<MsgLoginVerifyRep>(got[4].last);
    EXPECT_EQ(rep.username(), "Alice");
    EXPECT_EQ(rep.userid(), "u10001");
    ASSERT_TRUE(PumpUntil([&] { return got.Count(20) == 1; })) << "no queue: ready at once";
    const auto time = Decode<MsgServerTimeNotify>(got[19].last);
    EXPECT_GT(time.utcmillis(), 1'600'000'000'000);

    net->Send(MsgId::ListRoleReq, MsgListRoleReq(), true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(8) == 1; }));
    const auto roles = Decode<MsgListRoleRep>(got[8].last);
    ASSERT_EQ(roles.roles_size(), 2);
    EXPECT_EQ(roles.roles(0).id(), 2000101u);

    MsgEnterGameReq enter;
    enter.set_id(roles.roles(0).id());
    net->Send(MsgId::EnterGameReq, enter, true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(107) == 1; }));
    EXPECT_EQ(Decode<MsgEnterGameRep>(got[14].last).errorcode(), MsgEnterGameRep::Success);
    const auto player = Decode<MsgPlayerInfoSync>(got[102].last);
    EXPECT_EQ(player.id(), 2000101u);
    EXPECT_EQ(player.nickname(), "Alys");
    EXPECT_EQ(player.role(), 3u);
    EXPECT_EQ(player.autograph(), "Tides turn.");
    const auto values = Decode<MsgPlayerValueSync>(got[103].last);
    EXPECT_EQ(values.values_size(), 3);
    EXPECT_EQ(values.reason(), -1);
    EXPECT_EQ(Decode<MsgPlayerVarSync>(got[104].last).vars(0).key(), 12u);
    EXPECT_EQ(Decode<MsgGuildInfoSync>(got[105].last).name(), "Harbour Lights");
    EXPECT_EQ(Decode<MsgGuildValueSync>(got[106].last).values_size(), 2);
    EXPECT_EQ(Decode<MsgGuildVarSync>(got[107].last).vars_size(), 1);
    const std::vector<std::string> tail(got.order.end() - 7, got.order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"msg 14", "msg 102", "msg 103", "msg 104", "msg 105", "msg 106",
                                              "msg 107"}));
    EXPECT_TRUE(net->PendingPackets().empty()) << "the kept requests were acknowledged";

    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(1) == 1; }));
    net->Send(MsgId::LogoutReq, MsgLogoutReq(), false);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(16) == 1; }));
    EXPECT_EQ(Decode<MsgLogoutNotify>(got[16].last).reason(), MsgLogoutNotify::LoggedOut);
    EXPECT_EQ(lost, 0);
}

TEST_F(Live, ANewRoleIsCreatedAndEnteredAndTheQueueIsWaitedThrough) {
    ASSERT_TRUE(server.Start({"--queue", "2"}));
    LoginToGame("bob", "bob-pw");
    ASSERT_TRUE(PumpUntil([&] { return got.Count(22) == 1; }));
    EXPECT_EQ(Decode<MsgQueueNotify>(got[22].last).position(), 2);
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(22) == 2; }));
    EXPECT_EQ(Decode<MsgQueueNotify>(got[22].last).position(), 1);
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(20) == 1; }));

    net->Send(MsgId::ListRoleReq, MsgListRoleReq(), true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(8) == 1; }));
    EXPECT_EQ(Decode<MsgListRoleRep>(got[8].last).roles_size(), 0);
    MsgCreateRoleReq create;
    create.set_name("Bobby");
    create.set_param(2);
    net->Send(MsgId::CreateRoleReq, create, true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(10) == 1; }));
    const auto created = Decode<MsgCreateRoleRep>(got[10].last);
    ASSERT_EQ(created.result(), MsgCreateRoleRep::Success);
    EXPECT_EQ(created.name(), "Bobby");
    MsgEnterGameReq enter;
    enter.set_id(created.id());
    net->Send(MsgId::EnterGameReq, enter, true);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(104) == 1; }));
    EXPECT_EQ(Decode<MsgPlayerInfoSync>(got[102].last).nickname(), "Bobby");
    Frame();
    EXPECT_EQ(got.Count(105), 0) << "no guild";
    EXPECT_TRUE(net->PendingPackets().empty());
}

// A fresh server process cannot know what the old one received, so it answers the re-verification
// with acknowledgement 0 and the client renumbers its pending messages from 1; the old server
// wrote every reply before it stopped, so what it handled was acknowledged and is not resent.
TEST_F(Live, AServerRestartedMidSessionLosesAndDoublesNothing) {
    ASSERT_TRUE(server.Start({}));
    const int port = server.Port();
    const AccountTicket ticket = LoginToGame("alice", "alice-pw");
    Calls(1, 2);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(101) == 2; }));

    server.Signal(SIGTERM);
    ASSERT_TRUE(server.WaitLine("stopped"));
    ASSERT_EQ(server.WaitExit(), 0);
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }));
    EXPECT_FALSE(net->Connected());
    Calls(3, 4);  // written while the server is down: kept for the resend
    EXPECT_EQ(net->PendingPackets().size(), 2u);

    ASSERT_TRUE(server.Start({}, port));
    Reverify(ticket);
    EXPECT_EQ(net->SendCounter(), 2) << "renumbered from the new server's acknowledgement, 0";
    ExpectEveryCallOnce(5);
    EXPECT_EQ(lost, 1);
}

// The server's kill-sessions control: the server remembers the last number it received from the
// account and answers the re-verification with it.
TEST_F(Live, KilledSessionsResumeFromTheServersAcknowledgement) {
    ASSERT_TRUE(server.Start({}));
    const AccountTicket ticket = LoginToGame("alice", "alice-pw");
    Calls(1, 2);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(101) == 2; }));
    const uint16_t lastAcknowledged = net->SendCounter();  // the verification and the two calls

    server.Signal(SIGUSR1);
    ASSERT_TRUE(server.WaitLine("killed 1 sessions"));
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }));
    Calls(3, 4);
    Reverify(ticket);
    EXPECT_EQ(lastAcknowledged, 3);
    EXPECT_EQ(net->SendCounter(), lastAcknowledged + 2) << "renumbered after the server's last received";
    ExpectEveryCallOnce(5);
}

TEST_F(Live, NothingListeningMeansFiveAttemptsAndNoConnection) {
    RefusingPort refusing;
    const int port = refusing.Port();
    ASSERT_NE(port, 0);
    engine::LogCapture log;
    ASSERT_TRUE(Run(net->Open("127.0.0.1", port), 20000, 0.05f));
    EXPECT_FALSE(net->Connected());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(log.Contains("第" + std::to_string(i) + "次尝试连接...")) << i;
    EXPECT_EQ(lost, 0) << "a connect that never succeeded is no loss";
}

TEST_F(Live, ARefusedConnectionIsFollowedByTheNextAttempt) {
    std::optional<engine::LogCapture> log;
    engine::RoutineHandle handle;
    // The routine looks at the connect first in the call that starts it: when the connect is done
    // by then and the reset still on its way, the attempt counts as connected (and the reset as a
    // loss later), as on a phone. That run shows nothing of a refusal and is made again.
    for (int run = 0; run < 3; ++run) {
        server.Kill();
        ASSERT_TRUE(server.Start({"--refuse", "1"}));
        log.emplace();
        handle = net->StartRoutine(net->Open("127.0.0.1", server.Port()));
        if (handle.Running()) break;
        net->Close();
        Frame();
        lost = 0;
    }
    ASSERT_TRUE(handle.Running());
    // Let the reset arrive before the attempt is looked at: it ends the connect itself, or the
    // connection right after it.
    ASSERT_TRUE(WaitFor(
        [&] { return log->Contains("Close Socket") || log->Contains("[TcpConnection] connect to"); }));
    ASSERT_TRUE(PumpUntil([&] { return !handle.Running(); }, 10000, 0.05f));
    EXPECT_TRUE(net->Connected());
    EXPECT_TRUE(log->Contains("第2次尝试连接..."));
    SendLoginVerify("bob", "bob-pw");
    ASSERT_TRUE(PumpUntil([&] { return got.Count(4) == 1; }));
    EXPECT_EQ(lost, 0);
}

TEST_F(Live, ADroppedConnectionIsReportedOnce) {
    ASSERT_TRUE(server.Start({"--drop-after", "2"}));
    OpenLogin();
    SendLoginVerify("alice", "alice-pw");
    ASSERT_TRUE(PumpUntil([&] { return got.Count(4) == 1; }));
    MsgLoginRolesReq roles;
    *roles.mutable_ticket() = Decode<MsgLoginVerifyRep>(got[4].last).ticket();
    net->Send(MsgId::LoginRolesReq, roles, false);
    ASSERT_TRUE(PumpUntil([&] { return lost == 1; }));
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(got.Count(24), 0) << "the second message was not answered";
    EXPECT_FALSE(net->Connected());
}

TEST_F(Live, ADelayedServerStillAnswersInOrder) {
    ASSERT_TRUE(server.Start({"--delay-ms", "300"}));
    OpenLogin();
    const auto sent = std::chrono::steady_clock::now();
    SendLoginVerify("alice", "alice-pw");
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    ASSERT_TRUE(PumpUntil([&] { return got.Count(4) == 1 && got.Count(1) == 1; }));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(300));
    EXPECT_EQ(got.order, (std::vector<std::string>{"msg 4", "msg 1"}));
    EXPECT_TRUE(net->Connected());
}

}  // namespace game_server_test
