// bench-libs: device config engine
// The name check's code-range test: ns per code unit of a 1,000-unit text against 10, 50 and 200
// ranges, against a linear search over the same ranges in table order, in the same run. And the
// load of the range table itself, from 1,000 to 100,000 rows of ranges of any width (parsed and
// built into the allowed units, as Init does): its rows per second must stay flat as the table grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/tables/ConfigSource.h"
#include "device/filter/SensitiveWordFilter.h"
#include "engine/base/Log.h"
#include "support/ConfigTables.h"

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
    if (filter.HasInvalidChar(text) || LinearHasInvalidChar(ranges, text))
        state.SkipWithError("uncovered unit");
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

// A "normal/CodeRanges" table of that many rows, each a range of random width anywhere in the
// basic plane (some reversed, some reaching past it), and one bad word.
std::shared_ptr<testing_support::ConfigTables> RangeTables(size_t rows) {
    std::mt19937 random(11);
    std::string table = R"([["id","from","to"])";
    char cell[64];
    for (size_t i = 0; i < rows; ++i) {
        const uint32_t a = random() % 0x10400, b = random() % 0x10400;
        std::snprintf(cell, sizeof cell, R"(,[%zu,"%x","%x"])", i + 1, a, b);
        table += cell;
    }
    table += "]";
    auto tables = std::make_shared<testing_support::ConfigTables>();
    tables->files[SensitiveWordFilter::codeRangesPath] = std::move(table);
    tables->files[SensitiveWordFilter::badWordsPath] = R"([["id","string"],[1,"bad"]])";
    return tables;
}

void BM_CodeRangeLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto rows = static_cast<size_t>(state.range(0));
    SetConfigSource(RangeTables(rows));
    SensitiveWordFilter filter;
    for (auto _ : state)
        if (!filter.Init()) state.SkipWithError("the table did not load");
    SetConfigSource(nullptr);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows));
}
BENCHMARK(BM_CodeRangeLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The ranges alone (no parsing): what building the allowed units costs per range.
void BM_CodeRangeBuild(benchmark::State& state) {
    std::mt19937 random(13);
    std::vector<CodeRange> ranges;
    for (int64_t i = 0; i < state.range(0); ++i)
        ranges.push_back(
            {static_cast<uint32_t>(random() % 0x10400), static_cast<uint32_t>(random() % 0x10400)});
    SensitiveWordFilter filter;
    for (auto _ : state)
        filter.SetCodeRanges(ranges);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CodeRangeBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
