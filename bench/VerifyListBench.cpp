// bench-libs: resources engine
// Writing the verify list after each of 1,000, 2,000 and 5,000 downloaded bundles into an empty
// list, as the download records them. The figures are the bytes written per bundle, which stay
// flat when the total grows linearly, and the share of what rewriting the whole list after every
// bundle (quadratic) would write.
#include <benchmark/benchmark.h>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/VerifyList.h"
#include "support/TempFolder.h"

namespace {

void BM_VerifyListAfterEachBundle(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int n = static_cast<int>(state.range(0));
    uint64_t bytes = 0, writes = 0, listBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder dir;
        VerifyList verify(dir / "FileList_verify.json");
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            verify.Record("bundles/b" + std::to_string(i) + ".bndl", 100000 + i,
                          "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210");
        verify.Flush();
        state.PauseTiming();
        bytes = verify.BytesWritten();
        writes = verify.Writes();
        listBytes = FileListFormat::WriteIndented(verify.Records()).size();
        state.ResumeTiming();
    }
    const double perRecord = static_cast<double>(listBytes) / n;
    const double quadratic = perRecord * n * (n + 1) / 2.0;
    state.counters["bundles"] = n;
    state.counters["bytes written"] = static_cast<double>(bytes);
    state.counters["bytes per bundle"] = static_cast<double>(bytes) / n;
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["share of rewrite-each"] = static_cast<double>(bytes) / quadratic;
}
BENCHMARK(BM_VerifyListAfterEachBundle)
    ->Arg(bench_brief::Size(1000, 100))
    ->Arg(bench_brief::Size(2000, 200))
    ->Arg(bench_brief::Size(5000, 500))
    ->Iterations(bench_brief::Size(3, 1))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
