// fuzz-libs: config engine
// The three word filters against each other and against a plain search of every range. Bytes map
// to a few units that folding leaves alone (so the trie filter answers as the exact ones); a 0xFF
// byte ends a key, and what follows the last one is the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "config/filters/FastFilter.h"
#include "config/filters/HashFilter.h"
#include "config/filters/TrieFilter.h"
#include "engine/base/Log.h"

namespace {

constexpr char16_t kUnits[] = {u'a', u'b', u'c', u'd', u'\u4E00', char16_t{0xD83D}, char16_t{0xDE00}, u' '};

struct Occurrence {
    size_t start, len;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::u16string> keys;
    std::u16string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            keys.push_back(current);
            current.clear();
        } else {
            current += kUnits[data[i] % std::size(kUnits)];
        }
    }
    const std::u16string text = current;
    if (text.size() > 512) return 0;

    Quorin::FastFilter fast;
    Quorin::TrieFilter trie;
    FilterTest::HashFilter hash;
    std::vector<std::u16string> accepted;  // the fast filter refuses keys of 17 units or more
    for (const auto& key : keys) {
        fast.AddKey(key);
        trie.AddKey(key);
        hash.AddKey(key);
        if (!key.empty() && key.size() <= 16) accepted.push_back(key);
    }
    auto isKey = [&](const std::vector<std::u16string>& set, size_t start, size_t len) {
        return std::find(set.begin(), set.end(), text.substr(start, len)) != set.end();
    };
    std::vector<Occurrence> all, allAccepted;  // by start, then length
    for (size_t start = 0; start < text.size(); ++start) {
        for (size_t len = 1; start + len <= text.size(); ++len) {
            if (isKey(keys, start, len)) all.push_back({start, len});
            if (isKey(accepted, start, len)) allAccepted.push_back({start, len});
        }
    }
    std::vector<Occurrence> greedy;  // the fast filter: shortest at each start, then after it
    for (const auto& o : allAccepted) {
        if (greedy.empty() || o.start >= greedy.back().start + greedy.back().len) greedy.push_back(o);
    }
    auto words = [&](const std::vector<Occurrence>& occurrences) {
        std::vector<std::u16string> result;
        for (const auto& o : occurrences)
            result.push_back(text.substr(o.start, o.len));
        return result;
    };

    Check(fast.HasBadWord(text) == !allAccepted.empty());
    Check(trie.HasBadWord(text) == !all.empty());
    Check(hash.HasBadWord(text) == !all.empty());
    Check(fast.FindOne(text) == (allAccepted.empty() ? u"" : words({allAccepted.front()}).front()));
    Check(trie.FindOne(text) == (all.empty() ? u"" : words({all.front()}).front()));
    Check(trie.FindAll(text) == words(all));
    Check(fast.FindAll(text) == words(greedy));
    std::vector<Occurrence> byLength = all;
    std::stable_sort(byLength.begin(), byLength.end(), [](auto& a, auto& b) { return a.len < b.len; });
    std::vector<std::u16string> found;
    for (const auto& word : hash.FindAll(text))
        found.push_back(word);
    Check(found == words(byLength));
    Check(hash.FindOne(text) == (byLength.empty() ? u"" : words({byLength.front()}).front()));

    std::u16string masked = text;
    for (const auto& o : greedy)
        std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(o.start), o.len, u'#');
    Check(fast.Replace(text, u'#') == masked);
    for (const auto& replaced : {trie.Replace(text, u'#'), hash.Replace(text, u'#')}) {
        Check(replaced.size() == text.size());
        Check(!hash.HasBadWord(replaced));
    }
    return 0;
}
