#include "engine/text/StringUtil.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

bool IsWhiteSpace(char32_t cp) {
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Decodes the well-formed UTF-8 sequence that fills bytes exactly; U+FFFF for anything else
// (which is not white space, so malformed bytes are never trimmed).
char32_t DecodeExactly(std::string_view bytes) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    size_t length = b0 < 0x80             ? 1
                    : (b0 & 0xE0) == 0xC0 ? 2
                    : (b0 & 0xF0) == 0xE0 ? 3
                    : (b0 & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (length != bytes.size()) return 0xFFFF;
    if (length == 1) return b0;
    char32_t cp = b0 & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFF;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp < kSmallest[length] ? 0xFFFF : cp;  // an overlong form is no character
}

size_t LeadLength(unsigned char b0) {
    return b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
}

// Bytes of white space at the start of text.
size_t LeadingWhite(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = std::min(LeadLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
        if (!IsWhiteSpace(DecodeExactly(text.substr(pos, length)))) break;
        pos += length;
    }
    return pos;
}

// Bytes of white space at the end of text.
size_t TrailingWhite(std::string_view text) {
    size_t end = text.size();
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (!IsWhiteSpace(DecodeExactly(text.substr(start, end - start)))) break;
        end = start;
    }
    return text.size() - end;
}

}  // namespace

std::string Trim(std::string_view text) {
    text.remove_prefix(LeadingWhite(text));
    text.remove_suffix(TrailingWhite(text));
    return std::string(text);
}

std::string TrimStart(std::string_view text) {
    return std::string(text.substr(LeadingWhite(text)));
}

std::string TrimEnd(std::string_view text) {
    return std::string(text.substr(0, text.size() - TrailingWhite(text)));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1), false);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string> pieces;
    auto keep = [&](std::string_view piece) {
        if (!dropEmpty || !piece.empty()) pieces.emplace_back(piece);
    };
    size_t start = 0;
    while (!separator.empty()) {
        const size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) break;
        keep(text.substr(start, pos - start));
        start = pos + separator.size();
    }
    keep(text.substr(start));
    return pieces;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t pos = text.find(from, start);
        if (pos == std::string_view::npos) break;
        out.append(text.substr(start, pos - start));
        out.append(to);
        start = pos + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace engine
