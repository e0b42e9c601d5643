// bench-libs: config engine
// Loading configuration tables of 191,502 rows (about 25 MB), one with list cells and one of
// scalar cells only, against a bare simdjson DOM parse and an nlohmann parse of the same bytes in
// the same run; then reads of cells and rows of a loaded table. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

constexpr int kRows = 191502;
constexpr int kLookups = 1000000;

// Rows shaped like the game's tables: an id column (ids shuffled), texts (some Chinese), numbers,
// a flag and, in the list table, a list of steps and a small object.
std::string MakeTable(bool lists) {
    std::vector<int> ids(kRows);
    for (int i = 0; i < kRows; ++i)
        ids[i] = 100000 + i * 3;
    std::mt19937 random(7);
    std::shuffle(ids.begin(), ids.end(), random);
    std::string json = lists ? R"([["id","name","layer_name","layer_order","ratio","enabled","step_index","extra"])"
                             : R"([["id","name","layer_name","layer_order","ratio","enabled","sound","next_id","weight"])";
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        json += ",[" + std::to_string(ids[i]) + ",\"对话步骤" + n + "\",\"Layer_" + std::to_string(i % 17) + "\"," +
                std::to_string(i % 100) + "," + n + ".25," + (i % 2 ? "true" : "false");
        if (lists) {
            json += ",[" + n + "," + std::to_string(i + 1) + "," + std::to_string(i + 2) + "],{\"k\":" +
                    std::to_string(i % 7) + ",\"s\":\"v" + std::to_string(i % 5) + "\"}]";
        } else {
            json += ",\"sfx_" + std::to_string(i % 50) + "\"," + std::to_string(ids[(i + 1) % kRows]) + "," +
                    std::to_string(i % 1000) + ".5]";
        }
    }
    json += "]";
    return json;
}

const std::string& Table(bool lists) {
    static const std::string withLists = MakeTable(true);
    static const std::string scalar = MakeTable(false);
    return lists ? withLists : scalar;
}

void Bytes(benchmark::State& state, const std::string& json) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}

void BM_Load(benchmark::State& state, bool lists) {
    engine::Log::SetConsoleEnabled(false);
    const std::string& json = Table(lists);
    for (auto _ : state) {
        auto table = ConfigTableLoader::LoadTable(json);
        if (!table || table->RowCount() != kRows) state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(table);
    }
    Bytes(state, json);
}

// The anchors: a bare DOM parse (parser kept, as the loader keeps its own) and an nlohmann parse.
void BM_SimdjsonDom(benchmark::State& state, bool lists) {
    const std::string& json = Table(lists);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(json.data(), json.size()).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    Bytes(state, json);
}

void BM_Nlohmann(benchmark::State& state, bool lists) {
    const std::string& json = Table(lists);
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(document);
    }
    Bytes(state, json);
}

BENCHMARK_CAPTURE(BM_Load, lists, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, lists, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nlohmann, lists, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, scalar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, scalar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Nlohmann, scalar, false)->Unit(benchmark::kMillisecond);

std::vector<int32_t> LookupKeys() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> row(0, kRows - 1);
    std::vector<int32_t> keys(kLookups);
    for (int32_t& key : keys)
        key = 100000 + row(random) * 3;
    return keys;
}

// A row by id, then one cell of it by column name.
void BM_LookupByIdAndName(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto table = ConfigTableLoader::LoadTable(Table(false));
    const std::vector<int32_t> keys = LookupKeys();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t key : keys)
            sum += table->GetRowById(key)->GetInt("layer_order");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookupByIdAndName)->Unit(benchmark::kMillisecond);

// Every row in order, four cells of each, by column name and by column handle.
void BM_CellReadsByName(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto table = ConfigTableLoader::LoadTable(Table(false));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const ConfigRow& row : table->Rows()) {
            sum += row.GetInt("id") + row.GetInt("layer_order") + row.GetInt("next_id");
            sum += static_cast<int64_t>(row.Get<std::string_view>("name")->size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_CellReadsByName)->Unit(benchmark::kMillisecond);

void BM_CellReadsByHandle(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto table = ConfigTableLoader::LoadTable(Table(false));
    const ConfigColumn id = table->Column("id"), order = table->Column("layer_order"),
                       next = table->Column("next_id"), name = table->Column("name");
    for (auto _ : state) {
        int64_t sum = 0;
        for (const ConfigRow& row : table->Rows()) {
            sum += row.GetInt(id) + row.GetInt(order) + row.GetInt(next);
            sum += static_cast<int64_t>(row.Get<std::string_view>(name)->size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_CellReadsByHandle)->Unit(benchmark::kMillisecond);

// Keeps the real time of every run, for the ratios printed after the table of results.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    for (const char* kind : {"lists", "scalar"}) {
        const std::string k = kind;
        const double load = s["BM_Load/" + k], dom = s["BM_SimdjsonDom/" + k], nl = s["BM_Nlohmann/" + k];
        if (load > 0 && dom > 0 && nl > 0) {
            std::printf("%s table (%zu bytes): load %.1f ms = %.2fx the simdjson DOM parse, %.1fx faster than nlohmann\n",
                        kind, Table(k == "lists").size(), load * 1e3, dom / load, nl / load);
        }
    }
    if (s["BM_CellReadsByName"] > 0 && s["BM_CellReadsByHandle"] > 0) {
        std::printf("cell read: %.1f ns by name, %.1f ns by handle\n", s["BM_CellReadsByName"] / (kRows * 4.0) * 1e9,
                    s["BM_CellReadsByHandle"] / (kRows * 4.0) * 1e9);
    }
    benchmark::Shutdown();
    return 0;
}
