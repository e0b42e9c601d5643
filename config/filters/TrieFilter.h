#pragma once
#include "config/filters/IWordFilter.h"
#include "config/filters/TrieNode.h"

namespace Quorin {

// The word filter that matches through folded characters (WordHelper::ToSenseWord): case, width,
// Chinese script and some circled digits do not matter. The filter is the root of its own trie.
// Keys have no length limit. Found words are returned as written in the text.
class TrieFilter : public TrieNode, public IWordFilter {
  public:
    void AddKey(std::u16string_view key) override;
    // The leftmost start and, there, the shortest key.
    bool HasBadWord(std::u16string_view text) const override;
    std::u16string FindOne(std::u16string_view text) const override;
    // Every key at every start, overlapping and nested ones included, by start and then length.
    std::vector<std::u16string> FindAll(std::u16string_view text) const override;
    // Masks the longest key at each start it visits and goes on after it.
    std::u16string Replace(std::u16string text, char16_t mask) const override;

  private:
    // Walks the trie from start; calls onMatch(last) for each key spanning start..last and stops
    // when it returns false.
    template <typename OnMatch>
    void Walk(std::u16string_view text, size_t start, OnMatch onMatch) const;
};

}  // namespace Quorin
