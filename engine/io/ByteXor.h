#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// XORs every byte with the low 8 bits of key, in place; a key whose low 8 bits are 0 changes
// nothing. The pass is its own inverse: the same key obscures and restores.
inline void XorBytes(char* bytes, size_t size, int32_t key) {
    const auto mask = static_cast<unsigned char>(key & 0xFF);
    if (mask == 0) return;
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ mask);
}

}  // namespace engine
