/*
 * Drives the connect retries and the heartbeat monitor on simulated time against a fake
 * connection. The retry tests choose how a connect ends and compare the recorded start times with
 * the expected pauses and time limit. The heartbeat tests start from an open connection, advance
 * time in frames of 20 ms and deliver or send packets to move the monitor between idle, awaiting a
 * reply and ended. Several limits are strict, so the waits are chosen to land exactly on a limit
 * and then just past it.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "net/ConnectRoutine.h"
#include "net/HeartbeatMonitor.h"
#include "net/NetUtil.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "support/NetFixture.h"

namespace {

// Records the clock at every connect start.
class TimedConnection : public FakeConnection {
  public:
    TimedConnection() : FakeConnection("h", 1) {}
    std::shared_ptr<PendingConnect> BeginConnect() override {
        // Recorded before the base class is called, so a connect that cannot start is counted too.
        starts.push_back(NetUtil::NowMs());
        return FakeConnection::BeginConnect();
    }
    std::vector<uint64_t> starts;
};

class Attempts : public NetFixture {
  protected:
    std::vector<uint64_t> Relative(const std::vector<uint64_t>& times) {
        // Gives times relative to the first one. An empty list is fine: front() is reached only
        // inside the loop.
        std::vector<uint64_t> out;
        for (uint64_t t : times)
            out.push_back(t - times.front());
        return out;
    }
};

// Compares the whole text of an entry, so a longer message that merely contains the text is not
// counted.
size_t Count(const engine::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& e : log.Entries())
        n += e.text == text;
    return n;
}

}  // namespace

TEST_F(Attempts, FiveAttemptsAfterPausesOfZeroOneTwoFourAndEightSeconds) {
    struct Row {
        const char* what;
        bool startWorks;
        bool completes;
        // Start times in ms after the first attempt. If no connect completes, each gap is the 2000
        // ms limit plus the next pause: 2000 + 1000 = 3000, then + 2000 + 2000 = 7000, + 2000 +
        // 4000 = 13000 and + 2000 + 8000 = 23000.
        std::vector<uint64_t> at;
    };
    const std::vector<Row> rows = {
        // The connect fails at once: only the pauses count.
        {"refused", true, true, {0, 1000, 3000, 7000, 15000}},
        // The connect cannot start: the same.
        {"cannot start", false, true, {0, 1000, 3000, 7000, 15000}},
        // The connect never completes: each one is abandoned after 2000 ms.
        {"never completes", true, false, {0, 3000, 7000, 13000, 23000}},
    };
    for (const Row& row : rows) {
        engine::LogCapture log;
        auto c = std::make_shared<TimedConnection>();
        c->startWorks = row.startWorks;
        c->connectWorks = false;
        c->completeAtOnce = row.completes;
        ConnectRoutine attempts(c);
        Run(attempts.Run(), 5000, 0.01f);
        EXPECT_FALSE(attempts.Succeeded()) << row.what;
        EXPECT_EQ(attempts.Attempts(), 5) << row.what;
        EXPECT_EQ(Relative(c->starts), row.at) << row.what;
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Count(log, "第" + std::to_string(i) + "次尝试连接..."), 1u) << row.what << " " << i;
        // An attempt that started is closed once when it fails; one that never started has nothing
        // to close.
        EXPECT_EQ(c->closes, row.startWorks ? 5 : 0) << row.what;
    }
}

TEST_F(Attempts, AConnectDoneWithinTwoSecondsIsAcceptedAndALateOneAbandoned) {
    auto c = std::make_shared<TimedConnection>();
    c->completeAtOnce = false;
    ConnectRoutine attempts(c);
    auto handle = net->StartRoutine(attempts.Run());
    rt.Frames(75, 0.02f);  // 1500 ms
    c->Finish();
    // The routine sees the finished connect only when it next runs, hence one more frame.
    rt.Frame(0.02f);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(attempts.Succeeded());
    EXPECT_EQ(attempts.Attempts(), 1);

    auto late = std::make_shared<TimedConnection>();
    late->completeAtOnce = false;
    ConnectRoutine second(late);
    handle = net->StartRoutine(second.Run());
    rt.Frames(100, 0.02f);  // 2000 ms: abandoned, then the 1 s pause
    EXPECT_EQ(late->closes, 1);
    EXPECT_EQ(late->starts.size(), 1u);
    // 50 frames are the 1000 ms pause, so the second start falls at 2000 + 1000 = 3000 ms.
    rt.Frames(50, 0.02f);
    ASSERT_EQ(late->starts.size(), 2u);
    EXPECT_EQ(late->starts[1] - late->starts[0], 3000u);
    late->Finish();
    rt.Frame(0.02f);
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(second.Attempts(), 2);
}

class Heartbeat : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        c = &OpenConnected();
        net->StartHeartBeat();
        // Drops what was sent while connecting, so that index 0 is the first packet sent by the
        // test itself.
        c->sent.clear();
    }
    size_t Heartbeats() const {
        size_t n = 0;
        for (size_t i = 0; i < c->sent.size(); ++i)
            n += c->SentPacket(i).header.msgId == MsgId::Heartbeat;
        return n;
    }
    // Runs frames of 20 ms for the given milliseconds.
    void Wait(int ms) { rt.Frames(ms / 20, 0.02f); }
    FakeConnection* c = nullptr;
    uint16_t seq = 1;
};

TEST_F(Heartbeat, SteadyTrafficNeedsNoHeartbeat) {
    for (int i = 0; i < 12; ++i) {
        // Each round stays at half the 10 s silence limit, and traffic in both directions restarts
        // the count, so 60 s pass without a heartbeat.
        Wait(5000);
        c->Deliver(MsgId::ListRoleRep, seq++, 0);
        net->Send(MsgId::ScriptRpc, MsgScriptRpc(), false);
    }
    EXPECT_EQ(Heartbeats(), 0u);
}

TEST_F(Heartbeat, ReceivingWithoutSendingStillSendsOne) {
    // 11 s of receiving do not make up for not sending: the heartbeat goes out once 10 s are
    // exceeded. It counts as a send itself, so no second one follows in the remaining second.
    for (int i = 0; i < 11; ++i) {
        c->Deliver(MsgId::ListRoleRep, seq++, 0);
        Wait(1000);
    }
    ASSERT_EQ(Heartbeats(), 1u);
    const Packet hb = c->SentPacket(0);
    EXPECT_EQ(hb.header.msgId, 1);
    EXPECT_TRUE(hb.body.empty());
    EXPECT_TRUE(net->PendingPackets().empty()) << "not kept";
}

TEST_F(Heartbeat, SilenceSendsAHeartbeatAndAnyPacketWithinFiveSecondsKeepsTheLink) {
    Wait(10000);
    EXPECT_EQ(Heartbeats(), 0u) << "10000 ms is not yet more than 10000";
    Wait(40);
    ASSERT_EQ(Heartbeats(), 1u);
    EXPECT_EQ(net->HeartBeat()->State(), HeartbeatState::AwaitingReply);
    Wait(4900);
    c->Deliver(9999, seq++, 0);  // any number will do
    rt.Frame(0.02f);
    EXPECT_EQ(net->HeartBeat()->State(), HeartbeatState::Idle);
    // Goes past the moment when the 5 s limit would have run out, to show that the packet
    // cancelled it.
    Wait(2000);
    EXPECT_TRUE(net->Connected());
    EXPECT_EQ(c->closes, 0);
}

TEST_F(Heartbeat, NoAnswerWithinFiveSecondsDisconnectsOnce) {
    engine::LogCapture log;
    int lost = 0;
    net->OnDisconnectHandler.Add([&] { ++lost; }, engine::ListenerKey{&lost, 1});
    // One frame past 10000 ms. The heartbeat leaves in that frame, and the 5 s for an answer count
    // from there.
    Wait(10020);
    ASSERT_EQ(Heartbeats(), 1u);
    Wait(5000);
    EXPECT_EQ(c->closes, 0) << "5000 ms is not yet more than 5000";
    Wait(60);
    EXPECT_EQ(c->closes, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(net->Connected());
    // Long enough for another heartbeat and another timeout if the monitor were still running.
    Wait(20000);
    EXPECT_EQ(Count(log, "心跳检测结束"), 1u);
    EXPECT_EQ(Heartbeats(), 1u);
}

TEST_F(Heartbeat, StartingTwiceLeavesOneMonitor) {
    engine::LogCapture log;
    HeartbeatMonitor* first = net->HeartBeat();
    // The new monitor takes over at once, but the old one notices only when it next runs, so its
    // end is logged a frame later. The capture began after SetUp had started the first monitor,
    // hence a single start entry.
    net->StartHeartBeat();
    EXPECT_NE(net->HeartBeat(), first);
    EXPECT_EQ(Count(log, "心跳检测开始"), 1u);
    rt.Frame(0.02f);
    EXPECT_EQ(Count(log, "心跳检测结束"), 1u);
    Wait(10100);
    EXPECT_EQ(Heartbeats(), 1u) << "one monitor sends";
}

TEST_F(Heartbeat, ALostConnectionEndsTheMonitor) {
    engine::LogCapture log;
    // Sets the flag directly, without a close, so the monitor has to find the loss by itself.
    c->connected = false;
    rt.Frames(3, 0.02f);
    EXPECT_EQ(Count(log, "心跳检测结束"), 1u);
    EXPECT_TRUE(net->OnDisconnectHandler.Empty()) << "the stop handler is removed";
    // The ended monitor is still held by net until this call.
    net->CloseHeartBeat();
    EXPECT_EQ(net->HeartBeat(), nullptr);
}
