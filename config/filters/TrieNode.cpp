/*
 * Makes and finds child nodes; each is owned through its own heap pointer, so its address stays
 * valid when the map rehashes.
 */
#include "config/filters/TrieNode.h"

namespace Quorin {

TrieNode* TrieNode::Add(char16_t c) {
    std::unique_ptr<TrieNode>& child = m_values[c];
    if (!child) child = std::make_unique<TrieNode>();
    return child.get();
}

bool TrieNode::TryGetValue(char16_t c, const TrieNode*& node) const {
    const auto found = m_values.find(c);
    if (found == m_values.end()) return false;
    node = found->second.get();
    return true;
}

}  // namespace Quorin
