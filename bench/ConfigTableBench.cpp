// bench-libs: config engine
// Loading configuration tables of 191,502 rows (about 25 MB of mixed columns: integers, doubles,
// short texts, flags; one with list and object cells, one of scalar cells only) against a bare
// simdjson DOM parse and an nlohmann parse of the same bytes in the same run, loaded again and
// again, once into fresh memory, and read from a file and loaded in a process of its own (the
// first load of a run, with the memory it keeps and its peak as counters); the file read against a
// plain sized read; then reads of cells and rows of a loaded table. The ratios (medians of
// repetitions) are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BenchBrief.h"
#include "BenchMedians.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace {

const int kRows = bench_brief::Size(191502, 5000);
const int kLookups = bench_brief::Size(1000000, 10000);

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
    std::string json =
        R"([["id","name","layer_name","layer_order","ratio","enabled","sound","next_id","weight",)";
    json += lists ? R"("step_index","rewards","extra"])"
                  : R"("icon","quality","max_stack","cooldown","tradable","price","desc_key"])";
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        json += ",[" + std::to_string(ids[i]) + ",\"对话步骤" + n + "\",\"Layer_" + std::to_string(i % 17) +
                "\"," + std::to_string(i % 100) + "," + n + ".25," + (i % 2 ? "true" : "false") + ",\"sfx_" +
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
                    (i % 3 ? "true" : "false") + "," + std::to_string((i * 37) % 100000) + ",\"item_desc_" +
                    n + "\"]";
        }
    }
    json += "]";
    return json;
}

// The bytes as the file reader gives them: with room behind them, which lets the loader read
// them in place.
std::string AsRead(std::string bytes) {
    bytes.reserve(bytes.size() + engine::files::kReadRoom);
    return bytes;
}

