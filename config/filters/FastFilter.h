#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorin {

// The sensitive-word filter of the game. Keys of 1 to 16 characters live in one pool of key text
// indexed by a power-of-two hash table. A start position of a text is walked only when its first
// unit is a key or its first two units begin one (one hashed bitset); the walk grows its hash one
// unit at a time, three tables of per-character bit masks decide at which lengths the table may
// be asked, and a bitset of the keys' hashes whether it is. A character is one UTF-16 code unit; matching is
// exact per unit (nothing is folded).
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

    // The hash of a range, grown one unit at a time.
    static uint32_t Step(uint32_t h, char16_t unit) { return (h ^ unit) * 0x01000193u + 0x9E3779B9u; }
    static uint32_t PairBit(char16_t first, char16_t second, int shift) {
        return ((first * 0x9E3779B1u) ^ (second * 0x85EBCA77u)) >> shift;
    }
    static uint32_t KeyBit(uint32_t hash, int shift) { return (hash * 0x2545F491u) >> shift; }
    bool Contains(const char16_t* units, uint32_t hash, uint32_t length) const;
    void Insert(uint32_t hash, uint32_t offset, uint32_t length);

    int32_t maxWordLength = 0;
    int32_t minWordLength = 2147483647;

    // The keys: their text back to back, and a table of (hash, length, offset) with at most half
    // its slots taken.
    struct Slot {
        uint32_t hash = 0;
        uint32_t offset = 0;
        uint32_t length = 0;  // 0: empty
    };
    std::u16string pool_;
    std::vector<Slot> slots_;
    size_t keyCount_ = 0;
    // Bit per hashed pair of units with which some key begins, and bit per unit that is a key.
    std::vector<uint64_t> pairs_;
    int pairShift_ = 32;
    std::vector<uint64_t> singles_;
    // Bit per hashed key: a range whose hash has no bit set is no key, and the table is not asked.
    std::vector<uint64_t> keys_;
    int keyShift_ = 32;

    using MaskTable = std::array<uint16_t, CharCount>;
    struct MaskTables {
        MaskTable m_fastCheck;    // bit p: some key has this unit at position p
        MaskTable m_startLength;  // bit L - 1: some key of length L begins with this unit
        MaskTable m_endLength;    // bit L - 1: some key of length L ends with this unit
    };
    std::unique_ptr<MaskTables> tables_;  // one zeroed block of 3 x 64 K masks
};

}  // namespace Quorin
