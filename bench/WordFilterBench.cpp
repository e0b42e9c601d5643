// bench-libs: config engine
// Replacing the words of a 10,000-word dictionary in 1 MiB of mixed text (524,288 UTF-16 units,
// about half of them ideographs) with each word filter, and with an Aho-Corasick automaton written
// here as the reference, in the same run. MB/s count the UTF-16 bytes of the text. Every answer is
// checked against a plain search worked out once: "union_missed" and "union_extra" count the units
// a filter leaves unmasked of every occurrence of every word and masks beyond them, "off_rules"
// the units where it differs from its own rules (the reference's are the union; see Truth).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchBrief.h"
#include "BenchMedians.h"
#include "config/filters/FastFilter.h"
#include "config/filters/HashFilter.h"
#include "config/filters/TrieFilter.h"
#include "config/filters/WordHelper.h"
#include "engine/base/Log.h"

namespace {

const size_t kWordCount = bench_brief::Size<size_t>(10000, 1000);
const size_t kTextUnits = bench_brief::Size<size_t>(512 * 1024, 16 * 1024);

// Words: seven in ten of 2 to 4 ideographs out of 3,000, the others of 3 to 8 Latin letters. The
// text: runs of ideographs and of Latin words with spaces and punctuation, about half and half,
// and a dictionary word about every 40 units.
struct Corpus {
    std::vector<std::u16string> words;
    std::u16string text;

    Corpus() {
        std::mt19937 random(7);
        auto ideograph = [&] { return static_cast<char16_t>(0x4E00 + random() % 3000); };
        auto letter = [&] { return static_cast<char16_t>(u'a' + random() % 26); };
        for (size_t k = 0; k < kWordCount; ++k) {
            std::u16string word;
            if (random() % 10 < 7) {
                for (size_t n = 2 + random() % 3; n > 0; --n)
                    word += ideograph();
            } else {
                for (size_t n = 3 + random() % 6; n > 0; --n)
                    word += letter();
            }
            words.push_back(word);
        }
        const std::u16string punctuation = u" ,.!?，。";
        while (text.size() < kTextUnits) {
            if (random() % 40 == 0) text += words[random() % words.size()];
            if (random() % 2) {
                for (size_t n = 1 + random() % 12; n > 0; --n)
                    text += ideograph();
            } else {
                for (size_t n = 1 + random() % 8; n > 0; --n)
                    text += letter();
                text += punctuation[random() % punctuation.size()];
            }
        }
        text.resize(kTextUnits);
    }
};

const Corpus& TheCorpus() {
    static const Corpus corpus;
    return corpus;
}

// The reference: an Aho-Corasick automaton over dense unit classes (the units that occur in some
// word, numbered from 1; every other unit is class 0 and sends the automaton back to its root at
// once) whose goto function is a double array: the state after class c from state s is slot
// base[s] + c when that slot's check names s. Each state keeps its failure link and the length of
// the longest word ending there (failure links followed). It masks every occurrence of every
// word: the longest word ending at a position covers the shorter ones ending there.
class AhoCorasick {
  public:
    void AddKey(std::u16string_view key) {
        if (!key.empty()) words_.emplace_back(key);
    }

