#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/filters/FastFilter.h"

// An inclusive range of UTF-16 code units; from > to covers nothing.
struct CodeRange {
    uint32_t from = 0;
    uint32_t to = 0;
};

// The sensitive-word filter and the allowed character ranges of the run, loaded from the
// configuration tables "normal/BadWords" (column "string") and "normal/CodeRanges" (columns "from"
// and "to", hexadecimal texts) through the configuration source. A bad row is logged and skipped;
// the rest of its table still loads. Without a loaded filter no text counts as a valid name.
class SensitiveWordFilter {
  public:
    static constexpr const char* badWordsPath = "normal/BadWords";
    static constexpr const char* codeRangesPath = "normal/CodeRanges";

    static SensitiveWordFilter& GetInst();

    // Loads both tables into a new filter and a new range list; false (logged) when a table could
    // not be had or read, or a row had to be skipped.
    bool Init();
    // Drops the filter; the range list stays.
    void Release();
    bool Loaded() const { return filter != nullptr; }

    bool HasBadWord(std::u16string_view text) const;
    std::u16string Replace(std::u16string text, char16_t mask) const;
    // Whether some code unit lies in no allowed range (an empty text has none).
    bool HasInvalidChar(std::u16string_view text) const;
    // No unit outside the ranges and no sensitive word; false while no filter is loaded.
    bool IsValidName(std::u16string_view text) const;

    // The ranges in table order (the answer of HasInvalidChar does not depend on it).
    const std::vector<CodeRange>& CodeRanges() const { return codeRanges; }
    // Replaces the ranges (tests and tools).
    void SetCodeRanges(std::vector<CodeRange> ranges);

    static void ResetClassState();

  private:
    // One bit per code unit, from the ranges: the check is one look-up per unit.
    void BuildAllowedUnits();

    std::unique_ptr<Quorin::FastFilter> filter;
    std::vector<CodeRange> codeRanges;
    std::vector<uint64_t> allowedUnits;  // 65536 bits
};

// Reads an unsigned hexadecimal text of at most 32 bits ("7f", "0x4E00"); none otherwise.
std::optional<uint32_t> ParseHexBound(std::string_view text);
