/*
 * Drives the client's packet layer over in-memory fake connections and checks how packets are
 * numbered, which ones are kept until acknowledged, and what a loss, a disconnect, a close and a
 * reconnect do to that state. A test sends through `net` and reads the result from the
 * connection's `sent` list, or queues input with Deliver and runs a frame, which is when the input
 * is processed. The two counters and the queue of kept packets survive Disconnect but not Close,
 * so the order of sends, deliveries and frames decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "support/NetFixture.h"

namespace {

// The id ends up in the packet body, so a test can tell two kept requests of the same message type
// apart.
MsgEnterGameReq Enter(uint64_t id) {
    MsgEnterGameReq m;
    m.set_id(id);
    return m;
}

class NetClient : public NetFixture {
  protected:
    // Makes the next numbered packet carry `seq` (through a restore from a received packet).
    void NextSeq(FakeConnection& c, uint16_t seq) {
        net->ResetSeqAndWaitRestore();
        // The acknowledgement in the first packet after the reset becomes the send counter, and
        // the next send is one above it: for seq 100 the packet acknowledges 99. For seq 0 the
        // subtraction gives -1, which the cast turns into 65535. The packet is also checked
        // against the queue, so it may clear packets kept earlier.
        c.Deliver(9999, 0, static_cast<uint16_t>(seq - 1));
        // The restore happens while this frame processes the packet; until then ordinary sends are
        // held back.
        rt.Frame();
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on with
        // the wrong numbering.
        ASSERT_EQ(net->SendCounter(), static_cast<uint16_t>(seq - 1));
    }
    // Lists the numbers in queue order, so comparisons check the order of the kept packets as well
    // as their values.
    std::vector<uint16_t> PendingSeqs() const {
        std::vector<uint16_t> seqs;
        for (const Packet& p : net->PendingPackets())
            seqs.push_back(p.header.seq);
        return seqs;
    }
};

}  // namespace

TEST_F(NetClient, SendsNumberFromOneAndAcknowledgeTheLastReceived) {
    FakeConnection& c = OpenConnected();
    net->Send(MsgId::EnterGameReq, Enter(5), false);
    net->Send(MsgId::ListRoleReq, MsgListRoleReq(), true);
    ASSERT_EQ(c.sent.size(), 2u);
    EXPECT_EQ(c.SentPacket(0).header.msgId, 13);
    EXPECT_EQ(c.SentPacket(0).header.seq, 1);
    EXPECT_EQ(c.SentPacket(0).header.ack, 0);
    // 0x08 is the tag of field 1 as a varint, and 0x05 is the id given to Enter.
    EXPECT_EQ(c.SentPacket(0).body, (std::vector<uint8_t>{0x08, 0x05}));
    EXPECT_EQ(c.SentPacket(1).header.seq, 2);

    c.Deliver(MsgId::ListRoleRep, 40, 0);
    rt.Frame();
    EXPECT_EQ(net->ReceiveCounter(), 40);
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    // Each header carries the number of the last received packet, so the acknowledgement moves
    // from 0 to 40 without a message of its own.
    EXPECT_EQ(c.SentPacket(2).header.ack, 40);
    // Only packet 2 was sent with the last argument true, which keeps a packet for retransmission.
    // The delivered acknowledgement of 0 lies before 2 and clears nothing.
    EXPECT_EQ(PendingSeqs(), std::vector<uint16_t>{2});
}

// Two kept packets numbered head and head + 1, then one acknowledgement.
TEST_F(NetClient, AcknowledgementsClearTheQueueInSixteenBitOrder) {
    // `left` is how many of the two packets remain. A packet is cleared when (ack - its number),
    // taken modulo 65536, is below 32768. Head 10 with ack 32777 gives 32767 and clears; head 0
    // with ack 32768 gives 32768 and does not. Head 65535 with ack 3 gives 4, so the order holds
    // across the wrap.
    struct Row {
        uint16_t head;
        uint16_t ack;
        size_t left;
    };
    const std::vector<Row> rows = {
        {10, 9, 2},    {10, 10, 1},       {10, 11, 0},       {10, 32777, 0}, {10, 65530, 2},
        {65535, 3, 0}, {65535, 65534, 2}, {65535, 65535, 1}, {0, 0, 1},      {0, 32767, 0},
        {0, 32768, 2}, {1, 32768, 0},     {1, 32769, 2},
    };
    for (const Row& row : rows) {
        // Empties the queue and resets the counters left by the previous row. In the first row
        // there is no connection yet, and the call does nothing.
        net->Close();
        FakeConnection& c = OpenConnected();
        NextSeq(c, row.head);
        net->Send(MsgId::EnterGameReq, Enter(1), true);
        net->Send(MsgId::EnterGameReq, Enter(2), true);
        // The cast is needed for head 65535, where the sum is the int 65536 while the second
        // packet is numbered 0.
        ASSERT_EQ(PendingSeqs(), (std::vector<uint16_t>{row.head, static_cast<uint16_t>(row.head + 1)}));
        c.Deliver(MsgId::ListRoleRep, 1, row.ack);
        rt.Frame();
        EXPECT_EQ(net->PendingPackets().size(), row.left) << "head " << row.head << " ack " << row.ack;
    }
}

TEST_F(NetClient, OnlyTheHeadOfTheQueueIsExamined) {
    FakeConnection& c = OpenConnected();
    NextSeq(c, 100);
    net->Send(MsgId::EnterGameReq, Enter(1), true);  // 100
    // This restore acknowledges 10, which is before 100, so the first packet stays and the queue
    // holds 100 ahead of 11.
    NextSeq(c, 11);
    net->Send(MsgId::EnterGameReq, Enter(2), true);  // 11
    c.Deliver(MsgId::ListRoleRep, 2, 50);            // acknowledges 11 but not 100
    rt.Frame();
    // 50 - 100 is 65486 modulo 65536, so the head is not acknowledged and clearing stops there.
    // Packet 11 would pass the same test (50 - 11 is 39) but waits behind the head.
    EXPECT_EQ(PendingSeqs(), (std::vector<uint16_t>{100, 11}));
}

TEST_F(NetClient, TheSendCounterWraps) {
    FakeConnection& c = OpenConnected();
    NextSeq(c, 65535);
    for (int i = 0; i < 3; ++i)
        net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    EXPECT_EQ(c.SentPacket(0).header.seq, 65535);
    // Zero is an ordinary number and is not skipped at the wrap.
    EXPECT_EQ(c.SentPacket(1).header.seq, 0);
    EXPECT_EQ(c.SentPacket(2).header.seq, 1);
}

TEST_F(NetClient, ReverifyingSendsCarryOneAndLeaveTheCounter) {
    FakeConnection& c = OpenConnected();
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    // While this flag is set, sends carry the fixed number 1 and do not advance the counter. It
    // must be switched off again before ordinary traffic, or that would go out as 1 too.
    net->SetUseReverifyingSeq(true);
    net->Send(MsgId::GameVerifyReq, MsgGameVerifyReq(), false);
    net->Send(MsgId::GameVerifyReq, MsgGameVerifyReq(), false);
    net->SetUseReverifyingSeq(false);
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    ASSERT_EQ(c.sent.size(), 5u);
    EXPECT_EQ(c.SentPacket(2).header.seq, 1);
    EXPECT_EQ(c.SentPacket(3).header.seq, 1);
    // The two numbered heartbeats took 1 and 2, so the count continues at 3 as if the two
    // verification requests had not been sent.
    EXPECT_EQ(c.SentPacket(4).header.seq, 3);
}

TEST_F(NetClient, RestoreTakesTheServersAcknowledgementAndRetransCmdRenumbers) {
    FakeConnection& c = OpenConnected();
    NextSeq(c, 8);
    net->Send(MsgId::EnterGameReq, Enter(1), true);               // 8
    net->Send(MsgId::ScriptRpc, MsgScriptRpc(), false);           // 9, never resent
    net->Send(MsgId::EnterGameReq, Enter(2), true);               // 10
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);  // 11
    // Leaves only the retransmitted packets in the list, so the indexes below start at 0.
    c.sent.clear();

    net->ResetSeqAndWaitRestore();
    c.Deliver(MsgId::GameVerifyRep, 77, 2);  // lower than the counter: taken all the same
    rt.Frame();
    EXPECT_EQ(net->SendCounter(), 2);
    // The old numbers stay in the queue after the restore; only RetransCmd replaces them.
    EXPECT_EQ(PendingSeqs(), (std::vector<uint16_t>{8, 10, 11})) << "2 is not after 8";

    net->RetransCmd();
    ASSERT_EQ(c.sent.size(), 3u);
    const std::vector<uint16_t> ids = {13, 13, 21};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.SentPacket(i).header.msgId, ids[i]);
        // Numbering continues from the restored counter of 2, giving 3, 4 and 5. The gap left by
        // the unkept packet 9 disappears.
        EXPECT_EQ(c.SentPacket(i).header.seq, 3 + i);
        EXPECT_EQ(c.SentPacket(i).header.ack, 77);
    }
    // The body with id 2 comes second, which shows that retransmission keeps the queue order
    // although both requests share a message id.
    EXPECT_EQ(c.SentPacket(1).body, (std::vector<uint8_t>{0x08, 0x02}));
    EXPECT_EQ(PendingSeqs(), (std::vector<uint16_t>{3, 4, 5}));
    EXPECT_EQ(net->SendCounter(), 5);

    // A second received packet does not restore again.
    c.Deliver(MsgId::GameVerifyRep, 78, 0);
    rt.Frame();
    // The restore is used up by the first packet after the reset; otherwise the acknowledgement of
    // 0 here would pull the counter back and numbers would be reused.
    EXPECT_EQ(net->SendCounter(), 5);
}

// The queue polls on while the client reconnects: a poll written between the reconnect and the
// server's answer to the re-verification would carry a number the restore hands out again.
TEST_F(NetClient, BetweenAReconnectAndTheServersAnswerOnlyTheReverificationIsWritten) {
    FakeConnection& c = OpenConnected();
    NextSeq(c, 5);
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);  // 5, acknowledged below
    c.Deliver(MsgId::QueueNotify, 9, 5);
    rt.Frame();
    c.sent.clear();

    // From here until a packet arrives, ordinary sends are not written. Only those made with the
    // reverifying flag pass.
    net->ResetSeqAndWaitRestore();
    net->SetUseReverifyingSeq(true);
    net->Send(MsgId::GameVerifyReq, MsgGameVerifyReq(), false);
    net->SetUseReverifyingSeq(false);
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    // The queue poll is kept for later, while the heartbeat, sent with false, is gone for good;
    // that is why the retransmission below adds one packet and not two.
    ASSERT_EQ(c.sent.size(), 1u);
    EXPECT_EQ(c.SentPacket(0).header.msgId, 5);
    EXPECT_EQ(c.SentPacket(0).header.seq, 1);

    c.Deliver(MsgId::GameVerifyRep, 10, 5);  // the server had 5
    rt.Frame();
    net->RetransCmd();
    ASSERT_EQ(c.sent.size(), 2u);
    EXPECT_EQ(c.SentPacket(1).header.msgId, 21);
    // The answer restored the counter to 5, so the held poll gets 6 when it is finally written.
    EXPECT_EQ(c.SentPacket(1).header.seq, 6);
    net->Send(MsgId::ListRoleReq, MsgListRoleReq(), true);
    EXPECT_EQ(c.SentPacket(2).header.seq, 7) << "numbered after what the server has";

    // A re-verification that never heard back, then a fresh login: its sends go out.
    net->ResetSeqAndWaitRestore();
    // Close also ends the wait for a restore. If that wait outlived the old connection, the login
    // request below would be held back with nothing to release it.
    net->Close();
    FakeConnection& fresh = OpenConnected();
    net->Send(MsgId::LoginVerifyReq, MsgLoginVerifyReq(), false);
    ASSERT_EQ(fresh.sent.size(), 1u);
    EXPECT_EQ(fresh.SentPacket(0).header.seq, 1);
}

TEST_F(NetClient, RetransCmdWithNothingPendingSendsNothing) {
    FakeConnection& c = OpenConnected();
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    c.sent.clear();
    // The heartbeat was written but not kept, so the queue is empty and there is nothing to
    // repeat.
    net->RetransCmd();
    EXPECT_TRUE(c.sent.empty());
}

TEST_F(NetClient, KeptMessagesWrittenWhileDownGoOutWithTheRetransmission) {
    FakeConnection& c = OpenConnected();
    // No frame runs while the connection is down, so the client does not report a loss in this
    // test.
    c.connected = false;
    net->Send(MsgId::ScriptRpc, MsgScriptRpc(), true);
    net->Send(MsgId::Heartbeat, MsgHeartbeat(), false);
    // Both packets were still handed to the connection, which dropped them; only the kept one can
    // be recovered.
    EXPECT_EQ(c.dropped, 2);
    EXPECT_EQ(net->PendingPackets().size(), 1u);
    c.connected = true;
    net->RetransCmd();
    ASSERT_EQ(c.sent.size(), 1u);
    EXPECT_EQ(c.SentPacket(0).header.msgId, 101);
}

TEST_F(NetClient, ALossIsReportedOnceAfterTheQueuedPacketsAreDispatched) {
    std::vector<std::string> events;
    RecordingHandler a(9101, &events), b(9102, &events);
    net->OnDisconnectHandler.Add([&] { events.push_back("lost"); }, engine::ListenerKey{&events, 1});
    FakeConnection& c = OpenConnected();
    c.Deliver(9101, 1, 0);
    c.Deliver(9102, 2, 0);
    // The loss falls in the same frame as two undelivered packets. Those must still reach their
    // handlers before the loss is reported.
    c.connected = false;
    rt.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"msg 9101", "msg 9102", "lost"}));
    EXPECT_FALSE(net->Connected());
    rt.Frames(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "lost"), 1);
    // A loss leaves the receive counter alone, so a later reconnect can still acknowledge packet
    // 2.
    EXPECT_EQ(net->ReceiveCounter(), 2);
}

TEST_F(NetClient, DisconnectKeepsTheStateAndConnectResumesWithAFreshKey) {
    int lost = 0;
    net->OnDisconnectHandler.Add([&] { ++lost; }, engine::ListenerKey{&lost, 1});
    FakeConnection& c = OpenConnected();
    net->Send(MsgId::EnterGameReq, Enter(1), true);
    c.Deliver(MsgId::ListRoleRep, 9, 0);
    rt.Frame();
    net->Disconnect();
    EXPECT_EQ(c.closes, 1);
    EXPECT_EQ(lost, 0) << "reported at the end of the next update";
    rt.Frame();
    EXPECT_EQ(lost, 1);
    // Disconnect closes the connection but keeps the object, which is what Connect needs in order
    // to resume.
    EXPECT_EQ(net->Connection(), &c);
    EXPECT_EQ(net->SendCounter(), 1);
    EXPECT_EQ(net->ReceiveCounter(), 9);
    // The delivered packet acknowledged 0, which is before 1, so the request is still waiting.
    EXPECT_EQ(net->PendingPackets().size(), 1u);

    Run(net->Connect());
    EXPECT_TRUE(net->Connected());
    ASSERT_EQ(c.keys.size(), 2u) << "keyed at every connect";
    const CipherKey key = DefaultCipherKey();
    EXPECT_EQ(c.keys[1], std::vector<uint8_t>(key.begin(), key.end()));
    EXPECT_EQ(net->SendCounter(), 1);
    EXPECT_EQ(made.size(), 1u) << "the same connection object";
}

TEST_F(NetClient, CloseStartsAfreshWithoutReporting) {
    int lost = 0;
    net->OnDisconnectHandler.Add([&] { ++lost; }, engine::ListenerKey{&lost, 1});
    // Without a connection object Close changes nothing.
    net->Send(MsgId::EnterGameReq, Enter(1), true);
    net->Close();
    EXPECT_EQ(net->SendCounter(), 1);
    EXPECT_EQ(net->PendingPackets().size(), 1u);

    FakeConnection& c = OpenConnected();
    net->Send(MsgId::EnterGameReq, Enter(1), true);
    c.Deliver(MsgId::ListRoleRep, 4, 0);
    rt.Frame();
    net->Close();
    // Two frames give a delayed report the chance to appear; after Disconnect it would come in the
    // first.
    rt.Frames(2);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(net->Connected());
    // Dropping the connection object is the difference from Disconnect, and it leaves Connect with
    // nothing to resume.
    EXPECT_EQ(net->Connection(), nullptr);
    EXPECT_EQ(net->SendCounter(), 0);
    EXPECT_EQ(net->ReceiveCounter(), 0);
    EXPECT_TRUE(net->PendingPackets().empty());
    EXPECT_GE(c.closes, 1);
    Run(net->Connect());  // nothing to reconnect
    EXPECT_FALSE(net->Connected());
}

TEST_F(NetClient, AHandlerThatClosesTheClientEndsTheDrain) {
    // A local class cannot use the fixture's members, so the handler holds its own pointer to the
    // client.
    struct Closer : MsgHandlerBase {
        Closer(Net* n) : MsgHandlerBase(9201), net(n) {}
        void Handle(std::span<const uint8_t>) override { net->Close(); }
        Net* net;
    } closer(net);
    RecordingHandler after(9202, nullptr);
    FakeConnection& c = OpenConnected();
    c.Deliver(9201, 1, 0);
    c.Deliver(9202, 2, 0);
    rt.Frame();
    // The second packet was already queued when the first handler closed the client. The drain has
    // to notice that its connection is gone and must not go on to dispatch it.
    EXPECT_EQ(after.count, 0);
    EXPECT_EQ(net->Connection(), nullptr);
}

TEST_F(NetClient, ShortAndUnhandledPacketsAreLoggedAndTheCountersStillMove) {
    engine::LogCapture log;
    FakeConnection& c = OpenConnected();
    // Three bytes cannot hold a header. The packet is logged and skipped, and the one behind it is
    // still processed.
    c.incoming.push_back({1, 0, 2});
    c.Deliver(9301, 12, 0);
    rt.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shorter than its 6-byte header"));
    EXPECT_TRUE(log.Contains("[消息处理]消息未处理，消息ID = 9301"));
    EXPECT_EQ(net->ReceiveCounter(), 12);
    EXPECT_TRUE(net->Connected());
}

TEST_F(NetClient, OpenFromAListTriesEntriesInShuffledOrderUntilOneConnects) {
    engine::LogCapture log;
    // Hosts named "down" refuse to connect, and every connection made is recorded in order, so
    // `made` shows which entries were tried.
    net->SetConnectionFactory([this](const std::string& host, int32_t port, bool compress) {
        EXPECT_TRUE(compress);
        auto c = std::make_shared<FakeConnection>(host, port);
        c->connectWorks = host != "down";
        made.push_back(c);
        return c;
    });
    std::vector<std::string> urls = {"down:1", "noport", "down:x", "up:7", "down:2", "up:8"};
    const auto before = urls;
    Run(net->Open(urls), 20000);
    EXPECT_TRUE(net->Connected());
    EXPECT_TRUE(std::is_permutation(urls.begin(), urls.end(), before.begin())) << "shuffled in place";
    // The usable entries were tried in the shuffled order, up to the first that connected.
    std::vector<std::string> expected, tried;
    // Rebuilds the expected attempts from the shuffled list, so the test holds for any order. If
    // the shuffle gives down:2, noport, up:8 and then the rest, the attempts are down:2 and up:8.
    for (const auto& url : urls) {
        if (url == "noport" || url == "down:x") continue;
        expected.push_back(url);
        if (url.starts_with("up")) break;
    }
    for (const auto& m : made)
        tried.push_back(m->Host() + ":" + std::to_string(m->Port()));
    EXPECT_EQ(tried, expected);
    for (const auto& url : expected)
        EXPECT_TRUE(log.Contains("服务器[" + url + "]连接中..."));
}

TEST_F(NetClient, OpenWithAnEmptyOrUnusableListDoesNotConnect) {
    std::vector<std::string> empty;
    Run(net->Open(empty));
    EXPECT_FALSE(net->Connected());
    EXPECT_TRUE(made.empty());
    // In turn: no port, an empty port, a port above 65535, a negative one, and digits followed by
    // a letter. None of them gets as far as creating a connection.
    std::vector<std::string> bad = {"host", "host:", "host:99999", "host:-1", "host:12a"};
    Run(net->Open(bad));
    EXPECT_FALSE(net->Connected());
    EXPECT_TRUE(made.empty());
    // The host itself contains colons, so the port is what follows the last one, and the brackets
    // stay part of the host.
    std::vector<std::string> one = {"[::1]:9"};
    Run(net->Open(one));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Host(), "[::1]");
    EXPECT_EQ(made[0]->Port(), 9);
}

TEST_F(NetClient, TheCipherKeyIsASetting) {
    CipherKey key = {9, 8, 7, 6, 5, 4, 3, 2};
    // Has to come before opening, because the connection receives its key when it connects.
    net->SetCipherKey(key);
    FakeConnection& c = OpenConnected();
    ASSERT_EQ(c.keys.size(), 1u);
    EXPECT_EQ(c.keys[0], std::vector<uint8_t>(key.begin(), key.end()));
    EXPECT_EQ(ParseCipherKey("090807060504030A"), (CipherKey{9, 8, 7, 6, 5, 4, 3, 10}));
    // A key is exactly eight bytes written as sixteen hex digits: this text has eighteen digits,
    // and the next has the right length but contains a g.
    EXPECT_FALSE(ParseCipherKey("0908070605040302ff").has_value());
    EXPECT_FALSE(ParseCipherKey("09080706050403g2").has_value());
}

TEST_F(NetClient, InstanceFindsOrMakesTheNetObject) {
    EXPECT_EQ(&Net::Instance(), net);
    // After this the fixture's `net` and `object` refer to something destroyed and must not be
    // used again in the test.
    engine::Runtime::Current().DestroyNow(object);
    // This local hides the fixture's list of connections, which has the same name.
    Net& made = Net::Instance();
    EXPECT_NE(&made, nullptr);
    EXPECT_EQ(made.Owner().GetName(), "Net");
    EXPECT_EQ(&Net::Instance(), &made);
}
