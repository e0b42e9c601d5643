/*
 * Packs packets into frames, a header word followed by the payload, and cuts a received byte
 * stream back into packets. Encode builds the frame and then runs the cipher over it; the decoder
 * deciphers bytes as they arrive, cuts off whole frames and holds an incomplete tail in buffer_.
 * The cipher streams move on with the bytes, so data must pass through once and in order.
 */
#include "net/FrameCodec.h"

#include <cstring>

#include "engine/base/Log.h"
#include "net/NetLog.h"
#include "net/PacketCodec.h"

namespace frame {

namespace {

// Low byte first on any machine: 0x00010203 is written as 03 02 01 00.
void PutWord(uint8_t* p, uint32_t word) {
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
    p[2] = static_cast<uint8_t>(word >> 16);
    p[3] = static_cast<uint8_t>(word >> 24);
}

uint32_t GetWord(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool Encode(std::span<const uint8_t> packet, bool compress, Rc4Cipher* sendStream,
            std::vector<uint8_t>& out) {
    // The frame is appended to what out already holds, and each failure cuts out back to this
    // size.
    const size_t start = out.size();
    out.resize(start + kHeaderSize);
    uint32_t flag = 0;
    if (compress && packet.size() > kCompressThreshold) {
        if (!PacketCodec::Compress(packet, out)) {
            out.resize(start);
            netlog::Error("[NetFrame] compression of a " + std::to_string(packet.size()) +
                          "-byte packet failed; not sent");
            return false;
        }
        flag = kCompressedFlag;
    } else {
        out.insert(out.end(), packet.begin(), packet.end());
    }
    const size_t payload = out.size() - start - kHeaderSize;
    // Checked after compression, so a 70000-byte packet can still go out if it shrinks enough.
    if (payload > kMaxPayload) {
        out.resize(start);
        netlog::Error("[NetFrame] a packet of " + std::to_string(packet.size()) + " bytes is " +
                      std::to_string(payload) +
                      " bytes after compression, over the frame limit of 65535; not sent");
        return false;
    }
    PutWord(out.data() + start, flag | static_cast<uint32_t>(payload));
    // Comes last, covering header and payload but not earlier frames in out. Rejected packets have
    // returned by now and leave the send stream where it was.
    if (sendStream) sendStream->Keystream(out.data(), start, out.size() - start);
    return true;
}

void Decoder::Reset() {
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(buffer_);
    start_ = 0;
}

void Decoder::Feed(std::span<uint8_t> bytes, Rc4Cipher* receiveStream, const Sink& sink) {
    FeedFrames(bytes, receiveStream, [&](std::span<const uint8_t> payload, bool compressed) {
        Deliver(payload.data(), payload.size(), compressed, sink);
    });
}

void Decoder::FeedFrames(std::span<uint8_t> bytes, Rc4Cipher* receiveStream, const FrameSink& sink) {
    if (bytes.empty()) return;
    // Deciphers in place, changing the caller's bytes. The held tail is therefore plain already
    // and must not pass the cipher again.
    if (receiveStream) receiveStream->Apply(bytes);
    if (!MidFrame()) {
        // Nothing held back: cut straight from the caller's buffer and keep only the tail.
        start_ = 0;
        const size_t used = Cut(bytes.data(), bytes.size(), sink);
        if (used == bytes.size()) {
            // Nothing held: an idle connection keeps no buffer from a large frame before.
            std::vector<uint8_t>().swap(buffer_);
            return;
        }
        buffer_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    start_ += Cut(buffer_.data() + start_, buffer_.size() - start_, sink);
    if (start_ == buffer_.size()) {
        std::vector<uint8_t>().swap(buffer_);
        start_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        // The tail is moved only when over half the buffer is used up: with 60 of 100 bytes
        // consumed, 40 are moved.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
}

size_t Decoder::Cut(const uint8_t* data, size_t size, const FrameSink& sink) {
    size_t used = 0;
    while (size - used >= kHeaderSize) {
        const uint32_t word = GetWord(data + used);
        const size_t length = word & kLengthMask;
        // An incomplete frame is left uncounted from its header on, so the next feed reads that
        // header again.
        if (size - used - kHeaderSize < length) break;
        // The payload points into the buffer being cut, so a sink that needs it later has to copy
        // it.
        sink({data + used + kHeaderSize, length}, (word & kCompressedFlag) != 0);
        used += kHeaderSize + length;
    }
    return used;
}

void Decoder::Deliver(const uint8_t* payload, size_t length, bool compressed, const Sink& sink) {
    std::vector<uint8_t> packet;
    if (compressed) {
        std::string error;
        if (!PacketCodec::Decompress({payload, length}, packet, maxInflated_, error)) {
            ++dropped_;
            netlog::Error("[NetFrame] a compressed frame of " + std::to_string(length) +
                          " bytes was dropped: " + error);
            return;
        }
    } else {
        packet.assign(payload, payload + length);
    }
    // Drops only this packet; the cutting goes by the frame's length, so later frames are not
    // affected.
    if (packet.size() < kMinPacketSize) {
        ++dropped_;
        netlog::Error("[NetFrame] a packet of " + std::to_string(packet.size()) +
                      " bytes is shorter than its 6-byte header; dropped");
        return;
    }
    sink(std::move(packet));
}

}  // namespace frame
