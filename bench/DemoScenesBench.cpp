// bench-libs: demo
// The demo scenes' frame costs: the water's waves over a 100 x 100 grid (58,806 vertices once
// flattened) and the bodies' attraction step with 50 and 200 bodies.
#include <benchmark/benchmark.h>

#include "demo/scenes/PhysicsDemos.h"
#include "demo/scenes/Water.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

namespace {

void BM_WaterGridFrame(benchmark::State& state) {
    testing_support::TestRuntime runtime;
    const int n = int(state.range(0));
    auto mesh = std::make_shared<engine::Mesh>("grid");
    // Vertices go in row by row, n + 1 to a row, so the corner at (x, z) has index z * (n + 1) +
    // x, which the triangles below rely on.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh->vertices.push_back({x * 0.1f, 0, z * 0.1f});
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // a and b are neighbours on this row, c and d the same corners one row on. With n =
            // 100, x = 2 and z = 1 give a = 103, b = 104, c = 204 and d = 205. Both triangles
            // share the edge b-c and wind the same way.
            int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto* object = engine::SceneObject::Create("Water");
    object->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* water = object->Add<Water>();
    water->MakeFlatShaded(object->Get<engine::MeshFilter>());
    float t = 0;
    for (auto _ : state) {
        water->UpdateWaves(t += 0.016f);
        water->UpdateEdgeBlend();
        benchmark::DoNotOptimize(water->WaveMesh()->vertices.data());
    }
    state.counters["vertices"] = double(water->WaveMesh()->vertices.size());
}
BENCHMARK(BM_WaterGridFrame)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BodiesStep(benchmark::State& state) {
    testing_support::TestRuntime runtime;
    const int n = int(state.range(0));
    std::vector<Body*> bodies;
    for (int i = 0; i < n; ++i) {
        auto* o = engine::SceneObject::Create("Body");
        // A step of 3 in x and y keeps any two bodies from coinciding: body 23 stands at (9, 6, 2)
        // with mass 3.
        o->GetTransform().SetPosition({float(i % 10) * 3, float(i / 10) * 3, float(i % 7)});
        o->Add<engine::RigidBody>()->SetMass(1 + float(i % 3));
        bodies.push_back(o->Add<Body>());
    }
    runtime.Frame();
    for (auto _ : state) {
        // The step is called directly, so the loop times the bodies' own work and not a whole
        // runtime frame.
        for (Body* b : bodies)
            b->OnFixedStep();
    }
    state.counters["pairs"] = double(n) * (n - 1);
}
BENCHMARK(BM_BodiesStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
