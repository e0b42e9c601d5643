// bench-libs: config engine
// Filtering one 2,000-character text against 5,000 words with each word filter.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "config/filters/FastFilter.h"
#include "config/filters/HashFilter.h"
#include "config/filters/TrieFilter.h"

namespace {

constexpr size_t kWordCount = 5000;
constexpr size_t kTextLength = 2000;

// Words of 2 to 6 characters from 500 common ideographs and the Latin letters; the text draws from
// the same characters and holds a few of the words.
struct Corpus {
    std::vector<std::u16string> words;
    std::u16string text;

    Corpus() {
        std::mt19937 random(7);
        std::u16string alphabet;
        for (char16_t c = 0x4E00; c < 0x4E00 + 500; ++c)
            alphabet += c;
        for (char16_t c = u'a'; c <= u'z'; ++c)
            alphabet += c;
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<size_t> length(2, 6);
        for (size_t k = 0; k < kWordCount; ++k) {
            std::u16string word(length(random), u' ');
            for (char16_t& c : word)
                c = alphabet[pick(random)];
            words.push_back(word);
        }
        while (text.size() < kTextLength) {
            if (random() % 50 == 0) {
                text += words[random() % words.size()];
            } else {
                text += alphabet[pick(random)];
            }
        }
        text.resize(kTextLength);
    }
};

const Corpus& TheCorpus() {
    static const Corpus corpus;
    return corpus;
}

template <typename Filter>
void Filtering(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    Filter filter;
    for (const auto& word : corpus.words)
        filter.AddKey(word);
    // Replace scans the whole text, where the other queries may stop at the first word.
    for (auto _ : state) {
        std::u16string masked = filter.Replace(corpus.text, u'*');
        benchmark::DoNotOptimize(masked.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size()));
}

}  // namespace

BENCHMARK_TEMPLATE(Filtering, Quorin::FastFilter);
BENCHMARK_TEMPLATE(Filtering, Quorin::TrieFilter);
BENCHMARK_TEMPLATE(Filtering, FilterTest::HashFilter);

BENCHMARK_MAIN();
