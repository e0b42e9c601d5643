// bench-libs: resources engine
// The local check: the MD5 of every cached bundle, over 2,000 files of mixed sizes (most of 4 to
// 64 KB, every tenth of 512 KB; about 150 MB, read from the page cache), on 1, 2, 4 and 8 threads
// and one per core. The figure is the speed-up over one thread: it should grow with the threads
// up to the cores (and the memory bandwidth).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/update/LocalDigests.h"
#include "support/TempFolder.h"

namespace {

const int kFiles = bench_brief::Size(2000, 100);

struct Files {
    TempFolder dir;
    std::vector<std::string> paths;
    size_t bytes = 0;
    Files() {
        engine::Log::SetConsoleEnabled(false);
        uint32_t x = 99;
        for (int i = 0; i < kFiles; ++i) {
            const size_t size = i % 10 == 0 ? 512u * 1024 : 4096u * (1 + static_cast<size_t>(i % 16));
            std::string b(size, '\0');
            for (char& c : b) {
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>(x >> 24);
            }
            paths.push_back(dir.Write("b" + std::to_string(i) + ".bndl", b));
            bytes += size;
        }
        LocalDigests::FileMd5s(paths);  // into the page cache
    }
};

Files& Shared() {
    static Files f;
    return f;
}

double& OneThreadSeconds() {
    static double seconds = 0;
    return seconds;
}

void BM_LocalCheck(benchmark::State& state) {
    Files& f = Shared();
    const size_t threads =
        state.range(0) == 0 ? std::thread::hardware_concurrency() : static_cast<size_t>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto md5s = LocalDigests::FileMd5s(f.paths, threads);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (std::any_of(md5s.begin(), md5s.end(), [](auto& m) { return !m; }))
            state.SkipWithError("a file was not read");
    }
    seconds /= static_cast<double>(state.iterations());
    if (threads == 1) OneThreadSeconds() = seconds;
    state.counters["threads"] = static_cast<double>(threads);
    state.counters["MB/s"] = static_cast<double>(f.bytes) / 1e6 / seconds;
    if (OneThreadSeconds() > 0) state.counters["speed-up"] = OneThreadSeconds() / seconds;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes));
}
BENCHMARK(BM_LocalCheck)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Iterations(bench_brief::Size(5, 1))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
