// fuzz-libs: net
// Feeds arbitrary bytes, in arbitrary chunks, through the frame decoder, with and without the
// cipher. Whatever it accepts must be a packet with a whole header, and framing a packet again
// and decoding it must give it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzQuiet.h"
#include "net/FrameCodec.h"
#include "net/Packet.h"
#include "net/Rc4Cipher.h"

namespace {

const uint8_t kKey[8] = {1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuiet();
    if (size < 2) return 0;
    const bool ciphered = data[0] & 1;
    const size_t chunk = 1 + data[1];  // 1 to 256 bytes per read
    std::vector<uint8_t> wire(data + 2, data + size);

    Rc4Cipher receive;
    if (ciphered) receive.SetKey({kKey, sizeof kKey});
    // A small inflate cap keeps each run short; the cap logic is the same at any size.
    frame::Decoder decoder(1 << 20);
    std::vector<std::vector<uint8_t>> packets;
    for (size_t at = 0; at < wire.size(); at += chunk) {
        const size_t n = std::min(chunk, wire.size() - at);
        decoder.Feed({wire.data() + at, n}, ciphered ? &receive : nullptr,
                     [&](std::vector<uint8_t>&& p) { packets.push_back(std::move(p)); });
    }
    for (const auto& p : packets) {
        if (p.size() < frame::kMinPacketSize || !Packet::FromBytes(p)) std::abort();
        std::vector<uint8_t> framed;
        if (!frame::Encode(p, true, nullptr, framed)) continue;  // too big to frame again
        frame::Decoder again(1 << 20);
        std::vector<std::vector<uint8_t>> back;
        again.Feed(framed, nullptr, [&](std::vector<uint8_t>&& q) { back.push_back(std::move(q)); });
        if (back.size() != 1 || back[0] != p || again.MidFrame()) std::abort();
    }
    return 0;
}
