#pragma once
#include <string>
#include <string_view>

namespace Quorin {

// Folding of characters to the form in which the trie filter matches them, and conversions between
// widths and Chinese scripts. A character is one UTF-16 code unit; every operation maps one unit
// to one unit, so every result has the length of its argument.
class WordHelper {
  public:
    // Lower case for A-Z (half and full width), half width for U+FF00..U+FF5E, digits for ⓪, ❶-❾,
    // ➀-➈, ➊-➒ and ㈠-㈨, the simplified form for ideographs U+4E00..U+9FA5; other units as they are.
    static char16_t ToSenseWord(char16_t c);
    static std::u16string ToSenseIllegalWords(std::u16string_view s);
    // True when some unit, folded, is neither U+0000, U+0001, space, 0-9, a-z nor an ideograph.
    static bool HasNontext(std::u16string_view text);
    // A copy with each such unit overwritten by U+0001; the others stay unfolded.
    static std::u16string RemoveNontext(std::u16string_view text);
    static std::u16string ToSBC(std::u16string_view input);
    static std::u16string ToDBC(std::u16string_view input);
    static std::u16string ToTraditionalChinese(std::u16string_view text);
    static std::u16string ToSimplifiedChinese(std::u16string_view text);
    // ⓪, ①-⑨, ⑴-⑼, ⒈-⒐, ❶-❾, ➀-➈, ➊-➒ and ㈠-㈨ become their digits.
    static std::u16string TransitionToNumberString(std::u16string_view chineseString);
};

}  // namespace Quorin
