#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// String helpers on UTF-8 text. (Prefix and suffix tests are std::string_view's starts_with and
// ends_with.)

// Removes white space at both ends: ASCII space, tab and line breaks, and the Unicode spaces
// (no-break space, ideographic space U+3000, the U+2000 block, line and paragraph separators ...).
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

// Splits at every separator, keeping empty pieces: "a,,b" gives "a", "", "b"; "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
// Splits at every occurrence of a separator of any length (none: the whole text), dropping empty
// pieces when asked.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty);

// Only A-Z / a-z change; other bytes (and so every non-ASCII character) stay as they are.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// Every occurrence of from, left to right and without overlap, replaced by to. An empty from
// changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine
