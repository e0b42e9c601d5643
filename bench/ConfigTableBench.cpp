// bench-libs: config engine
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

constexpr int kRows = 10000;
constexpr int kLookups = 1000000;

// A table shaped like the game's: an id column, texts (some Chinese), numbers, a flag and a list,
// with the ids in shuffled order.
std::string MakeTable() {
    std::vector<int> ids(kRows);
    for (int i = 0; i < kRows; ++i)
        ids[i] = 100000 + i * 3;
    std::mt19937 random(7);
    std::shuffle(ids.begin(), ids.end(), random);
    std::string json = R"([["id","name","layer_name","layer_order","ratio","enabled","step_index"])";
    for (int i = 0; i < kRows; ++i) {
        json += ",[" + std::to_string(ids[i]) + ",\"对话步骤" + std::to_string(i) + "\",\"Layer_" +
                std::to_string(i % 17) + "\"," + std::to_string(i % 100) + "," + std::to_string(i) + ".25," +
                (i % 2 ? "true" : "false") + ",[" + std::to_string(i) + "," + std::to_string(i + 1) + "]]";
    }
    json += "]";
    return json;
}

void BM_ConfigTableParse(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string json = MakeTable();
    for (auto _ : state) {
        auto table = ConfigTableLoader::LoadTable(json);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ConfigTableParse)->Unit(benchmark::kMillisecond);

void BM_ConfigTableLookupById(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto table = ConfigTableLoader::LoadTable(MakeTable());
    std::mt19937 random(11);
    std::uniform_int_distribution<int> row(0, kRows - 1);
    std::vector<int32_t> keys(kLookups);
    for (int32_t& key : keys)
        key = 100000 + row(random) * 3;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t key : keys) {
            const ConfigRow* found = table->GetRowById(key);
            sum += found->GetInt("layer_order");
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ConfigTableLookupById)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
