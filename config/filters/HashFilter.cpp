/*
 * Tries the ranges of a text against a hash set of keys, shortest length first. The queries that
 * only look share one cursor, which remembers length and start between calls; replacing runs its
 * own loops because it changes the text as it goes. Lengths stop at the longest key added.
 */
#include "config/filters/HashFilter.h"

#include <algorithm>

namespace FilterTest {

bool HashFilter::IsKey(std::u16string_view text, size_t start, size_t len) const {
    ++probes_;
    return m_keys.Contains(text, static_cast<int32_t>(start), static_cast<int32_t>(len));
}

bool HashFilter::RangeCursor::Next(size_t& foundStart, size_t& foundLen) {
    const size_t n = text.size();
    const size_t longest = std::min(static_cast<size_t>(filter->m_maxLen), n);
    for (; len <= longest; ++len, start = 0) {
        for (; start + len <= n; ++start) {
            if (filter->IsKey(text, start, len)) {
                // Stepping start past the hit lets the next call go on from there, so overlapping
                // keys are found: with key "aa", the text "aaa" gives starts 0 and 1.
                foundStart = start++;
                foundLen = len;
                return true;
            }
        }
    }
    return false;
}

void HashFilter::AddKey(std::u16string_view key) {
    if (key.empty()) return;
    if (m_keys.Add(key) && static_cast<int64_t>(key.size()) > m_maxLen)
        m_maxLen = static_cast<int32_t>(key.size());
}

bool HashFilter::HasBadWord(std::u16string_view text) const {
    size_t start = 0, len = 0;
    return RangeCursor{this, text}.Next(start, len);
}

std::u16string HashFilter::FindOne(std::u16string_view text) const {
    size_t start = 0, len = 0;
    if (!RangeCursor{this, text}.Next(start, len)) return {};
    return std::u16string(text.substr(start, len));
}

HashFilter::FindAllSequence HashFilter::FindAll(std::u16string_view text) const {
    return FindAllSequence(this, std::u16string(text));
}

HashFilter::FindAllSequence::iterator& HashFilter::FindAllSequence::iterator::operator++() {
    size_t start = 0, len = 0;
    if (cursor_.Next(start, len)) {
        current_ = cursor_.text.substr(start, len);
    } else {
        done_ = true;
        current_.clear();
    }
    return *this;
}

std::u16string HashFilter::Replace(std::u16string text, char16_t c) const {
    const size_t n = text.size();
    const size_t longest = std::min(static_cast<size_t>(m_maxLen), n);
    for (size_t len = 1; len <= longest; ++len) {
        for (size_t start = 0; start + len <= n;) {
            if (!IsKey(text, start, len)) {
                ++start;
                continue;
            }
            // A copy, because the fill overwrites the very units it was cut from. Longer lengths
            // then see the masked text: with keys "b" and "abc" and c = '*', "abc" becomes "a*c"
            // and the second key no longer matches.
            const std::u16string word = text.substr(start, len);
            // Going on from at + len ends the search even when the word consists of c itself.
            for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + len)) {
                std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), len, c);
            }
            start += len;
        }
    }
    return text;
}

}  // namespace FilterTest
