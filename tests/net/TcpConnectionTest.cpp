#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "LoopbackPeer.h"
#include "net/CipherKey.h"
#include "net/TcpConnection.h"

// The file's test types and helpers, apart from its unit's other files.
namespace tcp_connection_test {

// Both ends get this key, the connection through SetKey and the peer through its constructor.
const std::vector<uint8_t> kKey = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};

// The same arguments give the same bytes, so a test builds its expected packet anew instead of
// keeping a copy. With compressible set the seed has no effect: the bytes run 0 to 6 over and
// over, which zlib shrinks well, while the random ones do not shrink.
std::vector<uint8_t> Bytes(size_t n, uint32_t seed, bool compressible = false) {
    std::vector<uint8_t> v(n);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < n; ++i)
        v[i] = compressible ? static_cast<uint8_t>(i % 7) : static_cast<uint8_t>(rng());
    return v;
}

class Tcp : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::BindMainThread(); }
    // A connection to the peer, connected and accepted.
    std::unique_ptr<TcpConnection> Connect() {
        auto c = std::make_unique<TcpConnection>("127.0.0.1", peer.Port(), true);
        c->SetKey(kKey);
        auto pending = c->BeginConnect();
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void. The wait below
        // therefore tests pending again before it uses it.
        EXPECT_TRUE(pending);
        EXPECT_TRUE(peer.Accept());
        // A refused attempt counts as completed too, so IsConnected has to hold as well.
        EXPECT_TRUE(WaitFor([&] { return pending && pending->IsCompleted() && c->IsConnected(); }));
        return c;
    }
    // Drains the queue on every poll until at least count packets are there, so it can return more
    // than count. If the wait gives up first, the list is short and the caller's comparison fails.
    std::vector<std::vector<uint8_t>> Take(TcpConnection& c, size_t count) {
        std::vector<std::vector<uint8_t>> got;
        WaitFor([&] {
            while (auto p = c.TryDequeue())
                got.push_back(std::move(*p));
            return got.size() >= count;
        });
        return got;
    }
    // Test locals are destroyed before the fixture's members, so a connection made in a test goes
    // before its peer.
    LoopbackPeer peer{kKey};
};

TEST_F(Tcp, PacketsTravelBothWaysEnciphered) {
    auto c = Connect();
    const std::vector<std::vector<uint8_t>> out = {Bytes(10, 1), Bytes(129, 2, true), Bytes(5000, 3),
                                                   Bytes(60000, 4, true)};
    for (const auto& p : out)
        c->Send(p);
    std::vector<uint8_t> raw;
    EXPECT_EQ(peer.Read(out.size(), 5000, &raw), out);
    // The search uses the random packet because a repeating one could be absent merely for having
    // been compressed.
    EXPECT_EQ(std::search(raw.begin(), raw.end(), out[2].begin(), out[2].end()), raw.end())
        << "not in the clear";

    // Two frames in one write, then a frame whose header comes in two writes.
    auto two = peer.Frame(Bytes(6, 5));
    // Frames are built in the order they are written, because the cipher stream runs on from one
    // to the next.
    auto second = peer.Frame(Bytes(300, 6, true));
    two.insert(two.end(), second.begin(), second.end());
    peer.WriteRaw(two);
    auto split = peer.Frame(Bytes(40, 7));
    // The header is four bytes long, so this cuts it after two. The pauses let the reader meet
    // each part by itself; TCP does not promise that, but the packets must come out the same
    // either way.
    peer.WriteRaw({split.begin(), split.begin() + 2});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peer.WriteRaw({split.begin() + 2, split.begin() + 4});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peer.WriteRaw({split.begin() + 4, split.end()});
    EXPECT_EQ(Take(*c, 3),
              (std::vector<std::vector<uint8_t>>{Bytes(6, 5), Bytes(300, 6, true), Bytes(40, 7)}));
}

TEST_F(Tcp, CloseReturnsWhileTheReaderWaitsInTheMiddleOfAFrame) {
    auto c = Connect();
    auto f = peer.Frame(Bytes(50, 1));
    peer.WriteRaw(f);
    auto half = peer.Frame(Bytes(1000, 2));
    // The header and part of the body arrive, so the reader knows the length and waits for the
    // rest.
    half.resize(300);
    peer.WriteRaw(half);
    ASSERT_EQ(Take(*c, 1).size(), 1u);
    // To the reader these bytes continue the cut frame: 300 and some 24 more are still far short
    // of 1000.
    peer.WriteRaw(peer.Frame(Bytes(20, 3)));  // never taken before the close
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    c->Close();
    // The missing bytes will not come, so Close has to end the wait itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(c->IsConnected());
    c->Close();             // nothing left to close
    c->Send(Bytes(10, 4));  // no socket: dropped
}

