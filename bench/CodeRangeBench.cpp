// bench-libs: device config engine
// The name check's code-range test: ns per code unit of a 1,000-unit text against 10, 50 and 200
// ranges, against a linear search over the same ranges in table order, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "device/filter/SensitiveWordFilter.h"
#include "engine/base/Log.h"

namespace {

// Narrow ranges spread over the basic plane, the text's units drawn from them so every unit is
// covered (the check reads the whole text), the last ranges as likely as the first.
std::vector<CodeRange> Ranges(size_t count) {
    std::vector<CodeRange> ranges;
    const uint32_t span = 0xFFFF / static_cast<uint32_t>(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t from = static_cast<uint32_t>(i) * span;
        ranges.push_back({from, from + span / 4});
    }
    return ranges;
}

std::u16string Text(const std::vector<CodeRange>& ranges, size_t length) {
    std::mt19937 random(7);
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
        const CodeRange& r = ranges[random() % ranges.size()];
        text += static_cast<char16_t>(r.from + random() % (r.to - r.from + 1));
    }
    return text;
}

// The anchor: each unit looked for through the ranges in order.
bool LinearHasInvalidChar(const std::vector<CodeRange>& ranges, std::u16string_view text) {
    for (char16_t u : text) {
        bool covered = false;
        for (const CodeRange& r : ranges)
            if (r.from <= u && u <= r.to) {
                covered = true;
                break;
            }
        if (!covered) return true;
    }
    return false;
}

void BM_CodeRangeCheck(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::vector<CodeRange> ranges = Ranges(static_cast<size_t>(state.range(0)));
    const std::u16string text = Text(ranges, 1000);
    SensitiveWordFilter filter;
    filter.SetCodeRanges(ranges);
    if (filter.HasInvalidChar(text) || LinearHasInvalidChar(ranges, text)) state.SkipWithError("uncovered unit");
    using clock = std::chrono::steady_clock;
    clock::duration checked{}, linear{};
    for (auto _ : state) {
        auto t0 = clock::now();
        benchmark::DoNotOptimize(filter.HasInvalidChar(text));
        auto t1 = clock::now();
        benchmark::DoNotOptimize(LinearHasInvalidChar(ranges, text));
        auto t2 = clock::now();
        checked += t1 - t0;
        linear += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double units = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
    state.counters["ns/unit"] = std::chrono::duration<double, std::nano>(checked).count() / units;
    state.counters["linear ns/unit"] = std::chrono::duration<double, std::nano>(linear).count() / units;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CodeRangeCheck)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