    void Build() {
        // The classes, then a trie over them.
        classOf_.assign(65536, 0);
        uint16_t classes = 0;
        for (const auto& w : words_)
            for (char16_t u : w)
                if (classOf_[u] == 0) classOf_[u] = ++classes;
        std::vector<std::vector<std::pair<uint16_t, uint32_t>>> children(1);
        std::vector<uint32_t> longest(1, 0);
        for (const auto& w : words_) {
            uint32_t node = 0;
            for (char16_t u : w) {
                const uint16_t c = classOf_[u];
                auto& edges = children[node];
                auto it = std::find_if(edges.begin(), edges.end(), [c](auto& e) { return e.first == c; });
                if (it != edges.end()) {
                    node = it->second;
                    continue;
                }
                const auto next = static_cast<uint32_t>(children.size());
                edges.emplace_back(c, next);
                children.emplace_back();
                longest.push_back(0);
                node = next;
            }
            longest[node] = std::max<uint32_t>(longest[node], static_cast<uint32_t>(w.size()));
        }
        // The double array, breadth first: each node's children go at the first base whose slots
        // are all free.
        std::vector<uint32_t> slotOf(children.size(), 0), order{0};
        base_.assign(1, 0);
        check_.assign(1, 0);  // the root's slot
        size_t firstFree = 1;
        auto grow = [&](size_t size) {
            if (size > check_.size()) {
                check_.resize(size, kFree);
                base_.resize(size, 0);
            }
        };
        for (size_t q = 0; q < order.size(); ++q) {
            const uint32_t node = order[q];
            auto& edges = children[node];
            if (edges.empty()) continue;
            std::sort(edges.begin(), edges.end());
            const uint16_t low = edges.front().first;
            while (firstFree < check_.size() && check_[firstFree] != kFree)
                ++firstFree;
            for (size_t b = firstFree > low ? firstFree - low : 1;; ++b) {
                grow(b + edges.back().first + 1);
                bool fits = true;
                for (auto [c, child] : edges)
                    if (check_[b + c] != kFree) {
                        fits = false;
                        break;
                    }
                if (!fits) continue;
                base_[slotOf[node]] = static_cast<uint32_t>(b);
                for (auto [c, child] : edges) {
                    check_[b + c] = slotOf[node];
                    slotOf[child] = static_cast<uint32_t>(b + c);
                    order.push_back(child);
                }
                break;
            }
        }
        // Failure links and the longest word ending at each state, breadth first.
        fail_.assign(check_.size(), 0);
        longest_.assign(check_.size(), 0);
        for (size_t node = 0; node < children.size(); ++node)
            longest_[slotOf[node]] = static_cast<uint16_t>(longest[node]);
        for (uint32_t node : order) {
            const uint32_t state = slotOf[node];
            longest_[state] = std::max(longest_[state], longest_[fail_[state]]);
            for (auto [c, child] : children[node]) {
                uint32_t f = fail_[state];
                uint32_t target;
                while ((target = Goto(f, c)) == kNone && f != 0)
                    f = fail_[f];
                const uint32_t slot = slotOf[child];
                fail_[slot] = target != kNone && target != slot ? target : 0;
            }
        }
    }

    std::u16string Replace(std::u16string text, char16_t mask) const {
        uint32_t state = 0;
        for (size_t j = 0; j < text.size(); ++j) {
            const uint16_t c = classOf_[text[j]];
            if (c == 0) {
                state = 0;
                continue;
            }
            uint32_t next;
            while ((next = Goto(state, c)) == kNone && state != 0)
                state = fail_[state];
            state = next == kNone ? 0 : next;
            if (const uint32_t length = longest_[state])
                std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(j + 1 - length), length, mask);
        }
        return text;
    }

  private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu, kFree = 0xFFFFFFFFu;
    uint32_t Goto(uint32_t state, uint16_t c) const {
        const size_t slot = size_t{base_[state]} + c;
        return base_[state] != 0 && slot < check_.size() && check_[slot] == state
                   ? static_cast<uint32_t>(slot)
                   : kNone;
    }

    std::vector<std::u16string> words_;
    std::vector<uint16_t> classOf_;
    std::vector<uint32_t> base_, check_, fail_;
    std::vector<uint16_t> longest_;
};

// What each filter must give on the benchmark's text, worked out plainly once: the union of every
// occurrence of every word (what the reference masks), and each filter's own rules: the fast
// filter the shortest word at each start, going on after it; the trie filter, through folded
// units, the longest word at each start it visits, going on after it; the hash filter, by
// length, every occurrence of each word it meets in the text replaced so far.
struct Truth {
    std::u16string unionMasked, fastMasked, trieMasked, hashMasked;

