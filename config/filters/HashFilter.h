#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "config/filters/HashStringSet.h"

namespace FilterTest {

// The plainest word filter: looks every range of a text up in a hash set, shortest ranges first.
// It is the reference the other filters are compared with. Matching is exact per UTF-16 unit.
class HashFilter {
  public:
    class FindAllSequence;

    void AddKey(std::u16string_view key);
    bool HasBadWord(std::u16string_view text) const;
    // The shortest key found and, among keys of that length, the leftmost; empty when none.
    std::u16string FindOne(std::u16string_view text) const;
    // Every range that is a key, by length and then start, overlaps and repeats included; found
    // lazily as the sequence is walked. The sequence keeps a copy of the text and refers to this
    // filter, which must outlive it.
    FindAllSequence FindAll(std::u16string_view text) const;
    // For each length up to the longest key and each start, a range that is a key has every
    // occurrence of it replaced by as many copies of c; the argument itself when nothing is found.
    std::u16string Replace(std::u16string text, char16_t c) const;

    int32_t MaxLen() const { return m_maxLen; }
    // Range look-ups made in the key set so far, by every query (the work a query costs).
    uint64_t RangeProbes() const { return probes_; }

  private:
    // Steps through the ranges of a text that are keys, by length and then start. No key is
    // longer than m_maxLen, so longer ranges are never looked up.
    struct RangeCursor {
        const HashFilter* filter = nullptr;
        std::u16string_view text;
        size_t len = 1;
        size_t start = 0;
        // The next range found, as (start, length); false when there is none.
        bool Next(size_t& foundStart, size_t& foundLen);
    };
    bool IsKey(std::u16string_view text, size_t start, size_t len) const;

    int32_t m_maxLen = 0;
    Quorin::HashStringSet m_keys;
    mutable uint64_t probes_ = 0;
};

class HashFilter::FindAllSequence {
  public:
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::u16string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::u16string*;
        using reference = const std::u16string&;

        iterator() = default;
        reference operator*() const { return current_; }
        pointer operator->() const { return &current_; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return done_; }

      private:
        friend class FindAllSequence;
        explicit iterator(const FindAllSequence& sequence) : cursor_{sequence.filter_, sequence.text_} {
            ++*this;
        }

        RangeCursor cursor_;
        bool done_ = false;
        std::u16string current_;
    };

    // Each walk starts again from the beginning of the text.
    iterator begin() const { return iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

  private:
    friend class HashFilter;
    FindAllSequence(const HashFilter* filter, std::u16string text)
        : filter_(filter), text_(std::move(text)) {}

    const HashFilter* filter_;
    std::u16string text_;
};

}  // namespace FilterTest
