/*
 * Scans a string for the next link or picture placeholder and returns its bounds and parts as
 * views into the caller's text, copying nothing. An opening literal fixes a candidate start, the
 * parts after it are checked from left to right, and a candidate that fails sends the search on to
 * a later opening. The views are valid only while the scanned string lives unchanged.
 */
#include "ui/text/TextPicMarkup.h"

namespace textpic {

namespace {

constexpr std::string_view kLinkOpen = "<a href=";
constexpr std::string_view kLinkClose = "</a>";
constexpr std::string_view kQuadOpen = "<quad name=";
constexpr std::string_view kSize = " size=";
constexpr std::string_view kWidth = " width=";
constexpr std::string_view kQuadClose = " />";

// Spelled out rather than taken from the C library, so the answer does not depend on the locale
// and bytes outside ASCII count as ordinary target characters.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [digits][.]digits[%]
bool IsNumber(std::string_view s) {
    if (!s.empty() && s.back() == '%') s.remove_suffix(1);
    // Asking for a digit at the end refuses "5." and a lone "%", while ".5" and "50%" pass.
    if (s.empty() || !IsDigit(s.back())) return false;
    bool point = false;
    for (char c : s) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// A number at pos ends where the literal after it must begin: at the next space.
bool NumberThen(std::string_view text, size_t pos, std::string_view next, std::string_view& number,
                size_t& after) {
    const size_t space = text.find(' ', pos);
    if (space == std::string_view::npos) return false;
    number = text.substr(pos, space - pos);
    // The literals passed as next begin with that space themselves, so the comparison starts at
    // the space and not after it.
    if (!IsNumber(number) || text.compare(space, next.size(), next) != 0) return false;
    // For "20 width=1" read from 0, the space is at 2 and after becomes 2 + 7 = 9, where the next
    // number starts.
    after = space + next.size();
    return true;
}

}  // namespace

std::optional<LinkMatch> FindLink(std::string_view text, size_t from) {
    for (size_t p = text.find(kLinkOpen, from); p != std::string_view::npos;
         p = text.find(kLinkOpen, p + 1)) {
        const size_t targetBegin = p + kLinkOpen.size();
        size_t t = targetBegin;
        while (t < text.size() && text[t] != '>' && !IsSpace(text[t]))
            ++t;
        if (t == targetBegin || t >= text.size() || text[t] != '>') continue;
        const size_t close = text.find(kLinkClose, t + 1);
        // Without a closing tag here there is none after any later opening either.
        if (close == std::string_view::npos) return std::nullopt;
        // In "<a href=x>go</a>" the target begins at 8, '>' is at 9 and the closing tag at 12, so
        // end is 16, one past the markup.
        return LinkMatch{p, close + kLinkClose.size(), text.substr(targetBegin, t - targetBegin),
                         text.substr(t + 1, close - t - 1)};
    }
    return std::nullopt;
}

std::optional<QuadMatch> FindQuad(std::string_view text, size_t from) {
    for (size_t p = text.find(kQuadOpen, from); p != std::string_view::npos;
         p = text.find(kQuadOpen, p + 1)) {
        const size_t nameBegin = p + kQuadOpen.size();
        // The shortest name for which the rest of the markup follows.
        for (size_t e = text.find(kSize, nameBegin + 1); e != std::string_view::npos;
             e = text.find(kSize, e + 1)) {
            std::string_view size, width;
            size_t afterSize = 0, end = 0;
            // A failed number only moves e on, so a name may contain the size literal: "<quad
            // name=a size=b size=20 width=1 />" yields the name "a size=b".
            if (!NumberThen(text, e + kSize.size(), kWidth, size, afterSize)) continue;
            if (!NumberThen(text, afterSize, kQuadClose, width, end)) continue;
            return QuadMatch{p, end, text.substr(nameBegin, e - nameBegin), size, width};
        }
    }
    return std::nullopt;
}

}  // namespace textpic
