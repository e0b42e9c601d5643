#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/Rc4Cipher.h"

// The two cipher streams of one connection, one per direction, and the packet compression. The
// send stream is used only by the thread that sends, the receive stream only by the thread that
// reads; both are keyed afresh before every connect.
class PacketCodec {
  public:
    // Keys both streams with the same key; false (logged) when the cipher is unavailable.
    bool SetKey(std::span<const uint8_t> key);

    void EncipherOutgoing(std::span<uint8_t> bytes) { send_.Apply(bytes); }
    void DecipherIncoming(std::span<uint8_t> bytes) { receive_.Apply(bytes); }
    Rc4Cipher& SendStream() { return send_; }
    Rc4Cipher& ReceiveStream() { return receive_; }

    // A zlib stream (two header bytes, DEFLATE data, Adler-32) at the default level, appended to
    // out. False only when zlib fails.
    static bool Compress(std::span<const uint8_t> packet, std::vector<uint8_t>& out);
    // Inflates one whole zlib stream into out (replacing its content). Fails with a reason when
    // the data is no valid zlib stream, ends early, has bytes after its end, or would inflate to
    // more than maxSize bytes.
    static bool Decompress(std::span<const uint8_t> stream, std::vector<uint8_t>& out, size_t maxSize,
                           std::string& error);

  private:
    Rc4Cipher send_;
    Rc4Cipher receive_;
};