TEST_F(Tcp, PacketsQueuedBeforeCloseCanStillBeTaken) {
    auto c = Connect();
    peer.WriteRaw(peer.Frame(Bytes(30, 1)));
    peer.CloseConnection();
    // The reader queues every frame before it meets the end of the stream.
    ASSERT_TRUE(WaitFor([&] { return !c->IsConnected(); }));
    // Closing must leave the queue alone: the packet is taken after it.
    c->Close();
    auto p = c->TryDequeue();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, Bytes(30, 1));
    EXPECT_FALSE(c->TryDequeue().has_value());
}

TEST_F(Tcp, APeerThatClosesMidFrameEndsTheConnectionWithALogLine) {
    // Capturing starts before the connection exists, so no line of its life is missed.
    engine::LogCapture log;
    auto c = Connect();
    auto whole = peer.Frame(Bytes(64, 1));
    auto cut = peer.Frame(Bytes(64, 2));
    // Twenty bytes are the whole header and a part of the 64-byte body.
    cut.resize(20);
    whole.insert(whole.end(), cut.begin(), cut.end());
    peer.WriteRaw(whole);
    peer.CloseConnection();
    ASSERT_TRUE(WaitFor([&] { return !c->IsConnected(); }));
    // The line may come after IsConnected has turned false, so it is waited for. The next check
    // does not wait and relies on the error having been logged earlier.
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Close Socket"); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "in the middle of a frame"));
    EXPECT_EQ(Take(*c, 1), std::vector<std::vector<uint8_t>>{Bytes(64, 1)});
}

TEST_F(Tcp, ACleanCloseAndAResetAreBothNoticed) {
    {
        engine::LogCapture log;
        auto c = Connect();
        peer.CloseConnection();
        ASSERT_TRUE(WaitFor([&] { return !c->IsConnected() && log.Contains("Close Socket"); }));
        // The stream ended between two frames, which is no error.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "middle"));
    }
    {
        engine::LogCapture log;
        auto c = Connect();
        peer.WriteRaw(peer.Frame(Bytes(8, 1)));
        ASSERT_EQ(Take(*c, 1).size(), 1u);
        c->Send(Bytes(8, 2));
        ASSERT_EQ(peer.Read(1).size(), 1u);
        c->Send(Bytes(8, 2));  // unread at the peer, so its close resets the connection
        // Gives the packet time to reach the peer's socket before the reset.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        peer.Reset();
        ASSERT_TRUE(WaitFor([&] { return !c->IsConnected(); }));
        EXPECT_TRUE(WaitFor(
            [&] { return log.Contains("SelectError Close Socket") || log.Contains("Close Socket"); }));
    }
}

TEST_F(Tcp, ABadCompressedFrameIsDroppedAndTheConnectionGoesOn) {
    engine::LogCapture log;
    auto c = Connect();
    std::vector<uint8_t> bad = {6, 0, 0, 0x40, 1, 2, 3, 4, 5, 6};  // flagged compressed, no zlib stream
    // Enciphered by hand, as Frame would build a valid frame. Passing through the peer's stream
    // keeps the next frame in step, and the length of 6 matches the body, so the reader can find
    // where that frame begins.
    peer.WriteRaw(peer.Encipher(bad));
    peer.WriteRaw(peer.Frame(Bytes(12, 9)));
    EXPECT_EQ(Take(*c, 1), std::vector<std::vector<uint8_t>>{Bytes(12, 9)});
    EXPECT_TRUE(c->IsConnected());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "compressed frame of 6 bytes was dropped"));
}

TEST_F(Tcp, AnOversizedPacketIsRefusedAndTheStreamStaysInStep) {
    engine::LogCapture log;
    auto c = Connect();
    // Random bytes, so compression cannot bring them under the limit. Had the refused packet moved
    // the cipher on, the peer could not read the next one.
    c->Send(Bytes(70000, 1));
    c->Send(Bytes(16, 2));
    EXPECT_EQ(peer.Read(1), std::vector<std::vector<uint8_t>>{Bytes(16, 2)});
    EXPECT_TRUE(peer.Silent(20));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "over the frame limit of 65535"));
    EXPECT_TRUE(c->IsConnected());
}

