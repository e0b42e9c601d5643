#pragma once
// Benchmarks that measure the project's code beside the library it stands on ("the anchor") print,
// after the run, how the two compare in that same run: the ratio is what counts, not the time.
// Unless told otherwise, each benchmark runs 5 times in random interleaving (so that a busy machine
// slows both alike) and the medians of their CPU times are compared; each line ends with the
// coefficient of variation of both halves' repetitions, so a ratio is read with its spread.
#include <benchmark/benchmark.h>

#include <cmath>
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
            else if (r.run_type == Run::RT_Iteration) {
                times[r.benchmark_name()] = r.GetAdjustedCPUTime();
                repetitions[r.run_name.str()].push_back(r.GetAdjustedCPUTime());
            }
        }
    }
    // The median of a benchmark's repetitions, or its one run.
    const double* Time(const std::string& name) const {
        auto m = medians.find(name);
        if (m != medians.end()) return &m->second;
        auto t = times.find(name);
        return t == times.end() ? nullptr : &t->second;
    }
    // The coefficient of variation of a benchmark's repetitions (sample standard deviation over
    // the mean, as the library's "cv"), or a negative number with fewer than two.
    double Cv(const std::string& name) const {
        auto it = repetitions.find(name);
        if (it == repetitions.end() || it->second.size() < 2) return -1;
        const std::vector<double>& v = it->second;
        double mean = 0;
        for (double x : v)
            mean += x;
        mean /= static_cast<double>(v.size());
        double squares = 0;
        for (double x : v)
            squares += (x - mean) * (x - mean);
        return mean > 0 ? std::sqrt(squares / static_cast<double>(v.size() - 1)) / mean : -1;
    }
    std::map<std::string, double> times, medians;
    std::map<std::string, std::vector<double>> repetitions;  // CPU times by name, in run order
};

// " (cv 1.2% / 0.8%)": the spreads of the two halves of a comparison.
inline std::string CvText(const Reporter& reporter, const std::string& project, const std::string& anchor) {
    auto one = [&](const std::string& name) {
        const double cv = reporter.Cv(name);
        char text[32];
        if (cv < 0) return std::string("-");
        std::snprintf(text, sizeof text, "%.1f%%", cv * 100);
        return std::string(text);
    };
    return " (cv " + one(project) + " / " + one(anchor) + ")";
}

// One "ratio:" line per pair whose two halves both ran.
inline void PrintRatios(const Reporter& reporter, const std::vector<Pair>& pairs, std::FILE* out) {
    for (const Pair& p : pairs) {
        const double* project = reporter.Time(p.project);
        const double* anchor = reporter.Time(p.anchor);
        if (!project || !anchor || *project <= 0 || *anchor <= 0) continue;
        const std::string cv = CvText(reporter, p.project, p.anchor);
        if (p.speed)
            std::fprintf(out, "ratio: %s runs at %.2fx the speed of %s%s\n", p.project.c_str(),
                         *anchor / *project, p.anchor.c_str(), cv.c_str());
        else
            std::fprintf(out, "ratio: %s takes %.2fx the time of %s%s\n", p.project.c_str(),
                         *project / *anchor, p.anchor.c_str(), cv.c_str());
    }
}

// Runs the registered benchmarks and prints one line per pair whose two halves both ran;
// `repetitions` unless the command line chooses; `after`, when given, prints more with the
// reporter's times.
inline int Main(int argc, char** argv, const std::vector<Pair>& pairs, int repetitions = 5,
                void (*after)(const Reporter&, std::FILE*) = nullptr) {
    std::vector<char*> args(argv, argv + argc);
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions),
                interleaving = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!chosen) {
        args.push_back(repeat.data());
        args.push_back(interleaving.data());
    }
    return bench_report::Main<Reporter>(
        static_cast<int>(args.size()), args.data(),
        [&](const Reporter& reporter, std::FILE* out) {
            PrintRatios(reporter, pairs, out);
            if (after) after(reporter, out);
        },
        true);
}

}  // namespace bench_anchor
