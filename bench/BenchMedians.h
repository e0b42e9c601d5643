#pragma once
// The reporter of the benchmarks that print comparisons after their results: it keeps the real
// time and the counters of every benchmark, the median of its repetitions when there are several
// (by the benchmark's name without an aggregate's suffix), and leaves the display to the library's
// reporter of --benchmark_format.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/BenchReport.h"

class MedianTimes : public bench_report::KeepingReporter {
  public:
    // Seconds by benchmark name (without an aggregate's suffix).
    std::map<std::string, double> seconds;
    std::map<std::string, benchmark::UserCounters> counters;
    // A counter's value (0 when the benchmark or the counter is missing).
    double Counter(const std::string& name, const std::string& counter) const {
        auto run = counters.find(name);
        if (run == counters.end()) return 0;
        auto c = run->second.find(counter);
        return c == run->second.end() ? 0 : c->second.value;
    }

  protected:
    void Keep(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            counters[name] = run.counters;
        }
    }

  private:
    std::set<std::string> medians_;
};
