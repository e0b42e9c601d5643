// A game server session without a socket: bytes in, in any chunking, reply frames out; bad
// compressed frames are dropped and the session goes on; inflation is paced by the budget.
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/base/Log.h"
#include "net/CipherKey.h"
#include "net/FrameCodec.h"
#include "net/PacketCodec.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/OfflineSession.h"

namespace {

using Clock = SessionProtocol::Clock;

// The client's end of a session: its cipher streams, framing and cutting.
class ClientEnd {
  public:
    // Both cipher directions start from the default key and move on with each frame made or read.
    // One ClientEnd therefore serves one session, and its frames must reach that session in the
    // order they were made.
    ClientEnd() {
        const CipherKey key = DefaultCipherKey();
        codec.SetKey(key);
    }
    std::vector<uint8_t> Frame(const Packet& packet, bool compress = true) {
        std::vector<uint8_t> out;
        frame::Encode(packet.ToBytes(), compress, &codec.SendStream(), out);
        return out;
    }
    // A frame flagged compressed around the given payload, enciphered.
    std::vector<uint8_t> CompressedFrame(std::vector<uint8_t> payload) {
        // The frame opens with a 32-bit word, low byte first, holding the payload length with the
        // flag or'ed in. A length of 300 (0x12C) gives 2C 01 00 00 before the flag and the cipher
        // are applied.
        const uint32_t word = frame::kCompressedFlag | static_cast<uint32_t>(payload.size());
        std::vector<uint8_t> out = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                    static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
        out.insert(out.end(), payload.begin(), payload.end());
        codec.EncipherOutgoing(out);
        return out;
    }
    std::vector<Packet> Replies(std::vector<uint8_t> bytes) {
        std::vector<Packet> out;
        decoder.Feed(bytes, &codec.ReceiveStream(),
                     [&](std::vector<uint8_t>&& p) { out.push_back(*Packet::FromBytes(p)); });
        return out;
    }
    PacketCodec codec;
    frame::Decoder decoder;
};

Packet Heartbeat(size_t body = 0) {
    return Packet(PacketHeader(1, 1, 0), std::vector<uint8_t>(body, 0));
}

// EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that return
// void.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(PacketCodec::Compress(data, out));
    return out;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class Sessions : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        std::string error;
        auto data = GameData::Load(GameData::DefaultPath(), error);
        ASSERT_TRUE(data) << error;
        server = std::make_unique<GameServer>(io, options, std::move(*data));
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    asio::io_context io;
    ServerOptions options;
    std::unique_ptr<GameServer> server;
    engine::LogCapture log;
};

}  // namespace

TEST_F(Sessions, ALoginArrivingInPiecesIsAnswered) {
    OfflineSession session(*server);
    ClientEnd client;
    MsgLoginVerifyReq req;
    req.set_account("alice");
    req.set_password("alice-pw");
    const auto bytes = client.Frame(Packet(PacketHeader(3, 1, 0), *ProtoCodec::Serialize(req)));
    std::vector<Packet> replies;
    // Three bytes at a time split even the four-byte length word over two calls; min shortens the
    // last piece when the frame's size is not a multiple of three.
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - at);
        for (auto& p : client.Replies(session.Feed({bytes.data() + at, n})))
            replies.push_back(std::move(p));
    }
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].header.msgId, 4);
    EXPECT_EQ(ProtoCodec::Deserialize<MsgLoginVerifyRep>(replies[0].body)->result(),
              MsgLoginVerifyRep::Success);
}

