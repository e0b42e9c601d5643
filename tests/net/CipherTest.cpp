/*
 * Checks the RC4 cipher against known answers, then the packet codec that uses it for enciphering
 * and zlib for compression. RC4 XORs its keystream into the data, so enciphering zeros lays the
 * keystream bare for comparison. The codec tests key two codecs alike and pass what one enciphers
 * to the other, which works only while both have consumed the same number of bytes. Compression is
 * called statically and needs no key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/PacketCodec.h"
#include "net/Rc4Cipher.h"

namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
    std::vector<uint8_t> out;
    // The bound i + 1 drops an odd last digit, and an empty string gives an empty vector.
    // std::stoi throws on a pair that does not start with a hex digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Uses a fresh cipher for each call, so the result starts at keystream byte 0 whatever ran before.
std::vector<uint8_t> Keystream(const std::vector<uint8_t>& key, size_t length) {
    Rc4Cipher rc4;
    EXPECT_TRUE(rc4.SetKey(key));
    std::vector<uint8_t> zeros(length, 0);
    rc4.Apply(zeros);
    return zeros;
}

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

// The keystream of RFC 6229 for the keys 0x0102...: 16 bytes at each offset.
TEST(Rc4Cipher, KeystreamMatchesPublishedVectors) {
    struct Row {
        std::string key;
        size_t offset;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
        {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
        {"0102030405060708", 16, "8263efdb45c4a18684ef87e6b19e5b09"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
        {"0102030405060708090a0b0c0d0e0f10", 240, "065902e4b620f6cc36c8589f66432f2b"},
        {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
        {"0102030405060708090a0b0c0d0e0f10", 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
    };
    for (const Row& row : rows) {
        // The cipher cannot skip ahead, so the stream is produced from its start and only the last
        // 16 bytes are kept: offset 4096 takes 4112 bytes.
        const auto stream = Keystream(Hex(row.key), row.offset + 16);
        const std::vector<uint8_t> got(stream.begin() + static_cast<long>(row.offset), stream.end());
        EXPECT_EQ(got, Hex(row.expected)) << "key " << row.key << " offset " << row.offset;
    }
}

TEST(Rc4Cipher, ClassicTextVectors) {
    struct Row {
        std::string key, plain, cipher;
    };
    for (const Row& row : std::vector<Row>{{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                                           {"Wiki", "pedia", "1021bf0420"},
                                           {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"}}) {
        Rc4Cipher rc4;
        ASSERT_TRUE(rc4.SetKey(Bytes(row.key)));
        auto data = Bytes(row.plain);
        rc4.Apply(data);
        EXPECT_EQ(data, Hex(row.cipher)) << row.key;
    }
}

TEST(Rc4Cipher, CallsContinueOneStreamAndRekeyingRestartsIt) {
    const std::vector<uint8_t> key = Hex("0102030405060708");
    const auto whole = Keystream(key, 300);
    Rc4Cipher rc4;
    ASSERT_TRUE(rc4.SetKey(key));
    std::vector<uint8_t> pieces(300, 0);
    // The calls pass a buffer, a start and a count. 7 + 0 + 200 + 93 covers the 300 bytes without
    // a gap, and the empty call must not use up a keystream byte, or everything from index 7 on
    // would differ.
    rc4.Keystream(pieces.data(), 0, 7);
    rc4.Keystream(pieces.data(), 7, 0);
    rc4.Keystream(pieces.data(), 7, 200);
    rc4.Keystream(pieces.data(), 207, 93);
    EXPECT_EQ(pieces, whole);

    // 300 bytes have been consumed by now; setting even the same key must go back to byte 0.
    ASSERT_TRUE(rc4.SetKey(key));
    std::vector<uint8_t> again(16, 0);
    rc4.Apply(again);
    EXPECT_EQ(again, std::vector<uint8_t>(whole.begin(), whole.begin() + 16));
}

TEST(Rc4Cipher, RefusesKeysOutOfRange) {
    Rc4Cipher rc4;
    // A key holds 1 to 256 bytes, the size of RC4's state table. A refused key must leave a new
    // cipher unkeyed.
    EXPECT_FALSE(rc4.SetKey({}));
    EXPECT_FALSE(rc4.SetKey(std::vector<uint8_t>(257, 1)));
    EXPECT_FALSE(rc4.Keyed());
}

TEST(PacketCodec, TwoCodecsKeyedAlikeRoundTripFramesOfAnySize) {
    const std::vector<uint8_t> key = Hex("0011223344556677");
    PacketCodec client, server;
    ASSERT_TRUE(client.SetKey(key));
    ASSERT_TRUE(server.SetKey(key));
    // One pair of codecs carries the six frames without rekeying, so each starts where the one
    // before it ended. The empty frame must move neither stream, and the 17 bytes after the 5000
    // show that the long frame left them in step.
    for (size_t size : {0u, 1u, 4u, 129u, 5000u, 17u}) {
        std::vector<uint8_t> plain(size);
        for (size_t i = 0; i < size; ++i)
            plain[i] = static_cast<uint8_t>(i * 31 + size);
        auto wire = plain;
        client.EncipherOutgoing(wire);
        // A very short frame can come out unchanged if its keystream bytes happen to be zero, and
        // an empty one is bound to.
        if (size > 4) {
            EXPECT_NE(wire, plain);
        }
        server.DecipherIncoming(wire);
        EXPECT_EQ(wire, plain) << size;
    }
}

TEST(PacketCodec, CompressionIsZlibAndRoundTrips) {
    std::vector<uint8_t> packet(129, 'a');
    std::vector<uint8_t> stream;
    ASSERT_TRUE(PacketCodec::Compress(packet, stream));
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0], 0x78);  // zlib header: deflate, 32 KiB window
    // The two header bytes, read as a big-endian number, must divide by 31: 0x78 0x9C is 30876 =
    // 31 * 996.
    EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0);
    std::vector<uint8_t> back;
    std::string error;
    ASSERT_TRUE(PacketCodec::Decompress(stream, back, 1000, error)) << error;
    EXPECT_EQ(back, packet);
}

TEST(PacketCodec, DecompressRefusesBadStreamsAndCapsTheInflatedSize) {
    std::vector<uint8_t> packet(5000, 'z');
    std::vector<uint8_t> stream;
    ASSERT_TRUE(PacketCodec::Compress(packet, stream));
    std::vector<uint8_t> out;
    std::string error;

    EXPECT_TRUE(PacketCodec::Decompress(stream, out, 5000, error)) << "exactly at the cap";
    EXPECT_EQ(out.size(), 5000u);
    EXPECT_FALSE(PacketCodec::Decompress(stream, out, 4999, error));
    EXPECT_NE(error.find("exceeds"), std::string::npos) << error;
    // The successful call above left 5000 bytes in out, so this shows that a failure clears the
    // output and no partial data stays behind.
    EXPECT_TRUE(out.empty());

    auto cut = stream;
    // Cuts into zlib's 4-byte checksum at the end: the deflate data is whole, but the stream never
    // finishes.
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(PacketCodec::Decompress(cut, out, 100000, error));

    auto garbage = stream;
    // The low four bits name the compression method; here they are 1, where deflate is 8.
    garbage[0] = 0x11;
    EXPECT_FALSE(PacketCodec::Decompress(garbage, out, 100000, error));

    auto trailing = stream;
    // The buffer must hold exactly one stream, so even a single byte after its end is refused.
    trailing.push_back(0);
    EXPECT_FALSE(PacketCodec::Decompress(trailing, out, 100000, error));
}
