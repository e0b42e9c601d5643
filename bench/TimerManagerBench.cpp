// bench-libs: shell engine
// The timer manager's sweep with many registered events of which few can still be called (the
// rest stopped), against the plain sweep that walks every registered event, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "shell/timers/TimerManager.h"

using ClientFramework::TimerManager;

namespace {

struct Target : engine::Component, ITimerTarget {
    int64_t ticks = 0;
    void OnTimerTick() override { ++ticks; }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The anchor: one pass over every registered event, skipping the marked ones, as a list sweep does.
void PlainSweep(const std::vector<std::shared_ptr<TimerEvent>>& events) {
    for (const auto& e : events) {
        if (e->removed || e->stopped) continue;
        if (auto* t = dynamic_cast<ITimerTarget*>(e->target.Get())) t->OnTimerTick();
        ++e->ticks;
    }
}

// range(0) events registered, range(1) of them active. Each iteration is one sweep of the manager
// and one of the anchor, timed apart; the benchmark's time is the manager's.
void BM_TimerSweep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto total = static_cast<size_t>(state.range(0));
    const auto active = static_cast<size_t>(state.range(1));
    engine::Runtime rt;
    auto* manager = engine::SceneObject::Create("GameManager")->Add<TimerManager>();
    std::vector<std::shared_ptr<TimerEvent>> events;
    events.reserve(total);
    for (size_t i = 0; i < total; ++i) {
        auto* target = engine::SceneObject::Create("t")->Add<Target>();
        events.push_back(std::make_shared<TimerEvent>("e", target));
        manager->AddTimerEvent(events.back());
    }
    // Spread the active ones through the list; stop the others.
    const size_t every = total / active;
    for (size_t i = 0; i < total; ++i)
        if (i % every != 0 || i / every >= active) manager->StopTimerEvent(events[i]);
    manager->TickTimerEvents();  // the stops take effect

    using clock = std::chrono::steady_clock;
    clock::duration swept{}, plain{};
    for (auto _ : state) {
        auto t0 = clock::now();
        manager->TickTimerEvents();
        auto t1 = clock::now();
        PlainSweep(events);
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        swept += t1 - t0;
        plain += t2 - t1;
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sweep ns"] = Seconds(swept) * 1e9 / n;
    state.counters["plain sweep ns"] = Seconds(plain) * 1e9 / n;
    state.counters["plain/sweep"] = Seconds(plain) / Seconds(swept);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(active));
}
BENCHMARK(BM_TimerSweep)
    ->Args({100, 10})
    ->Args({10000, 10})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);

// A whole frame of a runtime whose timer manager sweeps every frame, against the same frame
// without the manager's events.
void BM_TimerFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto total = static_cast<size_t>(state.range(0));
    constexpr size_t kActive = 10;
    constexpr float kFrame = 1.0f / 60;
    engine::Runtime rt;
    auto* manager = engine::SceneObject::Create("GameManager")->Add<TimerManager>();
    std::vector<std::shared_ptr<TimerEvent>> events;
    for (size_t i = 0; i < total; ++i) {
        events.push_back(std::make_shared<TimerEvent>("e", engine::SceneObject::Create("t")->Add<Target>()));
        manager->AddTimerEvent(events.back());
        if (i >= kActive) manager->StopTimerEvent(events.back());
    }
    rt.RunFrame(kFrame);
    manager->StartTimer(kFrame / 2);  // a sweep in every frame
    rt.RunFrame(kFrame);
    for (auto _ : state)
        rt.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerFrame)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
