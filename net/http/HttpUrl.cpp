/*
 * Accepts a URL by comparing its first characters with two fixed scheme prefixes.
 */
#include "net/http/HttpUrl.h"

#include <cctype>

namespace {
// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsHttpOrHttpsUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}
