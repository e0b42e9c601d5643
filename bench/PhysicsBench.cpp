// bench-libs: engine
// Ray queries and trigger steps on the physics world (Bullet's broad phase under our exact tests):
// the nearest hit among 1,000 to 100,000 colliders, beside Bullet's own closest-hit ray test on the
// same shapes in a collision world of its own (the anchor, whose answer is checked ray by ray), and
// one fixed step of 2,000 moving trigger capsules.
#include <benchmark/benchmark.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchBrief.h"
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
// (one per 20 x 20 x 20 units), and rays reaching 60 units. Each ray starts outside every collider,
// 3 to 40 units from a collider away from the cube's faces, and aims at a point within 1.5 times its
// smallest half size of its centre: most rays hit (that one or a nearer one), and a ray meets the same
// number of colliders on average for every n, so what grows with n is the search of the tree.
constexpr float kReach = 60.0f;
// Bullet's convex cast stops once the point is within 0.01 of the shape (a squared distance of 1e-4),
// on the near side; ours is exact. Along the ray that is 0.01 over the cosine to the surface normal.
constexpr float kSurfaceTolerance = 0.0105f;
float AllowedGap(const Ray& ray, const RaycastHit& hit) {
    return kSurfaceTolerance / std::max(std::fabs(Vector3::Dot(ray.direction(), hit.normal)), 0.02f);
}

struct Shape {
    Vector3 centre;
    Vector3 half;      // a box's half size
    float radius = 0;  // a sphere's radius; 0 for a box
    float Smallest() const { return radius > 0 ? radius : std::min({half.x, half.y, half.z}); }
    bool Contains(const Vector3& p) const {
        const Vector3 d = p - centre;
        if (radius > 0) return d.sqrMagnitude() <= radius * radius;
        return std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y && std::fabs(d.z) <= half.z;
    }
};

struct Field {
    testing_support::TestRuntime rt;
    std::vector<Collider*> colliders;
    std::vector<Shape> shapes;
    std::vector<Ray> rays;
    explicit Field(int n) {
        Log::SetConsoleEnabled(false);
        std::mt19937 random(7);
        const float side = 20.0f * std::cbrt(float(n));
        std::uniform_real_distribution<float> at(-side / 2, side / 2), size(1, 3), unit(-1, 1), away(3, 40);
        for (int i = 0; i < n; ++i) {
            SceneObject* o = SceneObject::Create("c");
            const Vector3 centre(at(random), at(random), at(random));
            o->GetTransform().SetPosition(centre);
            if (i % 2) {
                auto* b = o->Add<BoxCollider>();
                b->SetSize({size(random), size(random), size(random)});
                colliders.push_back(b);
                shapes.push_back({centre, b->Size() * 0.5f, 0});
            } else {
                auto* s = o->Add<SphereCollider>();
                s->SetRadius(size(random) / 2);
                colliders.push_back(s);
                shapes.push_back({centre, Vector3::zero, s->Radius()});
            }
        }
        auto direction = [&] {
            for (;;) {
                Vector3 d(unit(random), unit(random), unit(random));
                if (d.sqrMagnitude() > 0.01f && d.sqrMagnitude() <= 1) return d.normalized();
            }
        };
        const float inner = side / 2 - kReach;
        std::uniform_int_distribution<size_t> pick(0, shapes.size() - 1);
        while (rays.size() < 256) {
            const Shape& target = shapes[pick(random)];
            const Vector3& c = target.centre;
            if (std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)}) > std::max(inner, side / 4))
                continue;
            const Vector3 origin = c + direction() * away(random);
            if (std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.Contains(origin); }))
                continue;
            rays.emplace_back(origin, c + direction() * (1.5f * target.Smallest()) - origin);
        }
        Physics::Raycast(rays[0]);  // the world is brought up to date once
    }
};

