/*
 * Tests the framing of packets on the byte stream. A frame is a 4-byte little-endian word, with
 * the payload length in the low 16 bits and a compressed flag in bit 30, followed by the payload.
 * Word and payload are enciphered together with a keystream that runs on from frame to frame, so
 * sender and receiver must consume exactly the same bytes. The tests encode or hand-build frames,
 * feed them to a decoder in pieces and compare the packets it hands to a sink. Passing a null
 * stream leaves out the cipher, which makes the raw word readable.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "net/FrameCodec.h"
#include "net/PacketCodec.h"

// The file's test types and helpers, apart from its unit's other files.
namespace frame_codec_test {

const std::vector<uint8_t> kKey = {1, 2, 3, 4, 5, 6, 7, 8};

// The same arguments give the same bytes, so tests call this again for the expected packet instead
// of keeping a copy. The compressible kind repeats 8 letters; the other takes the low byte of each
// random number and does not shrink under zlib.
std::vector<uint8_t> Packet(size_t size, bool compressible, uint32_t seed = 1) {
    std::vector<uint8_t> p(size);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < size; ++i)
        p[i] = compressible ? static_cast<uint8_t>("abcabcab"[i % 8]) : static_cast<uint8_t>(rng());
    return p;
}

// Needs at least 4 bytes of a frame that is not enciphered: 28 00 FF BF gives 0xBFFF0028. The last
// byte is widened to unsigned first because a value of 0x80 or more, shifted by 24 as an int,
// would reach the sign bit.
uint32_t Word(const std::vector<uint8_t>& frame) {
    return frame[0] | frame[1] << 8 | frame[2] << 16 | static_cast<uint32_t>(frame[3]) << 24;
}

struct Received {
    std::vector<std::vector<uint8_t>> packets;
    // The callback holds a pointer to this object, which must outlive the Feed call. It takes over
    // the packet's buffer by moving it.
    frame::Decoder::Sink Sink() {
        return [this](std::vector<uint8_t>&& p) { packets.push_back(std::move(p)); };
    }
};

// Sender and receiver streams keyed alike; the wire is fed in the given chunk sizes (0 = the rest).
TEST(FrameCodec, RoundTripOverArbitraryChunking) {
    // The sizes sit at the edges: 6 is a bare header, 128 and 129 lie on either side of the
    // compression threshold, and 65000 random bytes leave room below 65535 for what zlib adds to
    // data it cannot shrink.
    const std::vector<std::vector<uint8_t>> packets = {
        Packet(6, false),    Packet(128, true), Packet(129, true),    Packet(1000, true),
        Packet(3000, false), Packet(6, true),   Packet(65000, false), Packet(40000, true)};
    // The last size of a pattern repeats until the wire is used up. {4, 6, 4, 128} cuts exactly at
    // the joints: word and payload of the first frame, then word and payload of the second.
    const std::vector<std::vector<size_t>> chunkings = {
        {0},        // every frame in one read
        {2, 2, 0},  // a header split 2 + 2
        {1},        // one byte at a time
        {3, 5, 7, 11, 13, 4096},
        {4, 6, 4, 128},
    };
    for (const auto& pattern : chunkings) {
        PacketCodec sender, receiver;
        ASSERT_TRUE(sender.SetKey(kKey));
        ASSERT_TRUE(receiver.SetKey(kKey));
        std::vector<uint8_t> wire;
        for (const auto& p : packets)
            ASSERT_TRUE(frame::Encode(p, true, &sender.SendStream(), wire));
        frame::Decoder decoder;
        Received got;
        size_t at = 0, step = 0;
        while (at < wire.size()) {
            size_t n = pattern[std::min(step, pattern.size() - 1)];
            // Zero, or more than is left, becomes the rest of the wire, so the loop always
            // advances and never reads past the end.
            if (n == 0 || n > wire.size() - at) n = wire.size() - at;
            ++step;
            decoder.Feed({wire.data() + at, n}, &receiver.ReceiveStream(), got.Sink());
            at += n;
        }
        // The wire ends on a frame boundary, so nothing may be left waiting.
        EXPECT_FALSE(decoder.MidFrame());
        ASSERT_EQ(got.packets.size(), packets.size()) << "chunking starting " << pattern[0];
        for (size_t i = 0; i < packets.size(); ++i)
            EXPECT_EQ(got.packets[i], packets[i]) << i;
    }
}

TEST(FrameCodec, PacketsOver128BytesAreCompressedWhenCompressionIsOn) {
    struct Row {
        size_t size;
        bool compress;
        bool flagged;
    };
    for (const Row& row :
         {Row{128, true, false}, Row{129, true, true}, Row{129, false, false}, Row{6, true, false}}) {
        std::vector<uint8_t> wire;
        ASSERT_TRUE(frame::Encode(Packet(row.size, true), row.compress, nullptr, wire));
        const uint32_t word = Word(wire);
        EXPECT_EQ((word & frame::kCompressedFlag) != 0, row.flagged) << row.size;
        EXPECT_EQ(word & ~(frame::kCompressedFlag | frame::kLengthMask), 0u) << "other bits are written as 0";
        // The length counts the payload as sent, after compression, without the 4 bytes of the
        // word itself.
        EXPECT_EQ(word & frame::kLengthMask, wire.size() - 4);
        if (!row.flagged) {
            EXPECT_EQ(wire.size(), row.size + 4);
        }
    }
}

TEST(FrameCodec, OnlyTheLengthAndTheCompressedBitAreRead) {
    const auto plain = Packet(40, false);
    std::vector<uint8_t> compressed;
    ASSERT_TRUE(PacketCodec::Compress(Packet(300, true), compressed));
    // Builds the frame by hand because Encode writes the unused bits as 0 and could not produce
    // these words.
    auto frameOf = [](uint32_t word, const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> f = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                  static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
        f.insert(f.end(), payload.begin(), payload.end());
        return f;
    };
    std::vector<uint8_t> wire = frameOf(0xBFFF0000u | 40u, plain);  // bits 16-29 and 31 set
    // Sets bits 31 and 16 beside the flag. If bit 16 were taken as part of the length, the decoder
    // would wait for 65536 more bytes and the second packet would never come out.
    auto second = frameOf(0x40000000u | 0x80010000u | static_cast<uint32_t>(compressed.size()), compressed);
    wire.insert(wire.end(), second.begin(), second.end());
    frame::Decoder decoder;
    Received got;
    decoder.Feed(wire, nullptr, got.Sink());
    ASSERT_EQ(got.packets.size(), 2u);
    EXPECT_EQ(got.packets[0], plain);
    EXPECT_EQ(got.packets[1], Packet(300, true));
}

TEST(FrameCodec, OversizedPacketIsRefusedWithoutAdvancingTheStream) {
    engine::LogCapture log;
    PacketCodec sender, receiver;
    ASSERT_TRUE(sender.SetKey(kKey));
    ASSERT_TRUE(receiver.SetKey(kKey));
    std::vector<uint8_t> wire;
    // 70000 random bytes stay over the limit even with compression on; 65536 without compression
    // is just one byte too many.
    EXPECT_FALSE(frame::Encode(Packet(70000, false), true, &sender.SendStream(), wire));
    EXPECT_FALSE(frame::Encode(Packet(65536, false), false, &sender.SendStream(), wire));
    // A refusal must write nothing and use no keystream. Had it used any, the receiver would
    // decipher the next word with the wrong bytes and lose the frame boundaries.
    EXPECT_TRUE(wire.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("over the frame limit of 65535"));

    // A packet that compresses below the limit is fine, and the streams are still in step.
    ASSERT_TRUE(frame::Encode(Packet(200000, true), true, &sender.SendStream(), wire));
    ASSERT_TRUE(frame::Encode(Packet(65535 - 4, false), false, &sender.SendStream(), wire));
    frame::Decoder decoder;
    Received got;
    decoder.Feed(wire, &receiver.ReceiveStream(), got.Sink());
    ASSERT_EQ(got.packets.size(), 2u);
    EXPECT_EQ(got.packets[0], Packet(200000, true));
}

TEST(FrameCodec, BadFramesAreDroppedAndTheStreamStaysInStep) {
    engine::LogCapture log;
    std::vector<uint8_t> bomb;
    // Zeros shrink by about a thousand to one, so a payload one byte over the inflated limit still
    // fits in a frame. The size check below matters because a larger value would spill out of the
    // 16 length bits.
    ASSERT_TRUE(PacketCodec::Compress(std::vector<uint8_t>(frame::kMaxInflatedSize + 1, 0), bomb));
    ASSERT_LT(bomb.size(), 65535u);
    // Takes the word as given, so the caller must keep the length equal to the payload size;
    // otherwise the following frames would be cut in the wrong places.
    auto raw = [](uint32_t word, std::vector<uint8_t> payload) {
        std::vector<uint8_t> f = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                  static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
        f.insert(f.end(), payload.begin(), payload.end());
        return f;
    };
    std::vector<std::vector<uint8_t>> frames = {
        raw(0, {}),                                                              // empty payload
        raw(5, {1, 2, 3, 4, 5}),                                                 // shorter than the header
        raw(frame::kCompressedFlag | 6, {9, 9, 9, 9, 9, 9}),                     // no zlib stream
        raw(frame::kCompressedFlag | static_cast<uint32_t>(bomb.size()), bomb),  // inflates past the cap
        raw(6, {1, 0, 2, 0, 3, 0}),                                              // fine
    };
    PacketCodec sender, receiver;
    ASSERT_TRUE(sender.SetKey(kKey));
    ASSERT_TRUE(receiver.SetKey(kKey));
    std::vector<uint8_t> wire;
    for (auto& f : frames) {
        // Enciphers word and payload in one go and in wire order, as the receiver will decipher
        // them.
        sender.EncipherOutgoing(f);
        wire.insert(wire.end(), f.begin(), f.end());
    }
    frame::Decoder decoder;
    Received got;
    decoder.Feed(wire, &receiver.ReceiveStream(), got.Sink());
    // The good frame comes last on purpose: it is readable only if the four bad ones were
    // deciphered to their end before being dropped.
    ASSERT_EQ(got.packets.size(), 1u);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(got.packets[0], (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(decoder.Dropped(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("shorter than its 6-byte header"));
    EXPECT_TRUE(log.Contains("exceeds"));
}

TEST(FrameCodec, RekeyingRestartsTheStream) {
    PacketCodec codec;
    ASSERT_TRUE(codec.SetKey(kKey));
    std::vector<uint8_t> first, later;
    ASSERT_TRUE(frame::Encode(Packet(20, false), true, &codec.SendStream(), first));
    ASSERT_TRUE(frame::Encode(Packet(20, false), true, &codec.SendStream(), later));
    // The same packet gives different bytes because the second frame uses the next part of the
    // keystream.
    EXPECT_NE(first, later);
    ASSERT_TRUE(codec.SetKey(kKey));
    std::vector<uint8_t> again;
    ASSERT_TRUE(frame::Encode(Packet(20, false), true, &codec.SendStream(), again));
    EXPECT_EQ(again, first);

    // Two frames enciphered one after the other equal their concatenation enciphered at once.
    PacketCodec a, b;
    ASSERT_TRUE(a.SetKey(kKey));
    ASSERT_TRUE(b.SetKey(kKey));
    std::vector<uint8_t> separately, together;
    // Encode appends to the vector, so the two calls build one wire.
    ASSERT_TRUE(frame::Encode(Packet(10, false, 3), false, &a.SendStream(), separately));
    ASSERT_TRUE(frame::Encode(Packet(300, true), false, &a.SendStream(), separately));
    ASSERT_TRUE(frame::Encode(Packet(10, false, 3), false, nullptr, together));
    ASSERT_TRUE(frame::Encode(Packet(300, true), false, nullptr, together));
    // The plain frames, words included, are enciphered as one block. Equality shows that the
    // keystream covers the words and does not restart between frames.
    b.EncipherOutgoing(together);
    EXPECT_EQ(separately, together);
}

TEST(FrameCodec, AHalfFrameIsHeldUntilTheRestArrives) {
    std::vector<uint8_t> wire;
    ASSERT_TRUE(frame::Encode(Packet(50, false), false, nullptr, wire));
    frame::Decoder decoder;
    Received got;
    // 30 of 54 bytes: the word and 26 of the 50 payload bytes.
    decoder.Feed({wire.data(), 30}, nullptr, got.Sink());
    EXPECT_TRUE(decoder.MidFrame());
    EXPECT_TRUE(got.packets.empty());
    // Throws the half frame away. Without this, the 24 missing bytes would be taken from the start
    // of the next feed and the packet would be wrong. No cipher is used here, so there is no
    // keystream position to restore.
    decoder.Reset();
    EXPECT_FALSE(decoder.MidFrame());
    decoder.Feed(wire, nullptr, got.Sink());
    EXPECT_EQ(got.packets.size(), 1u);
}

}  // namespace frame_codec_test
