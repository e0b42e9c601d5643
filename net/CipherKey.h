#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The 8-byte key of the packet cipher: a build setting (the CMake cache variable
// CLIENT_NET_CIPHER_KEY, 16 hexadecimal digits), which must be the key the servers use. The key is
// never logged.
using CipherKey = std::array<uint8_t, 8>;

CipherKey DefaultCipherKey();
// 16 hexadecimal digits to a key; none for anything else.
std::optional<CipherKey> ParseCipherKey(std::string_view hex);
