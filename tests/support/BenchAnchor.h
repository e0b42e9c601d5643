#pragma once
// Benchmarks that measure the project's code beside the library it stands on ("the anchor") print,
// after the run, how the two compare in that same run: the ratio is what counts, not the time.
// Unless told otherwise, each benchmark runs 5 times in random interleaving (so that a busy machine
// slows both alike) and the medians of their CPU times are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/BenchReport.h"

namespace bench_anchor {

struct Pair {
    std::string project;  // benchmark names, as printed (with their arguments, "BM_Open/1000")
    std::string anchor;
    bool speed;  // true: report anchor time / project time (a speed); false: project / anchor (a cost)
};

class Reporter : public bench_report::KeepingReporter {
  public:
    void Keep(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.str()] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
    // The median of a benchmark's repetitions, or its one run.
    const double* Time(const std::string& name) const {
        auto m = medians.find(name);
        if (m != medians.end()) return &m->second;
        auto t = times.find(name);
        return t == times.end() ? nullptr : &t->second;
    }
    std::map<std::string, double> times, medians;
};

// Runs the registered benchmarks and prints one line per pair whose two halves both ran.
inline int Main(int argc, char** argv, const std::vector<Pair>& pairs) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5", interleaving = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!chosen) {
        args.push_back(repetitions.data());
        args.push_back(interleaving.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::FILE* out = reporter.Comparisons();
    for (const Pair& p : pairs) {
        const double* project = reporter.Time(p.project);
        const double* anchor = reporter.Time(p.anchor);
        if (!project || !anchor || *project <= 0 || *anchor <= 0) continue;
        if (p.speed)
            std::fprintf(out, "ratio: %s runs at %.2fx the speed of %s\n", p.project.c_str(), *anchor / *project,
                        p.anchor.c_str());
        else
            std::fprintf(out, "ratio: %s takes %.2fx the time of %s\n", p.project.c_str(), *project / *anchor,
                        p.anchor.c_str());
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_anchor