// Each bad frame is dropped with a line saying why, and the heartbeat after it is answered.
TEST_F(Sessions, ABadCompressedFrameIsDroppedAndTheSessionGoesOn) {
    // A good stream that two cases damage: one loses five bytes, the four-byte Adler-32 checksum
    // and one byte of compressed data, and the other gains a stray byte after its end.
    auto stream = Zlib(std::vector<uint8_t>(100, 7));
    auto trailing = stream;
    trailing.push_back(0);
    // The zeros of the first case deflate to a tiny fraction of their size, so only inflating them
    // shows the excess byte. The 0xAB bytes already fail as a zlib header, whose low four bits
    // must be 8 for deflate. The last case is a sound stream that yields 3 bytes where a header
    // needs 6.
    const struct {
        const char* name;
        std::vector<uint8_t> payload;
        const char* reason;
    } cases[] = {
        {"past the cap", Zlib(std::vector<uint8_t>(SessionProtocol::kMaxPacket + 1, 0)),
         "inflated size exceeds 16777216 bytes"},
        {"not zlib", std::vector<uint8_t>(40, 0xAB), "invalid zlib stream"},
        {"cut short", std::vector<uint8_t>(stream.begin(), stream.end() - 5), "zlib stream ends early"},
        {"bytes after it", trailing, "bytes after the end of the zlib stream"},
        {"shorter than a header", Zlib({1, 2, 3}), "shorter than its 6-byte header"},
    };
    // A fresh session and client per case start the cipher streams over, and the cleared log keeps
    // one case's reason from satisfying the next.
    for (const auto& c : cases) {
        OfflineSession session(*server);
        ClientEnd client;
        log.Clear();
        // A braced list is evaluated left to right, so the bad frame is enciphered before the
        // heartbeat, the order in which the session reads them. The one reply shows that the
        // cipher streams stayed in step across the dropped frame.
        const auto replies = client.Replies(
            session.Feed(Concat({client.CompressedFrame(c.payload), client.Frame(Heartbeat())})));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].header.msgId, 1) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
    }
}

namespace {

class Recorder : public SessionProtocol::Link {
  public:
    void Reply(std::vector<uint8_t>&& packet) override { replies.push_back(std::move(packet)); }
    void Drop() override {}
    std::vector<std::vector<uint8_t>> replies;
};

}  // namespace

// A 3 MiB packet at 1 MiB a second: one second's worth at once, in slices, then a slice whenever
// the budget has refilled by one; the packet is handled once the last byte is inflated, two
// seconds on.
TEST_F(Sessions, InflationIsSlicedAndPacedByTheBudget) {
    // The rate has to be set before the server is built; the fixture's own server was already
    // built with the default options in SetUp, hence a second one.
    options.inflateRate = 1u << 20;
    std::string error;
    GameServer paced(io, options, *GameData::Load(GameData::DefaultPath(), error));
    Recorder link;
    SessionProtocol session(paced, 1, link);
    ClientEnd client;
    // Six header bytes and the body make exactly 3 MiB once inflated. The zeros compress to very
    // little, so it is the inflated size that the budget paces, not the bytes received.
    auto frame = client.Frame(Heartbeat((3u << 20) - 6));
    session.Receive(frame);

    const Clock::time_point start = Clock::now();
    // Time is handed to Work and moves only by jumping to ThrottledUntil, so two seconds pass
    // without sleeping.
    Clock::time_point now = start;
    int turns = 0, throttled = 0;
    for (;;) {
        const auto step = session.Work(now);
        ++turns;
        if (step == SessionProtocol::Step::Idle) break;
        if (step == SessionProtocol::Step::Throttled) {
            ++throttled;
            EXPECT_TRUE(link.replies.empty());
            now = session.ThrottledUntil();
        }
        ASSERT_LT(turns, 100);
    }
    ASSERT_EQ(link.replies.size(), 1u);
    // 3 MiB in slices of 256 KiB takes at least 12 turns. The starting budget covers the first
    // MiB; the other 2 MiB are 8 slices, each waiting for 0.25 s of refill.
    EXPECT_GE(turns, 12) << "at most 256 KiB a turn";
    EXPECT_GE(throttled, 8) << "after the first MiB, a slice at most every quarter second";
    const double seconds = std::chrono::duration<double>(now - start).count();
    // 2 MiB at 1 MiB a second takes 2 s; the lower bound leaves room for rounding, the upper for
    // about one more slice of waiting.
    EXPECT_GE(seconds, 1.99);
    EXPECT_LE(seconds, 2.3);
    EXPECT_FALSE(session.Busy());
}