TEST_F(Tcp, ConnectFailuresAreLoggedAndLeaveItUnconnected) {
    engine::LogCapture log;
    // Read while the peer still listens; afterwards nothing answers on this port.
    const int port = peer.Port();
    peer.StopListening();
    TcpConnection refused("127.0.0.1", port, true);
    auto pending = refused.BeginConnect();
    ASSERT_TRUE(pending);
    ASSERT_TRUE(WaitFor([&] { return pending->IsCompleted(); }));
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_TRUE(WaitFor([&] { return log.Contains(engine::LogLevel::Error, "failed"); }));

    // Arguments that cannot work give null at once, unlike the refused connection above, which
    // gives a pending attempt that completes. Ports end at 65535.
    TcpConnection badPort("127.0.0.1", 70000, true);
    EXPECT_EQ(badPort.BeginConnect(), nullptr);
    TcpConnection noHost("", 1, true);
    EXPECT_EQ(noHost.BeginConnect(), nullptr);
    // Without any connect attempt, sending, taking and closing must all do nothing.
    TcpConnection idle("127.0.0.1", 1, true);
    idle.Send(Bytes(4, 1));
    EXPECT_FALSE(idle.TryDequeue().has_value());
    idle.Close();
}

TEST_F(Tcp, EveryConnectRestartsBothCipherStreams) {
    auto c = Connect();
    std::vector<uint8_t> firstRaw;
    c->Send(Bytes(20, 1));
    ASSERT_EQ(peer.Read(1, 5000, &firstRaw).size(), 1u);
    peer.WriteRaw(peer.Frame(Bytes(20, 2)));
    ASSERT_EQ(Take(*c, 1).size(), 1u);

    // Reconnect on the same object: both ends start from the key again.
    c->SetKey(kKey);
    auto pending = c->BeginConnect();
    ASSERT_TRUE(pending);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return c->IsConnected(); }));
    std::vector<uint8_t> againRaw;
    c->Send(Bytes(20, 1));
    ASSERT_EQ(peer.Read(1, 5000, &againRaw).size(), 1u);
    // The same packet under the same key gives the same raw bytes only if the stream began anew; a
    // stream that ran on would encipher it differently.
    EXPECT_EQ(againRaw, firstRaw);
    peer.WriteRaw(peer.Frame(Bytes(20, 2)));
    EXPECT_EQ(Take(*c, 1), std::vector<std::vector<uint8_t>>{Bytes(20, 2)});
}

// The connect attempts of one reconnect: the first finds nothing listening, and frames are sent
// before it and between the attempts (the queue's polls do). The socket that connects still
// starts both streams from the key, as the server expects of a new connection.
TEST(TcpReconnect, FramesWithoutASocketAndFailedAttemptsLeaveTheStreamsAtTheKey) {
    engine::Log::BindMainThread();
    int port = 0;
    {
        // Borrows a free port and gives it back, so that the first attempt is refused and a later
        // peer can listen on the same number.
        LoopbackPeer probe(kKey);
        port = probe.Port();
    }  // closed again: nothing listens there now
    TcpConnection c("127.0.0.1", port, true);
    c.SetKey(kKey);
    // Dropped for want of a socket, and it must not advance the cipher.
    c.Send(Bytes(30, 1));
    auto refused = c.BeginConnect();
    ASSERT_TRUE(refused);
    ASSERT_TRUE(WaitFor([&] { return refused->IsCompleted(); }));
    EXPECT_FALSE(c.IsConnected());
    c.Close();
    c.Send(Bytes(200, 2, true));

    LoopbackPeer peer(kKey, port);
    auto pending = c.BeginConnect();
    ASSERT_TRUE(pending);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitFor([&] { return c.IsConnected(); }));
    // The new peer deciphers from the start of the key, so this packet is readable only if the two
    // dropped ones and the refused attempt used up none of the stream.
    c.Send(Bytes(20, 3));
    EXPECT_EQ(peer.Read(1), std::vector<std::vector<uint8_t>>{Bytes(20, 3)});
    peer.WriteRaw(peer.Frame(Bytes(10, 4)));
    std::optional<std::vector<uint8_t>> got;
    ASSERT_TRUE(WaitFor([&] { return (got = c.TryDequeue()).has_value(); }));
    EXPECT_EQ(*got, Bytes(10, 4));
}

}  // namespace tcp_connection_test
