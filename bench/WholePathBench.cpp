// bench-libs: engine
// The demo's whole path on loopback, as ./run.sh runs it: scripts/main-job.sh packs the
// repository's content, serves it with nginx, starts the local game server and runs gameclient
// (the programs of this build folder, 30 frames a second) through the start, the update, the
// login, the tour of the game (town, walk, guild hall, isle map, battle, cut-scene, dialogue, the
// town again), the logout, the update again and the second login. The first start has a fresh
// data folder and downloads what the package lacks; the second keeps the folder and finds every
// bundle current. Counters: the seconds to each stage, the mean, p99 and slowest frame time of
// each stage of the tour (the frames' own work), and the client's peak resident memory over its
// frames, of both starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchBrief.h"
#include "MainJobRun.h"
#include "support/TempFolder.h"

namespace {

struct Start {
    std::map<std::string, double> stages;
    std::map<std::string, main_job::FrameTimes> frames;
    double peakMb = 0;
};

void Count(benchmark::State& state, const std::string& prefix, const Start& start) {
    for (const auto& [stage, seconds] : start.stages)
        state.counters[prefix + main_job::CounterKey(stage) + "_s"] = seconds;
    for (const auto& [stage, t] : start.frames) {
        state.counters[prefix + main_job::CounterKey(stage) + "_mean_ms"] = t.meanMs;
        state.counters[prefix + main_job::CounterKey(stage) + "_p99_ms"] = t.p99Ms;
        state.counters[prefix + main_job::CounterKey(stage) + "_slowest_ms"] = t.slowestMs;
    }
    state.counters[prefix + "peak_rss_MB"] = start.peakMb;
}

void Print(const char* name, const Start& start) {
    std::fprintf(stderr, "%s start: peak resident memory %.1f MB\n  stages (s):", name, start.peakMb);
    std::vector<std::pair<double, std::string>> inOrder;
    for (const auto& [stage, seconds] : start.stages)
        inOrder.emplace_back(seconds, stage);
    std::sort(inOrder.begin(), inOrder.end());
    for (const auto& [seconds, stage] : inOrder)
        std::fprintf(stderr, " %s %.2f,", stage.c_str(), seconds);
    std::fprintf(stderr, "\n  frames (n, mean ms, p99 ms, slowest ms):");
    for (const auto& [stage, t] : start.frames)
        std::fprintf(stderr, " %s %ld %.2f %.2f %.2f,", stage.c_str(), t.frames, t.meanMs, t.p99Ms,
                     t.slowestMs);
    std::fprintf(stderr, "\n");
}

void BM_WholePath(benchmark::State& state) {
    const std::string build = main_job::BuildFolder();
    if (!main_job::ProgramsBuilt(state, build)) return;
    TempFolder dir;
    std::filesystem::copy(std::string(CLIENT_SOURCE_DIR) + "/content", dir / "content",
                          std::filesystem::copy_options::recursive);
    Start first, second;
    for (auto _ : state) {
        // Each iteration begins with a fresh data folder (a first install) and keeps it for the second start.
        std::filesystem::remove_all(dir / "run");
        // The test build's brief run makes the first start alone.
        std::vector<Start*> starts = {&first, &second};
        if (bench_brief::On()) starts.pop_back();
        for (Start* start : starts) {
            const std::string out = main_job::Run(build, dir / "content", 60, dir / "run/data");
            *start = {main_job::Stages(out), main_job::FrameTimesByStage(out), main_job::PeakResidentMb(out)};
            if (!start->stages.count("role in again")) {
                std::fputs(out.c_str(), stderr);
                state.SkipWithError("the whole path did not reach the second login's role");
                return;
            }
        }
        state.SetIterationTime(first.stages["role in again"]);
    }
    Count(state, "first_", first);
    Count(state, "second_", second);
    Print("first", first);
    Print("second", second);
}
BENCHMARK(BM_WholePath)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
