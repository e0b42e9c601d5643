#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/Rc4Cipher.h"

// The frame format, the same in both directions and shared by the client and the local game
// server. A frame is a 4-byte little-endian frame word (bits 0-15: payload length; bit 30: the
// payload is compressed; the other bits written as 0 and ignored when read) and the payload, the
// packet, zlib-compressed when flagged. Every byte of the frame, header included, goes through
// the sender's cipher stream.
namespace frame {

inline constexpr size_t kHeaderSize = 4;
// Packets longer than this (129 bytes and more) are compressed when compression is on.
inline constexpr size_t kCompressThreshold = 128;
inline constexpr uint32_t kCompressedFlag = 0x40000000u;
inline constexpr uint32_t kLengthMask = 0xFFFFu;
inline constexpr size_t kMaxPayload = 0xFFFF;
// Largest packet that a compressed payload may inflate to; larger ones are dropped.
inline constexpr size_t kMaxInflatedSize = 16u << 20;
// A packet is at least its 6-byte header.
inline constexpr size_t kMinPacketSize = 6;

// Appends the enciphered frame of one packet to out. A payload that is still longer than 65535
// bytes after compression cannot be framed: it is refused with a logged error (out unchanged,
// false) instead of being sent with a cut length, and the cipher stream does not advance.
bool Encode(std::span<const uint8_t> packet, bool compress, Rc4Cipher* sendStream, std::vector<uint8_t>& out);

// Cuts a received byte stream into packets, in any chunking. Bytes are deciphered as they arrive
// (the same keystream positions as deciphering each header and then each payload). A payload that
// fails to inflate or inflates past kMaxInflatedSize, and a packet shorter than its header, are
// dropped with a logged error; the stream stays in step since the whole frame was read.
class Decoder {
  public:
    using Sink = std::function<void(std::vector<uint8_t>&& packet)>;
    // One whole frame's payload as it arrived, still compressed when flagged.
    using FrameSink = std::function<void(std::span<const uint8_t> payload, bool compressed)>;

    explicit Decoder(size_t maxInflatedSize = kMaxInflatedSize) : maxInflated_(maxInflatedSize) {}

    // Deciphers bytes in place with the receive stream (when given) and hands every complete
    // packet to sink, in order.
    void Feed(std::span<uint8_t> bytes, Rc4Cipher* receiveStream, const Sink& sink);
    // The same without the inflation: every complete frame's payload goes to sink as it is, for a
    // reader that inflates on its own terms (the local game server spreads it over its turns).
    void FeedFrames(std::span<uint8_t> bytes, Rc4Cipher* receiveStream, const FrameSink& sink);
    // Part of a frame has arrived and the rest has not.
    bool MidFrame() const { return buffer_.size() > start_; }
    void Reset();
    // Frames dropped so far (bad payloads, short packets).
    size_t Dropped() const { return dropped_; }

  private:
    // Consumes whole frames from data; returns the bytes used.
    size_t Cut(const uint8_t* data, size_t size, const FrameSink& sink);
    void Deliver(const uint8_t* payload, size_t length, bool compressed, const Sink& sink);

    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    size_t maxInflated_;
    size_t dropped_ = 0;
};

}  // namespace frame
