// bench-libs: device shell engine
// The tick timer's logic frame with 10,000 pending points of which 1,000 come due in that frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "BenchBrief.h"
#include "device/timers/UnscaledTickTimer.h"
#include "engine/base/Log.h"

namespace {

void BM_TickTimerDueFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto pending = static_cast<int32_t>(state.range(0));
    const auto due = static_cast<int32_t>(state.range(1));
    int64_t heard = 0;
    ITickTimerModule::TimerCallBack() = [&heard](double, bool) { ++heard; };
    std::optional<UnscaledTickTimer> timer;
    for (auto _ : state) {
        state.PauseTiming();
        timer.emplace();  // the last one's points dropped outside the timing
        // Points due at the first logic frame (it and earlier frames) and of later frames.
        for (int32_t i = 0; i < pending; ++i)
            timer->AddTick(i < due ? 1 - i : 2 + i);
        state.ResumeTiming();
        for (uint64_t step = 1; step <= UnscaledTickTimer::TickInterval; ++step)
            timer->OnUnscaledFixedUpdate(step);
        benchmark::DoNotOptimize(timer->DueTicks().size());
    }
    if (heard != static_cast<int64_t>(state.iterations()) * due)
        state.SkipWithError("wrong number of points heard");
    ITickTimerModule::TimerCallBack() = nullptr;
    state.SetItemsProcessed(state.iterations() * due);
}
// The set-up of each frame's points is left out of the timing; a fixed number of frames keeps
// the set-up's cost bounded.
BENCHMARK(BM_TickTimerDueFrame)
    ->Args({10000, 1000})
    ->Args({10000, 0})
    ->Iterations(bench_brief::Size(2000, 5))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