    explicit Truth(const Corpus& corpus) {
        const std::u16string& text = corpus.text;
        std::unordered_set<std::u16string> words(corpus.words.begin(), corpus.words.end());
        size_t longest = 0;
        for (const auto& w : corpus.words)
            longest = std::max(longest, w.size());
        auto isWord = [&](const std::u16string& t, size_t at, size_t len) {
            return at + len <= t.size() && words.count(t.substr(at, len)) > 0;
        };
        unionMasked = text;
        for (size_t at = 0; at < text.size(); ++at)
            for (size_t len = 1; len <= longest; ++len)
                if (isWord(text, at, len))
                    std::fill_n(unionMasked.begin() + static_cast<std::ptrdiff_t>(at), len, kMask);
        fastMasked = text;
        for (size_t at = 0; at < text.size();) {
            size_t found = 0;
            for (size_t len = 1; len <= longest && !found; ++len)
                if (isWord(text, at, len)) found = len;
            if (found) std::fill_n(fastMasked.begin() + static_cast<std::ptrdiff_t>(at), found, kMask);
            at += found ? found : 1;
        }
        std::u16string folded = text;
        for (char16_t& u : folded)
            u = Quorin::WordHelper::ToSenseWord(u);
        std::unordered_set<std::u16string> foldedWords;
        for (std::u16string w : corpus.words) {
            for (char16_t& u : w)
                u = Quorin::WordHelper::ToSenseWord(u);
            foldedWords.insert(w);
        }
        trieMasked = text;
        for (size_t at = 0; at < text.size();) {
            size_t end = at;  // one past the longest word from `at`
            for (size_t len = 1; len <= longest && at + len <= text.size(); ++len)
                if (foldedWords.count(folded.substr(at, len))) end = at + len;
            if (end > at)
                std::fill(trieMasked.begin() + static_cast<std::ptrdiff_t>(at),
                          trieMasked.begin() + static_cast<std::ptrdiff_t>(end), kMask);
            at = end > at ? end : at + 1;
        }
        hashMasked = text;
        for (size_t len = 1; len <= longest; ++len)
            for (size_t at = 0; at + len <= hashMasked.size();) {
                if (!isWord(hashMasked, at, len)) {
                    ++at;
                    continue;
                }
                const std::u16string word = hashMasked.substr(at, len);
                for (size_t k = hashMasked.find(word); k != std::u16string::npos;
                     k = hashMasked.find(word, k + len))
                    std::fill_n(hashMasked.begin() + static_cast<std::ptrdiff_t>(k), len, kMask);
                at += len;
            }
    }
    static constexpr char16_t kMask = u'*';
};

const Truth& TheTruth() {
    static const Truth truth(TheCorpus());
    return truth;
}

// Units masked in `truth` but not in `got`, and masked in `got` but not in `truth`.
std::pair<double, double> Differences(const std::u16string& got, const std::u16string& truth) {
    double missed = 0, extra = 0;
    for (size_t k = 0; k < truth.size(); ++k) {
        const bool want = truth[k] == Truth::kMask, have = got[k] == Truth::kMask;
        missed += want && !have;
        extra += have && !want;
    }
    return {missed, extra};
}

template <typename Filter>
void Filtering(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const Corpus& corpus = TheCorpus();
    Filter filter;
    for (const auto& word : corpus.words)
        filter.AddKey(word);
    if constexpr (std::is_same_v<Filter, AhoCorasick>) filter.Build();
    std::u16string masked;
    for (auto _ : state) {
        masked = filter.Replace(corpus.text, Truth::kMask);
        benchmark::DoNotOptimize(masked.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size() * sizeof(char16_t)));
    // The answer against the union of every occurrence, and against the filter's own rules.
    const Truth& truth = TheTruth();
    const std::u16string* rules = &truth.unionMasked;
    if constexpr (std::is_same_v<Filter, Quorin::FastFilter>) rules = &truth.fastMasked;
    if constexpr (std::is_same_v<Filter, Quorin::TrieFilter>) rules = &truth.trieMasked;
    if constexpr (std::is_same_v<Filter, FilterTest::HashFilter>) rules = &truth.hashMasked;
    const auto [missed, extra] = Differences(masked, truth.unionMasked);
    const auto [ruleMissed, ruleExtra] = Differences(masked, *rules);
    state.counters["union_missed"] = missed;
    state.counters["union_extra"] = extra;
    state.counters["off_rules"] = ruleMissed + ruleExtra;
    state.counters["masked"] = static_cast<double>(std::count(masked.begin(), masked.end(), Truth::kMask));
}

}  // namespace

BENCHMARK_TEMPLATE(Filtering, AhoCorasick)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, Quorin::FastFilter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, Quorin::TrieFilter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, FilterTest::HashFilter)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        const double megabytes = kTextUnits * sizeof(char16_t) / 1e6;
        const double reference = reporter.seconds["Filtering<AhoCorasick>"];
        for (const auto& [name, seconds] : reporter.seconds) {
            if (seconds <= 0) continue;
            std::fprintf(out, "%-36s %8.1f MB/s  %.2fx Aho-Corasick\n", name.c_str(), megabytes / seconds,
                         reference > 0 ? reference / seconds : 0.0);
        }
    });
}
