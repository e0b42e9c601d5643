// bench-libs: engine packer
// Navigation over a 200 x 200 m floor with a grid of obstacles: the mesh's bake (Recast), a path
// query across it and one frame of 100 agents walking to far destinations. The anchors are Detour
// used directly on the same mesh: its nearest polygon, path and straight path for a query (whose
// answers are checked against ours), and plain path corridors walked to their next corners for a
// frame of agents that do not avoid each other.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BenchAnchor.h"
#include "support/TestRuntime.h"
#include "tools/packer/NavMeshBaker.h"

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
        return random() % 2 ? Vector3(float(block(random) * 10 + 5 * (block(random) % 2 ? 1 : -1)), 0,
                                      float(any(random)))
                            : Vector3(float(any(random)), 0, float(block(random) * 10 + 5));
    }
};

void BM_NavBake(benchmark::State& state) {
    Town town;
    for (auto _ : state)
        benchmark::DoNotOptimize(BakeSurfaceNow(*town.surface));
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->Iterations(3);

// Detour on the mesh the town's surface loaded, with a query object of its own (as many nodes as ours)
// and the same area filter.
struct DetourOnly {
    dtNavMesh* mesh = nullptr;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery};
    dtQueryFilter filter;
    static constexpr float kExtents[3] = {NavAgent::kPlaceHorizontal, NavAgent::kPlaceVertical,
                                          NavAgent::kPlaceHorizontal};
    static constexpr int kMaxPath = 1024, kMaxStraight = 256;
    dtPolyRef path[kMaxPath];
    float straight[kMaxStraight * 3];
    explicit DetourOnly(const NavAgent& agent) : mesh(NavWorld::Current().Mesh(agent.MeshId())) {
        if (!mesh || dtStatusFailed(query->init(mesh, 4096))) {
            std::fprintf(stderr, "NavBench: no Detour mesh to query\n");
            std::exit(1);
        }
        NavWorld::SetFilter(filter, NavMesh::kAllAreas);
    }
    bool Nearest(const Vector3& p, dtPolyRef& ref, float* at) {
        const float centre[3] = {p.x, p.y, p.z};
        return dtStatusSucceed(query->findNearestPoly(centre, kExtents, &filter, &ref, at)) && ref != 0;
    }
    // The length of the path from (startRef, start) to the mesh point nearest target; -1 without one.
    float PathLength(dtPolyRef startRef, const float* start, const Vector3& target) {
        dtPolyRef endRef = 0;
        float end[3];
        if (!Nearest(target, endRef, end)) return -1;
        int count = 0;
        if (dtStatusFailed(query->findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPath)) ||
            count == 0 || path[count - 1] != endRef)
            return -1;
        int corners = 0;
        query->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &corners, kMaxStraight);
        float length = 0;
        const float* from = start;
        for (int i = 0; i < corners; ++i) {
            length += dtVdist(from, straight + 3 * i);
            from = straight + 3 * i;
        }
        return length + dtVdist(from, end);
    }
};

// A walker from the town's corner and the far street points it is sent to.
struct Errand {
    Town town;
    NavAgent* agent = nullptr;
    std::vector<Vector3> ends;
    Errand() {
        BakeSurfaceNow(*town.surface);
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition({-95, 0, -95});
        agent = o->Add<NavAgent>();
        for (int i = 0; i < 64; ++i)
            ends.push_back(town.Street());
    }
};

// A query is what an agent sent somewhere does at once: plan the path (SetDestination) and learn how
// far it has to go, which it asks again every frame it walks.
void BM_NavPathQuery(benchmark::State& state) {
    Errand errand;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Vector3 end = errand.ends[i++ % errand.ends.size()];
        found += errand.agent->SetDestination(end);
        benchmark::DoNotOptimize(errand.agent->RemainingDistance());
    }
    state.counters["found%"] = 100.0 * double(found) / double(state.iterations());
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