const std::string& Table(bool lists) {
    static const std::string withLists = AsRead(MakeTable(true));
    static const std::string scalar = AsRead(MakeTable(false));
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
    // What the loaded table keeps (its store's capacity) against the document's size.
    if (table)
        state.counters["store_x"] =
            static_cast<double>(table->StorageBytes()) / static_cast<double>(json.size());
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

// The tables as files, written once into the temporary folder and removed at exit.
std::string TableFile(bool lists) {
    static const struct Files {
        std::string paths[2];
        Files() {
            const auto folder = std::filesystem::temp_directory_path();
            for (int l = 0; l < 2; ++l) {
                paths[l] = (folder / ("config-table-bench-" + std::to_string(::getpid()) +
                                      (l ? "-lists" : "-scalar") + ".json"))
                               .string();
                std::ofstream(paths[l], std::ios::binary) << Table(l == 1);
            }
        }
        ~Files() {
            for (const std::string& p : paths)
                std::remove(p.c_str());
        }
    } files;
    return files.paths[lists ? 1 : 0];
}

// Kilobytes of the process's resident memory now and at its peak, from /proc/self/status.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// The child's side of BM_LoadInFreshProcess: reads the file and loads it as the first thing the
// process does, and prints the times and the resident memory before, after and at the peak.
int FreshLoad(const char* path) {
    engine::Log::SetConsoleEnabled(false);
    const long before = StatusKb("VmRSS:");
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    std::optional<std::string> bytes = engine::files::ReadBytes(path);
    const auto t1 = Clock::now();
    std::unique_ptr<ConfigTable> table = bytes ? ConfigTableLoader::LoadTable(*bytes) : nullptr;
    const auto t2 = Clock::now();
    if (!table || table->RowCount() != kRows) return 1;
    bytes.reset();  // what stays is the table
    const long after = StatusKb("VmRSS:");
    const long peak = StatusKb("VmHWM:");
    std::printf("%.6f %.6f %ld %ld %ld\n", std::chrono::duration<double>(t1 - t0).count(),
                std::chrono::duration<double>(t2 - t1).count(), before, after, peak);
    return 0;
}

// A table read from its file and loaded in a new process of its own, as the client's first load
// of a table is: the process's time from the read to the loaded table (manual time), and as
// counters the read's share, the resident memory the loaded table adds and the peak over the
// process's start, both against the file's size.
void BM_LoadInFreshProcess(benchmark::State& state, bool lists) {
    const std::string path = TableFile(lists);
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        state.SkipWithError("no /proc/self/exe");
        return;
    }
    self[n] = '\0';
    const std::string command = std::string("'") + self + "' --fresh-load '" + path + "'";
    const double fileBytes = static_cast<double>(Table(lists).size());
    double read = 0, resident = 0, peak = 0;
    for (auto _ : state) {
        FILE* child = ::popen(command.c_str(), "r");
        double readSeconds = 0, loadSeconds = 0;
        long before = 0, after = 0, top = 0;
        const int got = child ? std::fscanf(child, "%lf %lf %ld %ld %ld", &readSeconds, &loadSeconds, &before,
                                            &after, &top)
                              : 0;
        if (!child || ::pclose(child) != 0 || got != 5) {
            state.SkipWithError("the child did not load the table");
            return;
        }
        state.SetIterationTime(readSeconds + loadSeconds);
        read += readSeconds;
        resident += static_cast<double>(after - before) * 1024.0 / fileBytes;
        peak += static_cast<double>(top - before) * 1024.0 / fileBytes;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / runs * 1e3;
    state.counters["resident_x"] = resident / runs;
    state.counters["peak_x"] = peak / runs;
    Bytes(state, Table(lists));
}

// The file read (engine::files::ReadBytes) against one sized read of the same file.
void BM_ReadFile(benchmark::State& state) {
    const std::string path = TableFile(true);
    for (auto _ : state) {
        std::optional<std::string> bytes = engine::files::ReadBytes(path);
        if (!bytes) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(bytes);
    }
    Bytes(state, Table(true));
}

void BM_ReadFileSized(benchmark::State& state) {
    const std::string path = TableFile(true);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::string bytes(static_cast<size_t>(st.st_size), '\0');
        if (::read(fd, bytes.data(), bytes.size()) != st.st_size) state.SkipWithError("short read");
        ::close(fd);
        benchmark::DoNotOptimize(bytes);
    }
    Bytes(state, Table(true));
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
BENCHMARK_CAPTURE(BM_LoadInFreshProcess, lists, true)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_LoadInFreshProcess, scalar, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileSized)->Unit(benchmark::kMillisecond);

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
    if (argc == 3 && std::strcmp(argv[1], "--fresh-load") == 0) return FreshLoad(argv[2]);
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        auto& s = reporter.seconds;
        for (const char* kind : {"lists", "scalar"}) {
            const std::string k = kind;
            const double load = s["BM_Load/" + k], dom = s["BM_SimdjsonDom/" + k], nl = s["BM_Nlohmann/" + k];
            if (load > 0 && dom > 0 && nl > 0) {
                std::fprintf(out,
                             "%s table (%zu bytes): load %.1f ms = %.2fx the simdjson DOM parse, %.1fx "
                             "faster than nlohmann\n",
                             kind, Table(k == "lists").size(), load * 1e3, dom / load, nl / load);
            }
            const double fresh = s["BM_LoadFresh/" + k], domFresh = s["BM_SimdjsonDomFresh/" + k];
            if (fresh > 0 && domFresh > 0 && dom > 0) {
                std::fprintf(
                    out,
                    "%s table, one load into fresh memory: %.1f ms = %.2fx a DOM parse with a new parser, "
                    "%.2fx the DOM parse with its parser kept\n",
                    kind, fresh * 1e3, domFresh / fresh, dom / fresh);
            }
            const double process = s["BM_LoadInFreshProcess/" + k + "/manual_time"];
            if (process > 0 && load > 0) {
                std::fprintf(
                    out,
                    "%s table, read and loaded in a new process: %.1f ms = %.2fx the load again and again\n",
                    kind, process * 1e3, process / load);
            }
        }
        if (s["BM_ReadFile"] > 0 && s["BM_ReadFileSized"] > 0) {
            std::fprintf(out, "file read: %.1f ms = %.2fx one sized read\n", s["BM_ReadFile"] * 1e3,
                         s["BM_ReadFile"] / s["BM_ReadFileSized"]);
        }
        if (s["BM_CellReadsByName"] > 0 && s["BM_CellReadsByHandle"] > 0) {
            std::fprintf(out, "cell read: %.1f ns by name, %.1f ns by handle\n",
                         s["BM_CellReadsByName"] / (kRows * 4.0) * 1e9,
                         s["BM_CellReadsByHandle"] / (kRows * 4.0) * 1e9);
        }
    });
}
