// bench-libs: engine
// Ray queries and trigger steps on the physics world (Bullet's broad phase under our exact tests):
// the nearest hit among 1,000 to 100,000 colliders, beside testing every collider in a loop (the
// anchor, at 10,000), and one fixed step of 2,000 moving trigger capsules.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BenchAnchor.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// n boxes and spheres (1 to 3 units) scattered through a cube that keeps their density constant
// (one per 20 x 20 x 20 units), and rays from random points in random directions, reaching 60
// units: inside the cube for every n, so a ray meets the same number of colliders on average and
// what grows with n is the search of the tree.
constexpr float kReach = 60.0f;
struct Field {
    testing_support::TestRuntime rt;
    std::vector<Collider*> colliders;
    std::vector<Ray> rays;
    explicit Field(int n) {
        Log::SetConsoleEnabled(false);
        std::mt19937 random(7);
        const float side = 20.0f * std::cbrt(float(n));
        std::uniform_real_distribution<float> at(-side / 2, side / 2), size(1, 3), unit(-1, 1),
            inner(-side / 2 + kReach, side / 2 - kReach);
        for (int i = 0; i < n; ++i) {
            SceneObject* o = SceneObject::Create("c");
            o->GetTransform().SetPosition({at(random), at(random), at(random)});
            if (i % 2) {
                auto* b = o->Add<BoxCollider>();
                b->SetSize({size(random), size(random), size(random)});
                colliders.push_back(b);
            } else {
                auto* s = o->Add<SphereCollider>();
                s->SetRadius(size(random) / 2);
                colliders.push_back(s);
            }
        }
        for (int i = 0; i < 256; ++i) {
            Vector3 d(unit(random), unit(random), unit(random));
            rays.emplace_back(Vector3(inner(random), inner(random), inner(random)),
                              d.sqrMagnitude() > 0 ? d : Vector3::forward);
        }
        Physics::Raycast(rays[0]);  // the world is brought up to date once
    }
};

void BM_RaycastNearest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = Physics::Raycast(field.rays[i++ % field.rays.size()], kReach);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
    std::vector<Collider*> candidates;
    for (const Ray& ray : field.rays)
        PhysicsWorld::Current().Candidates(ray.origin(), ray.GetPoint(kReach), candidates);
    state.counters["candidates"] = double(candidates.size()) / double(field.rays.size());
}
BENCHMARK(BM_RaycastNearest)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The anchor: the same query as a loop over every collider's own exact test.
void BM_RaycastEveryCollider(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = field.rays[i++ % field.rays.size()];
        float best = kReach;
        Collider* nearest = nullptr;
        for (Collider* c : field.colliders) {
            RaycastHit hit;
            if (c->Raycast(ray, best, hit) && hit.distance < best) {
                best = hit.distance;
                nearest = c;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_RaycastEveryCollider)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 2,000 capsule triggers on bodies walking about a 200 x 200 field (each overlapping a few), one
// physics step each iteration: integration, the copy of every moved placement into the library,
// the broad and narrow phases and the pair bookkeeping.
void BM_TriggerStep(benchmark::State& state) {
    testing_support::TestRuntime rt;
    Log::SetConsoleEnabled(false);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(-100, 100), speed(-3, 3);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition({at(random), 0, at(random)});
        auto* body = o->Add<RigidBody>();
        body->useGravity = false;
        body->velocity = {speed(random), 0, speed(random)};
        auto* capsule = o->Add<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(1.7f);
        capsule->SetTrigger(true);
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Step(0.02f);
    for (auto _ : state)
        world.Step(0.02f);
    state.counters["colliders"] = double(world.ColliderCount());
}
BENCHMARK(BM_TriggerStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_RaycastNearest/10000", "BM_RaycastEveryCollider/10000", true}});
}
