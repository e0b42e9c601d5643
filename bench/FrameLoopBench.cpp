// bench-libs: engine
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/world/Runtime.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override { angle += Clock::Delta(); }
};

// One frame of the loop with N live objects, each with one updating component.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime rt;
    for (int64_t i = 0; i < state.range(0); ++i)
        SceneObject::Create("o")->Add<Spinner>();
    rt.RunFrame(0.016f);
    for (auto _ : state)
        rt.RunFrame(0.016f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Host : Component {};

Routine Forever(int64_t* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

// Cost of resuming one routine: many routines waiting for the next frame, one frame per iteration.
void BM_RoutineResume(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime rt;
    Host* host = SceneObject::Create("h")->Add<Host>();
    int64_t steps = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        host->StartRoutine(Forever(&steps));
    rt.RunFrame(0.016f);
    int64_t before = steps;
    for (auto _ : state)
        rt.RunFrame(0.016f);
    state.SetItemsProcessed(steps - before);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
