// bench-libs: engine
// The time from the client's start to the entered role, on loopback, with 50 MB of demo bundles:
// the repository's content plus 50 bundles of 1 MB, packed and served by nginx, the local game
// server, and gameclient run through its own start-up path by scripts/main-job.sh (the programs of
// this build folder, 30 frames a second). The first start downloads and checks every bundle the
// package lacks; the second, with the same data folder, finds them current. Where the time goes
// is read from the stage lines of the job's summary: the update check, the download, the
// resources ready, the scripts started, the role entered.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "BenchBrief.h"
#include "MainJobRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const int kExtraBundles = bench_brief::Size(50, 2);
// The second start, with nothing to download, is left out of the test build's brief run: the
// first start runs the whole job.
const bool kSecondStart = !bench_brief::On();
constexpr size_t kBundleSize = 1024 * 1024;

void WriteNoise(const fs::path& file, uint32_t seed) {
    std::string bytes(kBundleSize, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    fs::create_directories(file.parent_path());
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void BM_StartToRoleEntered(benchmark::State& state) {
    const std::string build = main_job::BuildFolder();
    if (!main_job::ProgramsBuilt(state, build)) return;
    TempFolder dir;
    fs::copy(std::string(CLIENT_SOURCE_DIR) + "/content", dir / "content", fs::copy_options::recursive);
    for (int i = 0; i < kExtraBundles; ++i)
        WriteNoise(dir / ("content/bench/data_" + std::to_string(i) + ".vbdl/blob.bytes"),
                   static_cast<uint32_t>(i));
    std::map<std::string, double> first, second;
    for (auto _ : state) {
        const std::string firstOut = main_job::Run(build, dir / "content", 30, dir / "run/data");
        const std::string secondOut =
            kSecondStart ? main_job::Run(build, dir / "content", 30, dir / "run/data") : "";
        first = main_job::Stages(firstOut);
        second = main_job::Stages(secondOut);
        if (!first.count("role entered") || (kSecondStart && !second.count("role entered"))) {
            std::fputs(firstOut.c_str(), stderr);
            std::fputs(secondOut.c_str(), stderr);
            state.SkipWithError("the role did not enter the game");
            return;
        }
        state.SetIterationTime(first["role entered"]);
    }
    for (const char* stage :
         {"update check", "download", "resources ready", "scripts started", "role entered"}) {
        const std::string key = main_job::CounterKey(stage);
        if (first.count(stage)) state.counters["first_" + key + "_s"] = first[stage];
        if (second.count(stage)) state.counters["second_" + key + "_s"] = second[stage];
    }
    std::fprintf(
        stderr,
        "start to role entered with %d MB of extra bundles: first start %.3f s (download from %.3f s to "
        "%.3f s), second start %.3f s (nothing to download)\n",
        kExtraBundles, first["role entered"], first["download"], first["resources ready"],
        second["role entered"]);
}
BENCHMARK(BM_StartToRoleEntered)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