// The anchor: the same query with Detour's findNearestPoly, findPath and findStraightPath into buffers
// kept between queries. Before it is timed, every destination must give the same outcome and the
// same length (within 1 cm) as the agent's.
void BM_DetourPathQuery(benchmark::State& state) {
    Errand errand;
    DetourOnly detour(*errand.agent);
    dtPolyRef startRef = 0;
    float start[3];
    if (!detour.Nearest(errand.agent->GetTransform().Position(), startRef, start)) {
        std::fprintf(stderr, "NavBench: the walker's start is off the mesh\n");
        std::exit(1);
    }
    for (const Vector3& end : errand.ends) {
        const bool found = errand.agent->SetDestination(end);
        const float ours = found ? errand.agent->RemainingDistance() : -1;
        const float theirs = detour.PathLength(startRef, start, end);
        if ((ours < 0) != (theirs < 0) || std::fabs(ours - theirs) > 0.01f) {
            std::fprintf(stderr,
                         "NavBench: to (%.2f, %.2f, %.2f) the agent's path is %.3f m long, Detour's %.3f m\n",
                         double(end.x), double(end.y), double(end.z), double(ours), double(theirs));
            std::exit(1);
        }
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const float length = detour.PathLength(startRef, start, errand.ends[i++ % errand.ends.size()]);
        found += length >= 0;
        benchmark::DoNotOptimize(length);
    }
    state.counters["found%"] = 100.0 * double(found) / double(state.iterations());
}
BENCHMARK(BM_DetourPathQuery)->Unit(benchmark::kMicrosecond);

// range(1): 1 for agents that avoid each other, 0 for agents that walk through each other.
void BM_NavAgentsFrame(benchmark::State& state) {
    Town town;
    BakeSurfaceNow(*town.surface);
    const int n = static_cast<int>(state.range(0));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition(town.Street());
        auto* agent = o->Add<NavAgent>();
        agent->radius = 0.3f;
        if (state.range(1) == 0) agent->obstacleAvoidance = ObstacleAvoidance::None;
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
BENCHMARK(BM_NavAgentsFrame)->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMicrosecond);

// The anchor for a frame of agents that do not avoid each other: each a Detour path corridor, moved
// towards its next corners at walking speed (3.5 m/s) and sent anew, like the agents, every 30 frames
// once near its end.
void BM_DetourCorridorsFrame(benchmark::State& state) {
    Town town;
    BakeSurfaceNow(*town.surface);
    const int n = static_cast<int>(state.range(0));
    SceneObject* probe = SceneObject::Create("probe");
    probe->GetTransform().SetPosition(town.Street());
    DetourOnly detour(*probe->Add<NavAgent>());
    struct Walker {
        dtPathCorridor corridor;
        float end[3];
    };
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < n; ++i) {
        auto w = std::make_unique<Walker>();
        w->corridor.init(DetourOnly::kMaxPath);
        dtPolyRef ref = 0;
        float at[3];
        if (!detour.Nearest(town.Street(), ref, at)) continue;
        w->corridor.reset(ref, at);
        dtVcopy(w->end, at);
        walkers.push_back(std::move(w));
    }
    auto send = [&] {
        for (auto& w : walkers) {
            if (dtVdist(w->corridor.getPos(), w->end) >= 1) continue;
            dtPolyRef endRef = 0;
            float end[3];
            int count = 0;
            if (!detour.Nearest(town.Street(), endRef, end)) continue;
            if (dtStatusFailed(detour.query->findPath(w->corridor.getFirstPoly(), endRef,
                                                      w->corridor.getPos(), end, &detour.filter, detour.path,
                                                      &count, DetourOnly::kMaxPath)) ||
                count == 0)
                continue;
            w->corridor.setCorridor(end, detour.path, count);
            dtVcopy(w->end, end);
        }
    };
    constexpr float dt = 1 / 30.0f, step = 3.5f * dt;
    auto frame = [&] {
        for (auto& w : walkers) {
            float corners[8 * 3];
            unsigned char flags[8];
            dtPolyRef polys[8];
            const int count =
                w->corridor.findCorners(corners, flags, polys, 8, detour.query.get(), &detour.filter);
            float left = step, at[3];
            dtVcopy(at, w->corridor.getPos());
            for (int i = 0; i < count && left > 0; ++i) {
                const float length = dtVdist(at, corners + 3 * i);
                if (length <= left) {
                    dtVcopy(at, corners + 3 * i);
                    left -= length;
                } else {
                    dtVlerp(at, at, corners + 3 * i, left / length);
                    left = 0;
                }
                w->corridor.movePosition(at, detour.query.get(), &detour.filter);
            }
        }
    };
    send();
    frame();
    int frames = 0;
    for (auto _ : state) {
        frame();
        if (++frames % 30 == 0) {
            state.PauseTiming();
            send();
            state.ResumeTiming();
        }
    }
    state.counters["agents"] = double(walkers.size());
}
BENCHMARK(BM_DetourCorridorsFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_NavPathQuery", "BM_DetourPathQuery", false},
                               {"BM_NavAgentsFrame/100/0", "BM_DetourCorridorsFrame/100", false}});
}
