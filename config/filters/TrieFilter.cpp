/*
 * Matches keys in a text by walking a trie from successive start positions. Keys and text pass
 * through the same folding, so a key added as "Ab" is found in "aB". The searches differ in the
 * callback they hand to Walk: stop at the first key, collect each one, or mask up to the longest.
 */
#include "config/filters/TrieFilter.h"

#include <algorithm>

#include "config/filters/WordHelper.h"

namespace Quorin {

void TrieFilter::AddKey(std::u16string_view key) {
    if (key.empty()) return;
    TrieNode* node = this;
    for (char16_t c : key)
        node = node->Add(WordHelper::ToSenseWord(c));
    node->m_end = true;
}

template <typename OnMatch>
void TrieFilter::Walk(std::u16string_view text, size_t start, OnMatch onMatch) const {
    const TrieNode* node = this;
    for (size_t j = start; j < text.size(); ++j) {
        // On success TryGetValue moves node to the child; a miss ends the walk, as no key
        // continues this way.
        if (!node->TryGetValue(WordHelper::ToSenseWord(text[j]), node)) return;
        if (node->m_end && !onMatch(j)) return;
    }
}

bool TrieFilter::HasBadWord(std::u16string_view text) const {
    return !FindOne(text).empty();
}

std::u16string TrieFilter::FindOne(std::u16string_view text) const {
    for (size_t i = 0; i < text.size(); ++i) {
        std::u16string found;
        Walk(text, i, [&](size_t last) {
            found = text.substr(i, last - i + 1);
            return false;
        });
        // An empty string can stand for no match because AddKey ignores empty keys.
        if (!found.empty()) return found;
    }
    return {};
}

std::vector<std::u16string> TrieFilter::FindAll(std::u16string_view text) const {
    std::vector<std::u16string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        Walk(text, i, [&](size_t last) {
            found.emplace_back(text.substr(i, last - i + 1));
            return true;
        });
    }
    return found;
}

std::u16string TrieFilter::Replace(std::u16string text, char16_t mask) const {
    // Masking in place is safe: a walk only reads units after the ones it masks, and the next
    // start lies after them too.
    const std::u16string_view view = text;
    size_t i = 0;
    while (i < view.size()) {
        size_t m = i;
        Walk(view, i, [&](size_t last) {
            // With keys "ab" and "abcd", "xabcde" is filled over 1..2 and then 2..4; m ends at 4,
            // so the next start is 5. Without a match m stays at i and the start moves by one.
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(m),
                      text.begin() + static_cast<std::ptrdiff_t>(last) + 1, mask);
            m = last;
            return true;
        });
        i = m + 1;
    }
    return text;
}

}  // namespace Quorin
