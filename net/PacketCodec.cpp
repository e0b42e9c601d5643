#include "net/PacketCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

bool PacketCodec::SetKey(std::span<const uint8_t> key) {
    const bool sendKeyed = send_.SetKey(key);
    const bool receiveKeyed = receive_.SetKey(key);
    return sendKeyed && receiveKeyed;
}

bool PacketCodec::Compress(std::span<const uint8_t> packet, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    uLongf capacity = compressBound(static_cast<uLong>(packet.size()));
    out.resize(start + capacity);
    const int rc = compress2(out.data() + start, &capacity, packet.data(), static_cast<uLong>(packet.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) {
        out.resize(start);
        return false;
    }
    out.resize(start + capacity);
    return true;
}

bool PacketCodec::Decompress(std::span<const uint8_t> stream, std::vector<uint8_t>& out, size_t maxSize,
                             std::string& error) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "inflateInit failed";
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    // Most packets inflate to a few times their compressed size; grow from there up to the cap.
    size_t capacity = std::min(maxSize, std::max<size_t>(256, stream.size() * 4));
    int rc = Z_OK;
    for (;;) {
        out.resize(capacity);
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(std::min<size_t>(capacity - z.total_out, UINT_MAX));
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        if (z.avail_out == 0) {
            if (capacity >= maxSize) {
                // Full at the cap: the stream may still end exactly here.
                uint8_t probe = 0;
                z.next_out = &probe;
                z.avail_out = 1;
                rc = inflate(&z, Z_NO_FLUSH);
                if (z.avail_out == 0) {
                    error = "inflated size exceeds " + std::to_string(maxSize) + " bytes";
                    inflateEnd(&z);
                    out.clear();
                    return false;
                }
                if (rc != Z_STREAM_END && z.avail_in == 0) rc = Z_BUF_ERROR;
                break;
            }
            capacity = std::min(maxSize, capacity * 2);
            continue;
        }
        if (z.avail_in == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    const size_t produced = z.total_out;
    const bool trailing = z.avail_in != 0;
    const char* message = z.msg;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        error = rc == Z_BUF_ERROR ? "zlib stream ends early" : std::string("invalid zlib stream") + (message ? std::string(": ") + message : "");
        out.clear();
        return false;
    }
    if (trailing) {
        error = "bytes after the end of the zlib stream";
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}
