#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/filters/FastFilter.h"
#include "config/filters/HashFilter.h"
#include "config/filters/TrieFilter.h"
#include "engine/base/Log.h"
#include "engine/text/Utf.h"
#include "shell/DebugLog.h"

using FilterTest::HashFilter;
using Quorin::FastFilter;
using Quorin::TrieFilter;
using Words = std::vector<std::u16string>;

namespace {

template <typename Filter>
void AddKeys(Filter& filter, const Words& keys) {
    for (const auto& key : keys)
        filter.AddKey(key);
}

Words Collect(const HashFilter::FindAllSequence& sequence) {
    Words words;
    for (const auto& word : sequence)
        words.push_back(word);
    return words;
}

template <typename Filter>
Words FindAllOf(const Filter& filter, std::u16string_view text) {
    return filter.FindAll(text);
}

Words FindAllOf(const HashFilter& filter, std::u16string_view text) {
    return Collect(filter.FindAll(text));
}

struct FilterCase {
    Words keys;
    std::u16string text;
    std::u16string findOne;
    Words findAll;
    std::u16string replaced;  // mask '#'
};

template <typename Filter>
void ExpectCases(const std::vector<FilterCase>& cases) {
    for (const auto& c : cases) {
        Filter filter;
        AddKeys(filter, c.keys);
        SCOPED_TRACE(engine::Utf16ToUtf8(c.text));
        EXPECT_EQ(filter.HasBadWord(c.text), !c.findAll.empty());
        EXPECT_EQ(filter.FindOne(c.text), c.findOne);
        EXPECT_EQ(FindAllOf(filter, c.text), c.findAll);
        EXPECT_EQ(filter.Replace(c.text, u'#'), c.replaced);
    }
}

}  // namespace

TEST(FastFilterTest, FindsTheShortestKeyAtEachStartAndGoesOnAfterIt) {
    const std::vector<FilterCase> cases = {
        {{u"ab", u"abc"}, u"abc", u"ab", {u"ab"}, u"##c"},
        {{u"ab", u"bc"}, u"abc", u"ab", {u"ab"}, u"##c"},
        // A failed mask test at offset 3 from position 0 must not skip the key at position 1.
        {{u"abcd", u"bcx"}, u"abcx", u"bcx", {u"bcx"}, u"a###"},
        {{u"abcd", u"bcx"}, u"abcabcx", u"bcx", {u"bcx"}, u"abca###"},
        {{u"ab"}, u"xaby", u"ab", {u"ab"}, u"x##y"},
        {{u"ab"}, u"ab-ab", u"ab", {u"ab", u"ab"}, u"##-##"},
        {{u"abc"}, u"ABC", u"", {}, u"ABC"},  // no case folding
        {{u"ab"}, u"", u"", {}, u""},
        {{}, u"abc", u"", {}, u"abc"},
        // A unit outside the basic plane counts as two units.
        {{u"\U0001F600"}, u"a\U0001F600b", u"\U0001F600", {u"\U0001F600"}, u"a##b"},
    };
    ExpectCases<FastFilter>(cases);
}

TEST(FastFilterTest, KeysUpToSixteenUnitsAreTakenLongerOnesRefused) {
    engine::LogCapture log;
    DebugLog::Reset();
    DebugLog::SetEnableState(true, false);  // the refusal is logged through the front end
    FastFilter filter;
    const std::u16string sixteen = u"abcdefghijklmnop";
    filter.AddKey(sixteen);
    EXPECT_EQ(filter.MaxWordLength(), 16);
    EXPECT_TRUE(filter.HasBadWord(u"xx" + sixteen + u"yy"));

    filter.AddKey(sixteen + u"q");
    EXPECT_EQ(filter.MaxWordLength(), 16);
    EXPECT_FALSE(filter.HasBadWord(sixteen.substr(1) + u"q"));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "参数最大16个字符"));
    EXPECT_NE(DebugLog::OutStr().find("参数最大16个字符"), std::string::npos);
    DebugLog::Reset();

    filter.AddKey(u"");
    EXPECT_EQ(filter.MinWordLength(), 16);
}

