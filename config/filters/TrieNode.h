#pragma once
#include <memory>
#include <unordered_map>

namespace Quorin {

// One node of the trie filter: whether a key ends here, and the children by next (folded) unit.
class TrieNode {
  public:
    TrieNode() = default;
    TrieNode(TrieNode&&) = default;
    TrieNode& operator=(TrieNode&&) = default;
    virtual ~TrieNode() = default;

    // The child for c, made when there is none.
    TrieNode* Add(char16_t c);
    bool TryGetValue(char16_t c, const TrieNode*& node) const;

    bool m_end = false;

  private:
    std::unordered_map<char16_t, std::unique_ptr<TrieNode>> m_values;
};

}  // namespace Quorin
