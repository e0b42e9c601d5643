/*
 * Compresses and inflates packets with zlib and keys the two cipher streams of a connection. The
 * static calls work through one compressor and one decompressor per thread, so threads share no
 * zlib state and need no lock. Each call resets its zlib stream first, which also clears whatever
 * a failed call left behind. Inflating goes through a scratch buffer that grows up to a
 * caller-given cap, and out is filled only once the whole stream has been accepted.
 */
#include "net/PacketCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// One compressor per thread, reset between packets: the same stream as a one-shot compress2 at
// the default level, without setting up the compressor's state for every packet.
class Deflater {
  public:
    Deflater() { ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (ok_) deflateEnd(&z_);
    }
    bool Compress(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        if (!ok_ || in.size() > UINT_MAX || deflateReset(&z_) != Z_OK) return false;
        const size_t start = out.size();
        const size_t bound = deflateBound(&z_, static_cast<uLong>(in.size()));
        // deflateBound gives the worst-case size, so one Z_FINISH call can complete the stream;
        // the unused tail is cut off below. Bytes already in out stay in front.
        out.resize(start + bound);
        z_.next_in = const_cast<Bytef*>(in.data());
        z_.avail_in = static_cast<uInt>(in.size());
        z_.next_out = out.data() + start;
        z_.avail_out = static_cast<uInt>(std::min<size_t>(bound, UINT_MAX));
        const int rc = deflate(&z_, Z_FINISH);
        // Anything but the end of the stream counts as failure, and out goes back to its old
        // length.
        if (rc != Z_STREAM_END) {
            out.resize(start);
            return false;
        }
        out.resize(start + (bound - z_.avail_out));
        return true;
    }

  private:
    z_stream z_{};
    bool ok_ = false;
};

// One decompressor per thread, with an output buffer kept between packets.
class Inflater {
  public:
    Inflater() { ok_ = inflateInit(&z_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&z_);
    }
    bool Decompress(std::span<const uint8_t> in, std::vector<uint8_t>& out, size_t maxSize,
                    std::string& error) {
        out.clear();
        if (!ok_ || inflateReset(&z_) != Z_OK) {
            error = "zlib could not be set up";
            return false;
        }
        if (in.size() > UINT_MAX) {
            error = "stream too long";
            return false;
        }
        z_.next_in = const_cast<Bytef*>(in.data());
        z_.avail_in = static_cast<uInt>(in.size());
        size_t produced = 0;
        int rc = Z_OK;
        for (;;) {
            if (scratch_.size() < kMinScratch) scratch_.resize(kMinScratch);
            // The scratch buffer may be larger than the cap, hence the smaller of the two. With
            // maxSize 100 the room is 101 bytes: a 100-byte result fits, and a 101st byte is
            // caught just below.
            const size_t room = std::min(scratch_.size(), maxSize + 1) - produced;
            z_.next_out = scratch_.data() + produced;
            z_.avail_out = static_cast<uInt>(std::min<size_t>(room, UINT_MAX));
            rc = inflate(&z_, Z_NO_FLUSH);
            produced = static_cast<size_t>(z_.next_out - scratch_.data());
            if (produced > maxSize) {
                error = "inflated size exceeds " + std::to_string(maxSize) + " bytes";
                return Fail();
            }
            if (rc == Z_STREAM_END) break;
            // Z_BUF_ERROR only means no progress was possible; the checks below tell a full buffer
            // from input that has run out.
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                error = std::string("invalid zlib stream") + (z_.msg ? std::string(": ") + z_.msg : "");
                return Fail();
            }
            // Full output is checked before spent input, since zlib may still hold bytes to write
            // after reading the last of the input.
            if (z_.avail_out == 0) {
                // Room for one byte past the cap tells a stream that would pass it.
                scratch_.resize(std::min(scratch_.size() * 2, maxSize + 1));
                continue;
            }
            if (z_.avail_in == 0) {
                error = "zlib stream ends early";
                return Fail();
            }
        }
        if (z_.avail_in != 0) {
            error = "bytes after the end of the zlib stream";
            return Fail();
        }
        out.assign(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(produced));
        Trim();
        return true;
    }

  private:
    static constexpr size_t kMinScratch = 64 * 1024;
    static constexpr size_t kKeptScratch = 1024 * 1024;

    bool Fail() {
        Trim();
        return false;
    }
    // An unusually large packet does not keep its buffer for the rest of the thread's life.
    void Trim() {
        if (scratch_.size() > kKeptScratch) {
            scratch_.resize(kMinScratch);
            scratch_.shrink_to_fit();
        }
    }

    z_stream z_{};
    bool ok_ = false;
    std::vector<uint8_t> scratch_;
};

}  // namespace

bool PacketCodec::SetKey(std::span<const uint8_t> key) {
    // Both calls run before the results are joined; a direct && would leave the receive stream on
    // its old key when the send stream fails.
    const bool sendKeyed = send_.SetKey(key);
    const bool receiveKeyed = receive_.SetKey(key);
    return sendKeyed && receiveKeyed;
}

bool PacketCodec::Compress(std::span<const uint8_t> packet, std::vector<uint8_t>& out) {
    thread_local Deflater deflater;
    return deflater.Compress(packet, out);
}

bool PacketCodec::Decompress(std::span<const uint8_t> stream, std::vector<uint8_t>& out, size_t maxSize,
                             std::string& error) {
    thread_local Inflater inflater;
    return inflater.Decompress(stream, out, maxSize, error);
}