TEST(FastFilterTest, ReplaceWithoutAKeyHandsBackTheSameText) {
    FastFilter filter;
    filter.AddKey(u"bad");
    std::u16string text = u"a text long enough to live on the heap";
    const char16_t* buffer = text.data();
    const std::u16string result = filter.Replace(std::move(text), u'*');
    EXPECT_EQ(result.data(), buffer);
    EXPECT_EQ(result, u"a text long enough to live on the heap");
}

// The filter's bitsets grow with its keys (the one of key hashes from 65 keys on, the one of
// first pairs from 2,049): every key added before and after a growth is still found, alone and
// inside a text, and a text of the same units in another order is not.
TEST(FastFilterTest, EveryKeyOfALargeDictionaryIsFound) {
    std::mt19937 random(7);
    Words keys(6000);
    for (auto& key : keys) {
        key.resize(2 + random() % 5);
        for (char16_t& unit : key)
            unit = static_cast<char16_t>(0x4E00 + random() % 400);
    }
    FastFilter filter;
    AddKeys(filter, keys);
    const std::set<std::u16string> keySet(keys.begin(), keys.end());
    for (const auto& key : keys) {
        // The shortest key at the start: the key itself or a key it begins with.
        const std::u16string found = filter.FindOne(u"ab" + key + u"cd");
        ASSERT_TRUE(keySet.count(found) && key.starts_with(found)) << engine::Utf16ToUtf8(key);
    }
    // Units no key begins with, around units no key holds: nothing to find.
    std::u16string clean;
    for (int k = 0; k < 2000; ++k)
        clean += static_cast<char16_t>(0x5200 + k % 300);
    EXPECT_FALSE(filter.HasBadWord(clean));
}

TEST(TrieFilterTest, MatchesFoldedUnitsAndReportsTheTextAsWritten) {
    const std::vector<FilterCase> cases = {
        {{u"ab", u"abc"}, u"xabcd", u"ab", {u"ab", u"abc"}, u"x###d"},
        {{u"ab", u"bc"}, u"abc", u"ab", {u"ab", u"bc"}, u"##c"},
        {{u"ab"}, u"AB", u"AB", {u"AB"}, u"##"},
        {{u"ａｂ"}, u"ab", u"ab", {u"ab"}, u"##"},  // full width folds to half width
        {{u"国家"}, u"國家", u"國家", {u"國家"}, u"##"},
        {{u""}, u"abc", u"", {}, u"abc"},
        {{u"ab"}, u"", u"", {}, u""},
    };
    ExpectCases<TrieFilter>(cases);
}

TEST(HashFilterTest, FindsEveryRangeShortestFirst) {
    const std::vector<FilterCase> cases = {
        {{u"ab", u"b"}, u"abab", u"b", {u"b", u"b", u"ab", u"ab"}, u"a#a#"},  // b masks every b first
        {{u"ab", u"bc"}, u"abc", u"ab", {u"ab", u"bc"}, u"##c"},
        {{u"ab"}, u"ab-ab", u"ab", {u"ab", u"ab"}, u"##-##"},
        {{}, u"abc", u"", {}, u"abc"},
        {{u"ab"}, u"", u"", {}, u""},
    };
    ExpectCases<HashFilter>(cases);
}

TEST(HashFilterTest, FindAllIsLazyAndEachWalkStartsAgain) {
    HashFilter filter;
    filter.AddKey(u"a");
    const auto found = filter.FindAll(u"aaa");
    auto it = found.begin();
    ASSERT_FALSE(it == found.end());
    EXPECT_EQ(*it, u"a");
    EXPECT_EQ(Collect(found), (Words{u"a", u"a", u"a"}));
    EXPECT_EQ(Collect(found), (Words{u"a", u"a", u"a"}));
}

