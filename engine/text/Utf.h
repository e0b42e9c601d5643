#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Text is UTF-8 everywhere; where a rule counts or indexes characters it counts UTF-16 code units,
// as the game scripts do. Malformed UTF-8 bytes become U+FFFD (one unit per bad byte).
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same into out (what it held is replaced; its room is kept).
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view utf8);

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Detects a byte-order mark (UTF-8, UTF-16 LE/BE) and returns the text as UTF-8 without it;
// bytes without a mark are taken as UTF-8.
std::string DecodeText(std::string_view bytes, TextEncoding* detected = nullptr);
// The bytes of a UTF-8 text in an encoding. Utf8Bom writes the same bytes as Utf8 and no encoding
// writes a byte-order mark (a text is encoded piece by piece, as log lines are).
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

}  // namespace engine