// The same shapes, each alone in Bullet's own collision world with its dynamic-tree broad phase.
struct BulletField {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    explicit BulletField(const Field& field) {
        for (size_t i = 0; i < field.shapes.size(); ++i) {
            const Shape& s = field.shapes[i];
            if (s.radius > 0) {
                shapes.push_back(std::make_unique<btSphereShape>(s.radius));
            } else {
                auto box = std::make_unique<btBoxShape>(btVector3(s.half.x, s.half.y, s.half.z));
                box->setMargin(
                    std::min(btScalar(0.04), box->getHalfExtentsWithMargin().minAxis() * btScalar(0.5)));
                shapes.push_back(std::move(box));
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(s.centre.x, s.centre.y, s.centre.z)));
            object->setUserIndex(int(i));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    // The index of the nearest collider the ray meets within kReach, or -1; its distance in distance.
    int Nearest(const Ray& ray, float& distance) {
        const btVector3 from(ray.origin().x, ray.origin().y, ray.origin().z);
        const Vector3 end = ray.GetPoint(kReach);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        if (!result.hasHit()) return -1;
        distance = result.m_closestHitFraction * kReach;
        return result.m_collisionObject->getUserIndex();
    }
};

// Every ray gets the same answer from both: the same collider (or, at a tie, another one that our own
// test meets at the same distance) at the same distance within Bullet's tolerance. Where the ray
// grazes the nearer side's collider (passes within kGraze of a box's edge or a sphere's outline) the
// two may disagree on whether it hits: such rays are counted, not failed. Any other difference stops
// the run. Gives the largest gap seen and the count of grazes.
constexpr float kGraze = 0.05f;
struct Agreement {
    double worstGap = 0;
    int grazes = 0;
};
Agreement CheckSameNearest(Field& field, BulletField& bullet) {
    std::map<const Collider*, int> index;
    for (size_t i = 0; i < field.colliders.size(); ++i)
        index[field.colliders[i]] = int(i);
    auto grazes = [&](const Ray& ray, int k, float distance) {
        const Shape& s = field.shapes[size_t(k)];
        const Vector3 q = ray.GetPoint(distance) - s.centre;
        if (s.radius > 0) return std::fabs(Vector3::Dot(ray.direction(), q.normalized())) < 0.2f;
        const int edges = (std::fabs(q.x) >= s.half.x - kGraze) + (std::fabs(q.y) >= s.half.y - kGraze) +
                          (std::fabs(q.z) >= s.half.z - kGraze);
        return edges >= 2;
    };
    Agreement agreement;
    for (size_t r = 0; r < field.rays.size(); ++r) {
        const Ray& ray = field.rays[r];
        const auto ours = Physics::Raycast(ray, kReach);
        float theirDistance = 0;
        const int theirs = bullet.Nearest(ray, theirDistance);
        const int mine = ours ? index.at(ours->GetCollider()) : -1;
        bool same = mine < 0 && theirs < 0;
        if (mine >= 0 && theirs >= 0) {
            const float gap = std::fabs(ours->distance - theirDistance);
            RaycastHit tie;
            same = gap <= AllowedGap(ray, *ours) &&
                   (mine == theirs || (field.colliders[size_t(theirs)]->Raycast(ray, kReach, tie) &&
                                       std::fabs(tie.distance - theirDistance) <= AllowedGap(ray, tie)));
            if (same) agreement.worstGap = std::max(agreement.worstGap, double(gap));
        }
        if (!same) {
            const bool oursNearer = theirs < 0 || (mine >= 0 && ours->distance < theirDistance);
            same = oursNearer ? grazes(ray, mine, ours->distance) : grazes(ray, theirs, theirDistance);
            agreement.grazes += same;
        }
        if (!same) {
            std::fprintf(stderr,
                         "PhysicsBench: ray %zu of %zu colliders: ours hits collider %d at %.5f, Bullet's "
                         "collider %d at %.5f\n",
                         r, field.colliders.size(), mine, ours ? double(ours->distance) : -1.0, theirs,
                         theirs >= 0 ? double(theirDistance) : -1.0);
            std::exit(1);
        }
    }
    return agreement;
}

// The counts of colliders, and of the moving triggers.
const int kColliders[] = {bench_brief::Size(1000, 100), bench_brief::Size(10000, 300),
                          bench_brief::Size(100000, 1000)};
const int kTriggers = bench_brief::Size(2000, 200);

void Colliders(benchmark::internal::Benchmark* b) {
    for (int n : kColliders)
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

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
BENCHMARK(BM_RaycastNearest)->Apply(Colliders);

// The anchor: Bullet's closest-hit ray test on the same shapes, checked against ours on every ray first.
void BM_BulletRayTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    BulletField bullet(field);
    const Agreement agreement = CheckSameNearest(field, bullet);
    state.counters["max gap"] = agreement.worstGap;
    state.counters["grazes"] = agreement.grazes;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        float distance = 0;
        const int nearest = bullet.Nearest(field.rays[i++ % field.rays.size()], distance);
        hits += nearest >= 0;
        benchmark::DoNotOptimize(distance);
    }
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_BulletRayTest)->Apply(Colliders);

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
BENCHMARK(BM_TriggerStep)->Arg(kTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_anchor::Pair> pairs;
    for (int n : kColliders)
        pairs.push_back(
            {"BM_RaycastNearest/" + std::to_string(n), "BM_BulletRayTest/" + std::to_string(n), true});
    return bench_anchor::Main(argc, argv, pairs);
}
