#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/filters/HashStringSet.h"

namespace Quorin {

// The sensitive-word filter of the game. Keys of 1 to 16 characters live in a hash set; three
// tables of per-character bit masks reject almost every start position of a text before the set
// is asked. A character is one UTF-16 code unit; matching is exact per unit (nothing is folded).
class FastFilter {
  public:
    static constexpr int32_t CharCount = 65536;
    static constexpr int32_t MaxKeyLength = 16;

    FastFilter();

    // A key longer than 16 units is refused with a logged error; an empty key is ignored.
    void AddKey(std::u16string_view word);

    // At each start position the shortest key found there counts; FindAll and Replace go on after
    // a found key, so their keys never overlap.
    bool HasBadWord(std::u16string_view text) const;
    // The first key found, as cut from the text; empty when none.
    std::u16string FindOne(std::u16string_view text) const;
    std::vector<std::u16string> FindAll(std::u16string_view text) const;
    // The text with the units of every found key set to maskChar; the argument itself, untouched,
    // when nothing is found (pass it by move to avoid a copy).
    std::u16string Replace(std::u16string text, char16_t maskChar) const;

    int32_t MaxWordLength() const { return maxWordLength; }
    int32_t MinWordLength() const { return minWordLength; }

  private:
    // Calls onMatch(start, length) for each key found; onMatch returns false to stop.
    template <typename OnMatch>
    void Scan(std::u16string_view text, OnMatch onMatch) const;

    int32_t maxWordLength = 0;
    int32_t minWordLength = 2147483647;
    HashStringSet m_hashSet;
    using MaskTable = std::array<uint16_t, CharCount>;
    struct MaskTables {
        MaskTable m_fastCheck;    // bit p: some key has this unit at position p
        MaskTable m_startLength;  // bit L - 1: some key of length L begins with this unit
        MaskTable m_endLength;    // bit L - 1: some key of length L ends with this unit
    };
    std::unique_ptr<MaskTables> tables_;  // one zeroed block of 3 x 64 K masks
};

}  // namespace Quorin
