// fuzz-libs: config engine
// The string cipher on outside text: the first byte splits the input into a key, a vector and a
// Base64 cipher text; whatever deciphers must encipher back to the same plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/cipher/DESHelper.h"
#include "engine/base/Log.h"
#include "engine/text/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t keyLength = std::min<size_t>(data[0] & 0x3F, rest.size());
    const std::string_view key = rest.substr(0, keyLength);
    const std::string_view tail = rest.substr(keyLength);
    const size_t ivLength = std::min<size_t>(data[0] >> 6 == 0 ? 12 : 8, tail.size());
    const std::string_view iv = tail.substr(0, ivLength);
    const std::string_view cipher = tail.substr(ivLength);

    (void)DESHelper::Decryptor(rest);
    std::string error;
    if (auto plain = DESHelper::Decryptor(cipher, key, iv, &error)) {
        auto again = DESHelper::Encryptor(*plain, key, iv);
        if (!again) std::abort();
        auto back = DESHelper::Decryptor(*again, key, iv);
        if (!back || *back != *plain) std::abort();
    }
    // Text that is valid UTF-8 comes back as it went in.
    const bool utf8 = engine::Utf16ToUtf8(engine::Utf8ToUtf16(rest)) == rest;
    if (auto sealed = DESHelper::Encryptor(rest)) {
        auto opened = DESHelper::Decryptor(*sealed);
        if (!opened || (utf8 && *opened != rest)) std::abort();
    }
    return 0;
}
