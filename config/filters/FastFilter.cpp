/*
 * Finds, lists or masks stored key words in UTF-16 text. AddKey stores a word in a character pool
 * and a hash table, and marks it in several bit tables that let Scan reject most positions
 * cheaply. The public searches all run Scan and differ only in the callback, which receives the
 * start and length of a match and returns false to stop. The bit tables may let a wrong candidate
 * through but must never miss a key, so any change to AddKey has to keep them in step with Scan.
 */
#include "config/filters/FastFilter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/DebugLog.h"

namespace Quorin {

namespace {

// The upper part of i picks the 64-bit word and the low 6 bits the place in it: 130 is bit 2 of
// word 2.
bool TestBit(const std::vector<uint64_t>& bits, uint32_t i) {
    return (bits[i >> 6] >> (i & 63)) & 1u;
}
void SetBit(std::vector<uint64_t>& bits, uint32_t i) {
    bits[i >> 6] |= uint64_t{1} << (i & 63);
}

}  // namespace

// Each shift is 32 minus the base-2 logarithm of its table's bit count: 1024 words hold 2^16 bits
// and 16 words hold 2^10. Table and shift must change together.
FastFilter::FastFilter()
    : slots_(16),
      pairs_(size_t{1} << 10),
      pairShift_(32 - 16),
      singles_(CharCount / 64),
      keys_(size_t{1} << 4),
      keyShift_(32 - 10),
      tables_(std::make_unique<MaskTables>()) {}

// Probes slot by slot until the key or an empty slot, marked by length 0. The loop ends because
// AddKey keeps at least half the slots empty, and the mask needs a power-of-two size.
bool FastFilter::Contains(const char16_t* units, uint32_t hash, uint32_t length) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = (hash * 0x9E3779B1u) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.length == 0) return false;
        if (slot.hash == hash && slot.length == length &&
            std::memcmp(pool_.data() + slot.offset, units, length * sizeof(char16_t)) == 0) {
            return true;
        }
    }
}

// The caller makes sure that the key is absent and that a slot is free.
void FastFilter::Insert(uint32_t hash, uint32_t offset, uint32_t length) {
    const size_t mask = slots_.size() - 1;
    size_t i = (hash * 0x9E3779B1u) & mask;
    while (slots_[i].length != 0)
        i = (i + 1) & mask;
    slots_[i] = {hash, offset, length};
}

void FastFilter::AddKey(std::u16string_view word) {
    const auto length = static_cast<int64_t>(word.size());
    if (length > MaxKeyLength) {
        DebugLog::LogE("参数最大" + std::to_string(MaxKeyLength) + "个字符");
        return;
    }
    if (length == 0) return;
    const auto len = static_cast<int32_t>(length);
    maxWordLength = std::max(maxWordLength, len);
    minWordLength = std::min(minWordLength, len);
    // Bit p stands for position p, and bit len - 1 for the length. "abc" sets bits 0, 1 and 2 for
    // a, b and c, and length bit 2 for a as first and c as last unit. The 16-bit masks require
    // MaxKeyLength to be at most 16.
    for (int32_t p = 0; p < len; ++p)
        tables_->m_fastCheck[word[p]] |= static_cast<uint16_t>(1u << p);
    const auto lengthBit = static_cast<uint16_t>(1u << (len - 1));
    tables_->m_startLength[word.front()] |= lengthBit;
    tables_->m_endLength[word.back()] |= lengthBit;

    // A key added twice is kept once.
    uint32_t hash = 0;
    for (char16_t unit : word)
        hash = Step(hash, unit);
    if (Contains(word.data(), hash, static_cast<uint32_t>(len))) return;
    if ((keyCount_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        // After the swap slots_ is the empty, doubled table. Entries are inserted anew because
        // their place depends on the table size.
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.length != 0) Insert(slot.hash, slot.offset, slot.length);
        }
    }
    // The offset is the pool size before the word is appended, so the insertion must come first.
    Insert(hash, static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(len));
    pool_.append(word);
    ++keyCount_;
    // About 16 bits per key keep the ranges that are asked of the table for nothing at a few percent.
    if (keyCount_ * 16 > keys_.size() * 64) {
        --keyShift_;
        keys_.assign(keys_.size() * 2, 0);
        for (const Slot& slot : slots_) {
            if (slot.length != 0) SetBit(keys_, KeyBit(slot.hash, keyShift_));
        }
    }
    SetBit(keys_, KeyBit(hash, keyShift_));

    if (len == 1) {
        SetBit(singles_, word[0]);
    } else {
        // About 32 bits per key keep the pairs that pass at a few percent.
        if (keyCount_ * 32 > pairs_.size() * 64 && pairShift_ > 32 - 24) {
            --pairShift_;
            pairs_.assign(pairs_.size() * 2, 0);
            for (const Slot& slot : slots_) {
                // A one-unit key has no second unit; the next one in the pool belongs to another
                // key.
                if (slot.length >= 2)
                    SetBit(pairs_, PairBit(pool_[slot.offset], pool_[slot.offset + 1], pairShift_));
            }
        }
        SetBit(pairs_, PairBit(word[0], word[1], pairShift_));
    }
}

