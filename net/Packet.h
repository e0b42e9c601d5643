#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The three numbers in front of every message body, each unsigned 16-bit little-endian: the
// message number, the packet's sequence number and the acknowledgement (the sequence number of
// the last packet the sender received).
struct PacketHeader {
    static constexpr size_t HeaderSize = 6;

    PacketHeader() = default;
    PacketHeader(uint16_t msgId, uint16_t seqNo, uint16_t ackNo) : msgId(msgId), seq(seqNo), ack(ackNo) {}

    uint16_t msgId = 0;
    uint16_t seq = 0;
    uint16_t ack = 0;
};

// A header and the protocol-buffers body (possibly empty).
class Packet {
  public:
    Packet() = default;
    Packet(PacketHeader header, std::vector<uint8_t> body) : header(header), body(std::move(body)) {}

    // Reads the header from offsets 0, 2 and 4 and takes the rest as the body; none for fewer
    // than 6 bytes.
    static std::optional<Packet> FromBytes(std::span<const uint8_t> bytes);
    std::vector<uint8_t> ToBytes() const;

    PacketHeader header;
    std::vector<uint8_t> body;
};
