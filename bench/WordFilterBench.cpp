// bench-libs: config engine
// Replacing the words of a 10,000-word dictionary in 1 MiB of mixed text (524,288 UTF-16 units,
// about half of them ideographs) with each word filter, and with a plain Aho-Corasick automaton
// written here as the reference, in the same run. MB/s count the UTF-16 bytes of the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "config/filters/FastFilter.h"
#include "config/filters/HashFilter.h"
#include "config/filters/TrieFilter.h"
#include "engine/base/Log.h"

namespace {

constexpr size_t kWordCount = 10000;
constexpr size_t kTextUnits = 512 * 1024;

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

// The reference: an Aho-Corasick automaton whose goto function is one open-addressing table of
// (state, unit) pairs; it masks every occurrence of every word (the longest word ending at each
// position covers the shorter ones ending there).
class AhoCorasick {
  public:
    void AddKey(std::u16string_view key) {
        uint32_t state = 0;
        for (char16_t unit : key) {
            uint32_t next = Goto(state, unit);
            if (next == kNone) {
                next = static_cast<uint32_t>(fail_.size());
                fail_.push_back(0);
                longest_.push_back(0);
                depth_.push_back(depth_[state] + 1);
                edges_.push_back({});
                edges_[state].push_back({unit, next});
                Put(state, unit, next);
            }
            state = next;
        }
        longest_[state] = static_cast<uint32_t>(key.size());
    }

    // Failure links and the longest word ending at each state, breadth first.
    void Build() {
        std::vector<uint32_t> queue;
        for (auto [unit, child] : edges_[0])
            queue.push_back(child);
        for (size_t q = 0; q < queue.size(); ++q) {
            const uint32_t state = queue[q];
            longest_[state] = std::max(longest_[state], longest_[fail_[state]]);
            for (auto [unit, child] : edges_[state]) {
                uint32_t f = fail_[state];
                while (f != 0 && Goto(f, unit) == kNone)
                    f = fail_[f];
                const uint32_t target = Goto(f, unit);
                fail_[child] = target != kNone && target != child ? target : 0;
                queue.push_back(child);
            }
        }
    }

    std::u16string Replace(std::u16string text, char16_t mask) const {
        uint32_t state = 0;
        size_t maskedTo = 0;  // positions below are masked already
        for (size_t j = 0; j < text.size(); ++j) {
            const char16_t unit = text[j];
            uint32_t next;
            while ((next = Goto(state, unit)) == kNone && state != 0)
                state = fail_[state];
            state = next == kNone ? 0 : next;
            if (const uint32_t length = longest_[state]) {
                for (size_t k = std::max(j + 1 - length, maskedTo); k <= j; ++k)
                    text[k] = mask;
                maskedTo = j + 1;
            }
        }
        return text;
    }

  private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Edge {
        uint64_t key = ~uint64_t{0};
        uint32_t target = 0;
    };
    static uint64_t KeyOf(uint32_t state, char16_t unit) { return (uint64_t{state} << 16) | unit; }
    size_t Home(uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift_; }
    uint32_t Goto(uint32_t state, char16_t unit) const {
        const uint64_t key = KeyOf(state, unit);
        for (size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
            if (table_[i].key == key) return table_[i].target;
            if (table_[i].key == ~uint64_t{0}) return kNone;
        }
    }
    void Put(uint32_t state, char16_t unit, uint32_t target) {
        if ((count_ + 1) * 2 > table_.size()) {
            std::vector<Edge> old(table_.size() * 2);
            old.swap(table_);
            --shift_;
            count_ = 0;
            for (const Edge& e : old) {
                if (e.key != ~uint64_t{0}) Put(static_cast<uint32_t>(e.key >> 16), static_cast<char16_t>(e.key), e.target);
            }
        }
        const uint64_t key = KeyOf(state, unit);
        size_t i = Home(key);
        while (table_[i].key != ~uint64_t{0})
            i = (i + 1) & (table_.size() - 1);
        table_[i] = {key, target};
        ++count_;
    }

    std::vector<uint32_t> fail_{0}, longest_{0}, depth_{0};
    std::vector<std::vector<std::pair<char16_t, uint32_t>>> edges_{{}};
    std::vector<Edge> table_ = std::vector<Edge>(1024);
    int shift_ = 64 - 10;
    size_t count_ = 0;
};

template <typename Filter>
void Filtering(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const Corpus& corpus = TheCorpus();
    Filter filter;
    for (const auto& word : corpus.words)
        filter.AddKey(word);
    if constexpr (std::is_same_v<Filter, AhoCorasick>) filter.Build();
    for (auto _ : state) {
        std::u16string masked = filter.Replace(corpus.text, u'*');
        benchmark::DoNotOptimize(masked.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size() * sizeof(char16_t)));
}

}  // namespace

BENCHMARK_TEMPLATE(Filtering, AhoCorasick)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, Quorin::FastFilter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, Quorin::TrieFilter)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Filtering, FilterTest::HashFilter)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianTimes reporter;
    std::FILE* out = reporter.Comparisons();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double megabytes = kTextUnits * sizeof(char16_t) / 1e6;
    const double reference = reporter.seconds["Filtering<AhoCorasick>"];
    for (const auto& [name, seconds] : reporter.seconds) {
        if (seconds <= 0) continue;
        std::fprintf(out, "%-36s %8.1f MB/s  %.2fx Aho-Corasick\n", name.c_str(), megabytes / seconds,
                    reference > 0 ? reference / seconds : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
