/*
 * Converts packets to and from their byte form, composing each header number byte by byte so the
 * layout does not depend on the processor's byte order.
 */
#include "net/Packet.h"

namespace {

uint16_t Get16(const uint8_t* p) {
    // The low byte comes first: 0x34 0x12 reads as 0x1234.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

std::optional<Packet> Packet::FromBytes(std::span<const uint8_t> bytes) {
    // Exactly six bytes pass and give an empty body.
    if (bytes.size() < PacketHeader::HeaderSize) return std::nullopt;
    Packet p;
    p.header = PacketHeader(Get16(bytes.data()), Get16(bytes.data() + 2), Get16(bytes.data() + 4));
    p.body.assign(bytes.begin() + PacketHeader::HeaderSize, bytes.end());
    return p;
}

std::vector<uint8_t> Packet::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(PacketHeader::HeaderSize + body.size());
    Put16(out, header.msgId);
    Put16(out, header.seq);
    Put16(out, header.ack);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
