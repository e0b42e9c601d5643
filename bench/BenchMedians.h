#pragma once
// The reporter of the benchmarks that print comparisons after their results: it keeps the real
// time of every benchmark, the median of its repetitions when there are several, and leaves the
// display to the library's reporter of --benchmark_format.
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

  protected:
    void Keep(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

  private:
    std::set<std::string> medians_;
};