// The three filters answer the same on texts where folding changes nothing: the trie and the hash
// filter list every occurrence, the fast filter the leftmost shortest ones without overlap. The
// expectations come from a plain search of every range.
TEST(WordFilterDifferentialTest, TheThreeFiltersFindTheSameWords) {
    struct Occurrence {
        size_t start, len;
    };
    std::mt19937 random(20240611);
    const std::u16string alphabet = u"abc";
    auto randomText = [&](size_t minLen, size_t maxLen) {
        std::u16string text(std::uniform_int_distribution<size_t>(minLen, maxLen)(random), u'a');
        for (char16_t& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };

    constexpr int kKeySets = 600, kTextsPerSet = 5;
    for (int set = 0; set < kKeySets; ++set) {
        Words keys(std::uniform_int_distribution<int>(0, 6)(random));
        for (auto& key : keys)
            key = randomText(1, 5);
        FastFilter fast;
        TrieFilter trie;
        HashFilter hash;
        AddKeys(fast, keys);
        AddKeys(trie, keys);
        AddKeys(hash, keys);

        for (int t = 0; t < kTextsPerSet; ++t) {
            const std::u16string text = randomText(0, 24);
            SCOPED_TRACE("key set " + std::to_string(set) + ", text " + engine::Utf16ToUtf8(text));

            std::vector<Occurrence> all;  // by start, then length
            for (size_t start = 0; start < text.size(); ++start) {
                for (size_t len = 1; start + len <= text.size(); ++len) {
                    if (std::find(keys.begin(), keys.end(), text.substr(start, len)) != keys.end()) {
                        all.push_back({start, len});
                    }
                }
            }
            auto words = [&](const std::vector<Occurrence>& occurrences) {
                Words result;
                for (const auto& o : occurrences)
                    result.push_back(text.substr(o.start, o.len));
                return result;
            };
            std::vector<Occurrence> byLength = all;
            std::stable_sort(byLength.begin(), byLength.end(),
                             [](auto& a, auto& b) { return a.len < b.len; });
            std::vector<Occurrence> greedy;  // the shortest at each start, going on after it
            for (const auto& o : all) {
                if (greedy.empty() || o.start >= greedy.back().start + greedy.back().len) greedy.push_back(o);
            }
            std::u16string masked = text;
            for (const auto& o : greedy)
                std::fill_n(masked.begin() + o.start, o.len, u'#');

            const bool any = !all.empty();
            ASSERT_EQ(fast.HasBadWord(text), any);
            ASSERT_EQ(trie.HasBadWord(text), any);
            ASSERT_EQ(hash.HasBadWord(text), any);

            ASSERT_EQ(fast.FindOne(text), any ? words({all.front()}).front() : u"");
            ASSERT_EQ(trie.FindOne(text), fast.FindOne(text));
            ASSERT_EQ(hash.FindOne(text), any ? words({byLength.front()}).front() : u"");

            ASSERT_EQ(trie.FindAll(text), words(all));
            ASSERT_EQ(FindAllOf(hash, text), words(byLength));
            ASSERT_EQ(fast.FindAll(text), words(greedy));

            ASSERT_EQ(fast.Replace(text, u'#'), masked);
            // Whatever each filter masks, no key is left whole.
            for (const auto& replaced : {trie.Replace(text, u'#'), hash.Replace(text, u'#')}) {
                ASSERT_EQ(replaced.size(), text.size());
                ASSERT_FALSE(hash.HasBadWord(replaced));
            }
        }
    }
}

// No key is longer than the longest one added, so no query looks up a longer range: a long text
// without a key costs at most one look-up per start and key length, not one per range.
TEST(HashFilterTest, ALongKeyFreeTextCostsLinearWork) {
    HashFilter filter;
    AddKeys(filter, {u"bad", u"word", u"worse"});
    std::u16string text;
    for (size_t i = 0; text.size() < 2000; ++i)
        text += static_cast<char16_t>(u'a' + i % 3);  // "abcabc...": no key
    const uint64_t bound = text.size() * static_cast<uint64_t>(filter.MaxLen());

    uint64_t before = filter.RangeProbes();
    EXPECT_FALSE(filter.HasBadWord(text));
    EXPECT_LE(filter.RangeProbes() - before, bound);
    before = filter.RangeProbes();
    EXPECT_EQ(filter.FindOne(text), u"");
    EXPECT_LE(filter.RangeProbes() - before, bound);
    before = filter.RangeProbes();
    EXPECT_TRUE(Collect(filter.FindAll(text)).empty());
    EXPECT_LE(filter.RangeProbes() - before, bound);
    before = filter.RangeProbes();
    EXPECT_EQ(filter.Replace(text, u'#'), text);
    EXPECT_LE(filter.RangeProbes() - before, bound);
}
