// bench-libs: config engine
// Loading configuration tables of 191,502 rows (about 25 MB of mixed columns: integers, doubles,
// short texts, flags; one with list and object cells, one of scalar cells only) against a bare
// simdjson DOM parse and an nlohmann parse of the same bytes in the same run, loaded again and
// again and once into fresh memory; then reads of cells and rows of a loaded table. The ratios
// (medians of repetitions) are printed at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

constexpr int kRows = 191502;
constexpr int kLookups = 1000000;

// Rows shaped like the game's tables (about 25 MB of 191,502 rows, as the issue measured): an id
// column (ids shuffled), short texts (some Chinese), integers, doubles, flags and, in the list
// table, a list of steps, a list of pairs and a small object where the scalar table has more
// scalar columns.
std::string MakeTable(bool lists) {
    std::vector<int> ids(kRows);
    for (int i = 0; i < kRows; ++i)
        ids[i] = 100000 + i * 3;
    std::mt19937 random(7);
    std::shuffle(ids.begin(), ids.end(), random);
    std::string json = R"([["id","name","layer_name","layer_order","ratio","enabled","sound","next_id","weight",)";
    json += lists ? R"("step_index","rewards","extra"])"
                  : R"("icon","quality","max_stack","cooldown","tradable","price","desc_key"])";
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        json += ",[" + std::to_string(ids[i]) + ",\"对话步骤" + n + "\",\"Layer_" + std::to_string(i % 17) + "\"," +
                std::to_string(i % 100) + "," + n + ".25," + (i % 2 ? "true" : "false") + ",\"sfx_" +
                std::to_string(i % 50) + "\"," + std::to_string(ids[(i + 1) % kRows]) + "," +
                std::to_string(i % 1000) + ".5";
        if (lists) {
            json += ",[" + n + "," + std::to_string(i + 1) + "," + std::to_string(i + 2) + "],[[" +
                    std::to_string(2000 + i % 300) + "," + std::to_string(1 + i % 9) + "],[" +
                    std::to_string(3000 + i % 70) + ",1]],{\"k\":" + std::to_string(i % 7) + ",\"s\":\"v" +
                    std::to_string(i % 5) + "\"}]";
        } else {
            json += ",\"icon_item_" + std::to_string(i % 4000) + "\"," + std::to_string(i % 6) + "," +
                    std::to_string(1 + i % 999) + "," + std::to_string(i % 60) + ".75," +
                    (i % 3 ? "true" : "false") + "," + std::to_string((i * 37) % 100000) + ",\"item_desc_" + n +
                    "\"]";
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

// Gives the memory freed so far back to the system (outside the timed part), so that what the
// next iteration allocates is fresh memory, as for a table loaded once at start-up.
void ReturnFreedMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// A table loaded again and again; the table loaded before is freed outside the timed part, and
// its memory may serve the next load.
void BM_Load(benchmark::State& state, bool lists) {
    engine::Log::SetConsoleEnabled(false);
    const std::string& json = Table(lists);
    std::unique_ptr<ConfigTable> table;
    for (auto _ : state) {
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
        table = ConfigTableLoader::LoadTable(json);
        if (!table || table->RowCount() != kRows) state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(table);
    }
    Bytes(state, json);
}

// One load into fresh memory, as at start-up, where every table is loaded once and kept.
void BM_LoadFresh(benchmark::State& state, bool lists) {
    engine::Log::SetConsoleEnabled(false);
    const std::string& json = Table(lists);
    std::unique_ptr<ConfigTable> table;
    for (auto _ : state) {
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
        ReturnFreedMemory(state);
        table = ConfigTableLoader::LoadTable(json);
        if (!table || table->RowCount() != kRows) state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(table);
    }
    Bytes(state, json);
}

// The anchors: a bare DOM parse with its parser kept (its tape and copy of the document reused,
// as the loader keeps its parser and copy), and an nlohmann parse.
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

// A DOM parse into fresh memory with a new parser: the anchor of a single load.
void BM_SimdjsonDomFresh(benchmark::State& state, bool lists) {
    const std::string& json = Table(lists);
    for (auto _ : state) {
        ReturnFreedMemory(state);
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(json.data(), json.size()).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();  // the parser's memory is freed outside the timed part
        parser = simdjson::dom::parser();
        state.ResumeTiming();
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
BENCHMARK_CAPTURE(BM_LoadFresh, lists, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimdjsonDomFresh, lists, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFresh, scalar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimdjsonDomFresh, scalar, false)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianTimes reporter;
    std::FILE* out = reporter.Comparisons();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    for (const char* kind : {"lists", "scalar"}) {
        const std::string k = kind;
        const double load = s["BM_Load/" + k], dom = s["BM_SimdjsonDom/" + k], nl = s["BM_Nlohmann/" + k];
        if (load > 0 && dom > 0 && nl > 0) {
            std::fprintf(out, "%s table (%zu bytes): load %.1f ms = %.2fx the simdjson DOM parse, %.1fx faster than nlohmann\n",
                        kind, Table(k == "lists").size(), load * 1e3, dom / load, nl / load);
        }
        const double fresh = s["BM_LoadFresh/" + k], domFresh = s["BM_SimdjsonDomFresh/" + k];
        if (fresh > 0 && domFresh > 0 && dom > 0) {
            std::fprintf(out, "%s table, one load into fresh memory: %.1f ms = %.2fx a DOM parse with a new parser, "
                        "%.2fx the DOM parse with its parser kept\n",
                        kind, fresh * 1e3, domFresh / fresh, dom / fresh);
        }
    }
    if (s["BM_CellReadsByName"] > 0 && s["BM_CellReadsByHandle"] > 0) {
        std::fprintf(out, "cell read: %.1f ns by name, %.1f ns by handle\n", s["BM_CellReadsByName"] / (kRows * 4.0) * 1e9,
                    s["BM_CellReadsByHandle"] / (kRows * 4.0) * 1e9);
    }
    benchmark::Shutdown();
    return 0;
}
