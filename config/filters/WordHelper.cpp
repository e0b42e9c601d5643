/*
 * Maps text unit by unit through range tests and the Dict tables. ToSenseWord is the folding on
 * which matching and the non-text checks rest; the width, script and number conversions are
 * separate maps run through the same MapUnits. IsTextUnit expects an already folded unit, so its
 * callers fold first.
 */
#include "config/filters/WordHelper.h"

#include "config/filters/Dict.h"

namespace Quorin {
namespace {

constexpr size_t kPairedDigitSymbols = 64;

// The digit of a paired digit symbol, or 0 when the unit is none.
char16_t DigitOf(char16_t c) {
    // Cutting the list to the paired symbols keeps k within the part where position k in nums1
    // belongs to position k in nums2.
    const std::u16string_view symbols = Dict::nums1.substr(0, kPairedDigitSymbols);
    const size_t k = symbols.find(c);
    return k == std::u16string_view::npos ? 0 : Dict::nums2[k];
}

bool IsTextUnit(char16_t folded) {
    // U+0001 counts as text, so HasNontext is false for what RemoveNontext returns.
    return folded == 0x0000 || folded == 0x0001 || folded == u' ' || (folded >= u'0' && folded <= u'9') ||
           (folded >= u'a' && folded <= u'z') || Dict::IsHan(folded);
}

template <typename Map>
std::u16string MapUnits(std::u16string_view text, Map map) {
    std::u16string result(text);
    for (char16_t& c : result)
        c = map(c);
    return result;
}

}  // namespace

char16_t WordHelper::ToSenseWord(char16_t c) {
    if (c < 0x0041) return c;
    if (c <= 0x005A) return static_cast<char16_t>(c | 0x20);
    // The ranges are tested in ascending order, so each later test relies on the earlier returns.
    // A symbol below U+24EA, such as ① (U+2460), stays as it is here, though
    // TransitionToNumberString looks it up too.
    if (c < 0x24EA) return c;
    if (c <= 0x3228) {
        const char16_t digit = DigitOf(c);
        return digit != 0 ? digit : c;
    }
    if (c < Dict::HanFirst) return c;
    if (c <= Dict::HanLast) return Dict::Simplified[c - Dict::HanFirst];
    if (c < 0xFF00) return c;
    if (c <= 0xFF5E) {
        auto half = static_cast<char16_t>(c - 0xFEE0);
        // U+FF21 minus 0xFEE0 is 0x41, 'A'; the bit 0x20 makes it 0x61, 'a', as for half-width
        // capitals.
        if (c >= 0xFF21 && c <= 0xFF3A) half |= 0x20;
        return half;
    }
    return c;
}

std::u16string WordHelper::ToSenseIllegalWords(std::u16string_view s) {
    return MapUnits(s, ToSenseWord);
}

bool WordHelper::HasNontext(std::u16string_view text) {
    for (char16_t c : text) {
        if (!IsTextUnit(ToSenseWord(c))) return true;
    }
    return false;
}

std::u16string WordHelper::RemoveNontext(std::u16string_view text) {
    return MapUnits(text, [](char16_t c) { return IsTextUnit(ToSenseWord(c)) ? c : char16_t{0x0001}; });
}

std::u16string WordHelper::ToSBC(std::u16string_view input) {
    return MapUnits(input, [](char16_t c) -> char16_t {
        // The space needs its own case: 0x20 + 0xFEE0 would give U+FF00 instead of the ideographic
        // space U+3000.
        if (c == u' ') return 0x3000;
        if (c <= 0x007E) return static_cast<char16_t>(c + 0xFEE0);
        return c;
    });
}

std::u16string WordHelper::ToDBC(std::u16string_view input) {
    return MapUnits(input, [](char16_t c) -> char16_t {
        if (c == 0x3000) return u' ';
        if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
        return c;
    });
}

std::u16string WordHelper::ToTraditionalChinese(std::u16string_view text) {
    return MapUnits(text,
                    [](char16_t c) { return Dict::IsHan(c) ? Dict::Traditional[c - Dict::HanFirst] : c; });
}

std::u16string WordHelper::ToSimplifiedChinese(std::u16string_view text) {
    return MapUnits(text,
                    [](char16_t c) { return Dict::IsHan(c) ? Dict::Simplified[c - Dict::HanFirst] : c; });
}

std::u16string WordHelper::TransitionToNumberString(std::u16string_view chineseString) {
    return MapUnits(chineseString, [](char16_t c) {
        const char16_t digit = DigitOf(c);
        return digit != 0 ? digit : c;
    });
}

}  // namespace Quorin
