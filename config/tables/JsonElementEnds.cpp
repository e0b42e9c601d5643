#include "config/tables/JsonElementEnds.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

// One bit per lane of a comparison's result (lanes all ones or all zeros), lane 0 the lowest.
inline uint64_t LaneBits(Bytes16 lanes) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    // Each lane keeps its own bit; the bytes of each half then add up without carries.
    const Bytes16 bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const Bytes16 kept = lanes & bits;
    uint64_t low, high;
    std::memcpy(&low, &kept, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&kept) + sizeof low, sizeof high);
    constexpr uint64_t kSum = 0x0101010101010101ull;
    return ((low * kSum) >> 56) | (((high * kSum) >> 56) << 8);
#endif
}

// The bytes of a block of 64 that matter to the cut, a bit each.
struct Block {
    uint64_t quotes = 0, backslashes = 0, opens = 0, closes = 0;
};

Block Classify(const uint8_t* bytes) {
    Block b;
    for (int part = 0; part < 4; ++part) {
        Bytes16 x;
        std::memcpy(&x, bytes + 16 * part, sizeof x);
        // '[' and '{', ']' and '}' differ only in the bit 0x20.
        const Bytes16 folded = x | 0x20;
        const int shift = 16 * part;
        b.quotes |= LaneBits(reinterpret_cast<Bytes16>(x == '"')) << shift;
        b.backslashes |= LaneBits(reinterpret_cast<Bytes16>(x == '\\')) << shift;
        b.opens |= LaneBits(reinterpret_cast<Bytes16>(folded == '{')) << shift;
        b.closes |= LaneBits(reinterpret_cast<Bytes16>(folded == '}')) << shift;
    }
    return b;
}

// Bit i: the parity of the bits 0 to i.
uint64_t PrefixXor(uint64_t x) {
    for (int shift = 1; shift < 64; shift *= 2)
        x ^= x << shift;
    return x;
}

// The set bits (std::popcount is a library call where the processor's instruction is not assumed).
int Ones(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

size_t JsonElementEnd(std::string_view content, size_t from, size_t least) {
    const auto* data = reinterpret_cast<const uint8_t*>(content.data());
    const size_t size = content.size();
    const size_t goal = from + least;
    uint64_t inText = 0;        // all ones when the block starts inside a text
    uint64_t escapedCarry = 0;  // 1 when the block's first byte is escaped
    long depth = 0;
    uint8_t tail[64];
    for (size_t at = from; at < size; at += 64) {
        const uint8_t* bytes = data + at;
        if (size - at < 64) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, bytes, size - at);
            bytes = tail;
        }
        const Block b = Classify(bytes);
        // Backslashes are rare in tables: each escapes the next byte unless it is escaped itself.
        uint64_t escaped = escapedCarry;
        escapedCarry = 0;
        for (uint64_t rest = b.backslashes; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if ((escaped >> i) & 1) continue;
            if (i == 63)
                escapedCarry = 1;
            else
                escaped |= uint64_t{1} << (i + 1);
        }
        // Inside a text: from its opening quote up to its closing one.
        const uint64_t text = PrefixXor(b.quotes & ~escaped) ^ inText;
        inText = static_cast<uint64_t>(static_cast<int64_t>(text) >> 63);
        const uint64_t opens = b.opens & ~text;
        const uint64_t closes = b.closes & ~text;
        if (at + 64 < goal) {
            depth += Ones(opens) - Ones(closes);
            continue;
        }
        for (uint64_t rest = opens | closes; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if ((opens >> i) & 1) {
                ++depth;
            } else if (--depth == 0 && at + static_cast<size_t>(i) + 1 >= goal) {
                return at + static_cast<size_t>(i) + 1;
            }
        }
    }
    return size;
}
