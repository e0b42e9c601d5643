#pragma once
// The display reporter of benchmarks that keep results for comparisons printed after the run: it
// hands every result to the library's own reporter for --benchmark_format (console, json or csv),
// so each benchmark takes the library's flags as BENCHMARK_MAIN does (--benchmark_out writes its
// file as usual), and lets the benchmark keep what it compares.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace bench_report {

class KeepingReporter : public benchmark::BenchmarkReporter {
  public:
    KeepingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        Keep(runs);
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    // Where the comparison lines go: standard output beside the console table, standard error
    // when standard output carries JSON or CSV (so that it stays one document).
    std::FILE* Comparisons() const {
        return dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) ? stdout : stderr;
    }

  protected:
    virtual void Keep(const std::vector<Run>& runs) = 0;

  private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

// A benchmark program's main: runs the benchmarks its flags choose through a `Keeping` reporter,
// then `summary(reporter, out)` prints the program's comparisons to the reporter's stream for them.
// With `refuseUnknownFlags` a flag the library does not know ends the run with status 1.
template <class Keeping, class Summary>
int Main(int argc, char** argv, Summary&& summary, bool refuseUnknownFlags = false) {
    benchmark::Initialize(&argc, argv);
    if (refuseUnknownFlags && benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Keeping reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter, reporter.Comparisons());
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_report
