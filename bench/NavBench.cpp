// bench-libs: engine
// Navigation over a 200 x 200 m floor with a grid of obstacles: the mesh's bake (Recast), a path
// query across it (Detour), and one frame of 100 agents walking to far destinations.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

struct Town {
    testing_support::TestRuntime rt;
    NavMeshSurface* surface = nullptr;
    std::mt19937 random{5};
    Town() {
        Log::SetConsoleEnabled(false);
        auto source = [](Vector3 at, Vector3 size, int area) {
            SceneObject* o = SceneObject::Create("source");
            o->GetTransform().SetPosition(at);
            auto* s = o->Add<NavSource>();
            s->size = size;
            s->area = area;
        };
        source({0, -0.5f, 0}, {200, 1, 200}, 0);
        // Houses of 6 x 6 m every 20 m, leaving streets between them.
        for (int x = -90; x <= 90; x += 20)
            for (int z = -90; z <= 90; z += 20)
                source({float(x), 1.5f, float(z)}, {6, 4, 6}, NavGeometry::kObstacle);
        surface = SceneObject::Create("nav")->Add<NavMeshSurface>();
        surface->settings.agentRadius = 0.3f;
        surface->settings.cellSize = 0.3f;
        surface->settings.cellHeight = 0.2f;
    }
    Vector3 Street() {
        // On a street: a multiple of 20 m plus 10 along one axis.
        std::uniform_int_distribution<int> block(-9, 9), any(-95, 95);
        return random() % 2 ? Vector3(float(block(random) * 10 + 5 * (block(random) % 2 ? 1 : -1)), 0, float(any(random)))
                            : Vector3(float(any(random)), 0, float(block(random) * 10 + 5));
    }
};

void BM_NavBake(benchmark::State& state) {
    Town town;
    for (auto _ : state)
        benchmark::DoNotOptimize(town.surface->Build());
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavPathQuery(benchmark::State& state) {
    Town town;
    town.surface->Build();
    SceneObject* o = SceneObject::Create("walker");
    o->GetTransform().SetPosition({-95, 0, -95});
    auto* agent = o->Add<NavAgent>();
    std::vector<Vector3> ends;
    for (int i = 0; i < 64; ++i)
        ends.push_back(town.Street());
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Vector3 end = ends[i++ % ends.size()];
        found += agent->SetDestination(end);
    }
    state.counters["found%"] = 100.0 * double(found) / double(state.iterations());
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

void BM_NavAgentsFrame(benchmark::State& state) {
    Town town;
    town.surface->Build();
    const int n = static_cast<int>(state.range(0));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition(town.Street());
        auto* agent = o->Add<NavAgent>();
        agent->radius = 0.3f;
        agents.push_back(agent);
    }
    auto send = [&] {
        for (NavAgent* a : agents)
            if (!a->HasPath() || a->RemainingDistance() < 1) a->SetDestination(town.Street());
    };
    send();
    town.rt.Frame(1 / 30.0f);
    int frames = 0;
    for (auto _ : state) {
        town.rt.Frame(1 / 30.0f);
        if (++frames % 30 == 0) {
            state.PauseTiming();
            send();
            state.ResumeTiming();
        }
    }
    state.counters["agents"] = n;
}
BENCHMARK(BM_NavAgentsFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
