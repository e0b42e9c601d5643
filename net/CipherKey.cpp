/*
 * Turns hexadecimal text into a cipher key and serves the build's own key, parsed on the first
 * call and kept.
 */
#include "net/CipherKey.h"

#ifndef CLIENT_NET_CIPHER_KEY_HEX
#error "CLIENT_NET_CIPHER_KEY_HEX is set by net/CMakeLists.txt"
#endif

std::optional<CipherKey> ParseCipherKey(std::string_view hex) {
    if (hex.size() != 16) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    CipherKey key{};
    for (size_t i = 0; i < key.size(); ++i) {
        const int hi = digit(hex[2 * i]);
        const int lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit of a pair is the high half: "1f" gives 1 << 4 | 15, which is 31.
        key[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return key;
}

CipherKey DefaultCipherKey() {
    static const CipherKey key = *ParseCipherKey(CLIENT_NET_CIPHER_KEY_HEX);
    return key;
}
