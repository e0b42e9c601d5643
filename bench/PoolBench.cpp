// bench-libs: resources engine
// A pool's reuse cycle (Spawn of the copy idle longest, UnSpawn of it again) with 10, 100 and 1,000
// idle copies: the time of one cycle should not grow with the idle count, and a cycle should
// allocate nothing. Then the frame cost of 1,000 pooled components with no release pending, beside
// the same frame without them. Allocations are counted by the global operator new of this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchMedians.h"
#include "CountingNew.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// range(0) idle copies of an object with two children; each iteration is one Spawn and one UnSpawn.
void BM_SpawnUnSpawn(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    SceneObject* original = SceneObject::Create("Effect");
    for (const char* child : {"Glow", "Trail"})
        SceneObject::Create(child)->GetTransform().SetParent(&original->GetTransform());
    original->SetActive(false);
    SceneObject* parent = SceneObject::Create("SkillRoot");
    GameBase::GameObjectPool pool("Effect", original, static_cast<int32_t>(state.range(0)), nullptr, true,
                                  parent, false);
    // One full turn of the queue first, so the ring and the tables have their size.
    for (int64_t i = 0; i < state.range(0); ++i)
        pool.UnSpawn(pool.Spawn(Vector3::zero, Quaternion::identity));
    const Vector3 at{1, 2, 3};
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        SceneObject* copy = pool.Spawn(at, Quaternion::identity);
        benchmark::DoNotOptimize(copy);
        pool.UnSpawn(copy);
    }
    const uint64_t allocations = g_allocations.load() - before;
    state.counters["allocs/cycle"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnUnSpawn)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

// A frame of a runtime with range(0) active pooled components, initialised, no release pending.
void BM_PoolCtrlFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* ctrl = SceneObject::Create("Effect")->Add<GameBase::PoolCtrl>();
        ctrl->Initialize(true);
    }
    constexpr float kFrame = 1.0f / 60;
    rt.RunFrame(kFrame);
    rt.RunFrame(kFrame);
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        rt.RunFrame(kFrame);
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PoolCtrlFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kNanosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        const double small = reporter.seconds["BM_SpawnUnSpawn/10/repeats:5"];
        for (int idle : {100, 1000}) {
            const double t = reporter.seconds["BM_SpawnUnSpawn/" + std::to_string(idle) + "/repeats:5"];
            if (small > 0 && t > 0)
                std::fprintf(out, "ratio: cycle with %d idle copies / with 10: %.2f\n", idle, t / small);
        }
        const double idleFrame = reporter.seconds["BM_PoolCtrlFrame/0/repeats:5"];
        const double busyFrame = reporter.seconds["BM_PoolCtrlFrame/1000/repeats:5"];
        if (idleFrame > 0 && busyFrame > 0)
            std::fprintf(out,
                         "ratio: frame with 1000 pooled components / without: %.2f (%.1f ns a component)\n",
                         busyFrame / idleFrame, (busyFrame - idleFrame) * 1e9 / 1000);
    });
}
