#pragma once
#include <string_view>

namespace Quorin {

// Character tables of the word filters. The three ideograph tables hold one entry per ideograph
// U+4E00..U+9FA5 (entry k for U+4E00 + k); they are generated at build time from
// config/data/HanCharTables.txt.
class Dict {
  public:
    static constexpr char16_t HanFirst = 0x4E00;
    static constexpr char16_t HanLast = 0x9FA5;
    static constexpr int HanCount = HanLast - HanFirst + 1;  // 20,902

    static const std::u16string_view Simplified;         // simplified form of each ideograph
    static const std::u16string_view Traditional;        // traditional form of each ideograph
    static const std::u16string_view strChineseFirstPY;  // initial of the Mandarin reading, 'A'..'Z'
    // Digit symbols: ⓪, ①-⑨, ⑴-⑼, ⒈-⒐, ❶-❾, ➀-➈, ➊-➒, ㈠-㈨, ㊀-㊈ (73).
    static const std::u16string_view nums1;
    // The digits of the first 64 symbols of nums1, by position; ㊀-㊈ have none.
    static const std::u16string_view nums2;

    static constexpr bool IsHan(char16_t c) { return c >= HanFirst && c <= HanLast; }

    // The names are the game's: this one answers the Simplified entry (a simplified form).
    static char16_t SimplifiedToTraditional(char16_t s) { return IsHan(s) ? Simplified[s - HanFirst] : s; }
    // And this one the Traditional entry (a traditional form).
    static char16_t TraditionalToSimplified(char16_t t) { return IsHan(t) ? Traditional[t - HanFirst] : t; }
    static char16_t GetFirstPinYin(char16_t k) { return IsHan(k) ? strChineseFirstPY[k - HanFirst] : k; }
};

}  // namespace Quorin
