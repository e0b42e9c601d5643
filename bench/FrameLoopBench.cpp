// bench-libs: engine
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"

using namespace engine;

namespace {

// One fixed step per frame: the frame length equals the default step.
constexpr float kFrame = 0.02f;

// Updates only: the common case of a game component.
struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override { angle += Clock::Delta(); }
};

// Every frame pass: fixed step, update, late update and the GUI pass.
struct Mover : Component {
    float x = 0, v = 0, seen = 0;
    int drawn = 0;
    void OnFixedStep() override { v += Clock::Delta(); }
    void OnUpdate() override { x += v * Clock::Delta(); }
    void OnLateUpdate() override { seen = x; }
    void OnGuiPass() override { ++drawn; }
};

// The anchor: a plain loop of virtual calls over the same components, for the passes the frame
// has to make for them (a pass per hook the components have). The same loop also runs over as many
// components of the kind stored one after the other (not added to objects), which shows what the
// components' place in memory costs the loop beside what the loop itself does.
struct Anchor {
    std::vector<Component*> components;
    bool fixedStep = false, update = false, lateUpdate = false, guiPass = false;

    void Frame() const { Frame(components); }
    void Frame(const std::vector<Component*>& list) const {
        if (fixedStep)
            for (Component* c : list)
                c->OnFixedStep();
        if (update)
            for (Component* c : list)
                c->OnUpdate();
        if (lateUpdate)
            for (Component* c : list)
                c->OnLateUpdate();
        if (guiPass)
            for (Component* c : list)
                c->OnGuiPass();
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// N objects with one T each. Each iteration runs one frame of the loop, one frame of the anchor
// and one of the anchor over contiguous components, timed apart, so all see the same machine; the
// benchmark's time is the loop's. Reports ns per object for each, the loop's ratio to the anchor,
// and how much faster the contiguous components are than the scattered ones.
template <class T>
void FrameLoop(benchmark::State& state, Anchor anchor) {
    Log::SetConsoleEnabled(false);
    const auto n = static_cast<size_t>(state.range(0));
    Runtime rt;
    anchor.components.reserve(n);
    for (size_t i = 0; i < n; ++i)
        anchor.components.push_back(SceneObject::Create("o")->Add<T>());
    rt.RunFrame(kFrame);  // starts them
    const std::unique_ptr<T[]> dense(new T[n]);
    std::vector<Component*> contiguous(n);
    for (size_t i = 0; i < n; ++i)
        contiguous[i] = &dense[i];

    using clock = std::chrono::steady_clock;
    clock::duration loop{}, plain{}, packed{};
    for (auto _ : state) {
        auto t0 = clock::now();
        rt.RunFrame(kFrame);
        auto t1 = clock::now();
        anchor.Frame();
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        anchor.Frame(contiguous);
        benchmark::ClobberMemory();
        auto t3 = clock::now();
        loop += t1 - t0;
        plain += t2 - t1;
        packed += t3 - t2;
        state.SetIterationTime(Seconds(t1 - t0));
    }

    double perObject = 1e9 / static_cast<double>(state.iterations()) / static_cast<double>(n);
    state.counters["ns/object"] = Seconds(loop) * perObject;
    state.counters["anchor ns/object"] = Seconds(plain) * perObject;
    state.counters["contiguous ns/object"] = Seconds(packed) * perObject;
    state.counters["ratio"] = Seconds(loop) / Seconds(plain);
    state.counters["contiguous_x"] = Seconds(plain) / Seconds(packed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameLoopUpdateOnly(benchmark::State& state) {
    Anchor anchor;
    anchor.update = true;
    FrameLoop<Spinner>(state, anchor);
}

void BM_FrameLoopEveryPass(benchmark::State& state) {
    Anchor anchor;
    anchor.fixedStep = anchor.update = anchor.lateUpdate = anchor.guiPass = true;
    FrameLoop<Mover>(state, anchor);
}

// 1,000 to 300,000 objects.
void Objects(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 300000})
        b->Arg(bench_brief::Size(n, n / 100));
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FrameLoopUpdateOnly)->Apply(Objects);
BENCHMARK(BM_FrameLoopEveryPass)->Apply(Objects);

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
BENCHMARK(BM_RoutineResume)->Arg(bench_brief::Size(10000, 100))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