// Reports matches from left to right without overlap, taking the shortest key at each start. With
// the keys "ab" and "abc", the text "abcab" gives "ab" at 0 and at 3.
template <typename OnMatch>
void FastFilter::Scan(std::u16string_view text, OnMatch onMatch) const {
    const size_t n = text.size();
    const char16_t* units = text.data();
    const MaskTables& t = *tables_;
    const auto maxLength = static_cast<size_t>(maxWordLength);
    size_t i = 0;
    while (i < n) {
        const char16_t first = units[i];
        // No key can start here unless the unit is one, or its pair with the next begins one.
        if (!TestBit(singles_, first) &&
            (i + 1 >= n || !TestBit(pairs_, PairBit(first, units[i + 1], pairShift_)))) {
            ++i;
            continue;
        }
        const size_t end = std::min(i + maxLength, n);
        const uint16_t startBits = t.m_startLength[first];
        size_t next = i + 1;
        uint32_t hash = 0;
        for (size_t b = 0; i + b < end; ++b) {
            const char16_t c = units[i + b];
            const auto bit = static_cast<uint16_t>(1u << b);
            // No key has c at this position, so none starts at i. A key may still start inside
            // the tested range, so the scan goes on at i + 1 rather than skipping ahead.
            if ((t.m_fastCheck[c] & bit) == 0) break;
            hash = Step(hash, c);
            // b is both the position and the length minus one, so one bit serves all three masks.
            // The cheap tests come first, and Contains settles the match by comparing the units.
            if ((t.m_endLength[c] & bit) != 0 && (startBits & bit) != 0 &&
                TestBit(keys_, KeyBit(hash, keyShift_)) &&
                Contains(units + i, hash, static_cast<uint32_t>(b + 1))) {
                if (!onMatch(i, b + 1)) return;
                next = i + b + 1;
                break;
            }
        }
        i = next;
    }
}

bool FastFilter::HasBadWord(std::u16string_view text) const {
    bool found = false;
    Scan(text, [&](size_t, size_t) {
        found = true;
        return false;
    });
    return found;
}

std::u16string FastFilter::FindOne(std::u16string_view text) const {
    std::u16string found;
    Scan(text, [&](size_t start, size_t length) {
        found = text.substr(start, length);
        return false;
    });
    return found;
}

std::vector<std::u16string> FastFilter::FindAll(std::u16string_view text) const {
    std::vector<std::u16string> found;
    Scan(text, [&](size_t start, size_t length) {
        found.emplace_back(text.substr(start, length));
        return true;
    });
    return found;
}

std::u16string FastFilter::Replace(std::u16string text, char16_t maskChar) const {
    // Masking in place is safe: the scan never reads a unit before the end of a found key again.
    std::u16string_view view = text;
    Scan(view, [&](size_t start, size_t length) {
        // Each unit is overwritten by one mask character, so the length, and with it the view,
        // stays valid.
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(start), length, maskChar);
        return true;
    });
    return text;
}

}  // namespace Quorin
