/*
 * Answers 3D ray queries in two passes. Candidates cuts the ray to a finite segment, asks the
 * physics world which collider boxes it crosses, then filters and sorts them; Cast runs the exact
 * shape test on each and hands the hits to a callback. Raycast and RaycastAll differ only in what
 * that callback keeps, and Linecast is a Raycast with a unit direction and the segment's length.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"

namespace engine {

bool Physics::queriesHitTriggers = true;

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

namespace {

// Where the ray leaves the box (none when it misses it): the end of the stretch a query has to
// look at when its distance is unlimited.
bool ExitDistance(const Ray& ray, const Vector3& lo, const Vector3& hi, double& exit) {
    // Starting at 0 rather than minus infinity rejects boxes wholly behind the origin.
    double enter = 0;
    exit = std::numeric_limits<double>::infinity();
    const float o[3] = {ray.origin().x, ray.origin().y, ray.origin().z};
    const float d[3] = {ray.direction().x, ray.direction().y, ray.direction().z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it must already lie between
        // them; dividing by the zero would be meaningless.
        if (d[i] == 0) {
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        // Example on one axis with faces at 2 and 5 and origin 0: direction 1 gives 2 and 5, so
        // the exit is 5. Direction -1 gives -2 and -5, swapped to -5 and -2; the exit -2 is below
        // the enter of 0, a miss.
        double t1 = (double(l[i]) - o[i]) / d[i], t2 = (double(h[i]) - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

// The colliders a query sees along the ray, in creation order.
std::vector<Collider*> Candidates(const Ray& ray, float maxDistance, uint32_t layerMask) {
    if (!Runtime::CurrentOrNull()) return {};
    PhysicsWorld& world = PhysicsWorld::Current();
    Vector3 lo, hi;
    double exit = 0;
    if (!world.WorldBox(lo, hi) || !ExitDistance(ray, lo, hi, exit)) return {};
    // An infinite maxDistance becomes finite here: with the exit at 40 the segment is 41 long, the
    // extra unit keeping shapes at the far face within reach.
    const double length = std::min(double(maxDistance), exit + 1.0);
    std::vector<Collider*> colliders;
    world.Candidates(ray.origin(), ray.GetPoint(float(length)), colliders);
    std::erase_if(colliders, [&](const Collider* c) {
        return !c->IsActiveAndEnabled() || (layerMask & Layers::Bit(c->Owner().Layer())) == 0 ||
               (c->IsTrigger() && !Physics::queriesHitTriggers);
    });
    // The tree yields colliders in no useful order; sorting by sequence makes results repeatable
    // and settles ties in Raycast.
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->Sequence() < b->Sequence(); });
    return colliders;
}

template <class OnHit>
void Cast(const Ray& ray, float maxDistance, uint32_t layerMask, OnHit&& onHit) {
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!(maxDistance >= 0.0f) || ray.direction() == Vector3::zero) return;
    for (Collider* c : Candidates(ray, maxDistance, layerMask)) {
        RaycastHit hit;
        if (!c->Raycast(ray, maxDistance, hit)) continue;
        hit.collider.Reset(c);
        onHit(std::move(hit));
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::optional<RaycastHit> nearest;
    Cast(ray, maxDistance, layerMask, [&](RaycastHit hit) {
        // The strict comparison keeps the earlier-created collider when distances are equal.
        if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(ray, maxDistance, layerMask, [&](RaycastHit hit) { hits.push_back(std::move(hit)); });
    return hits;
}

std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask) {
    const Vector3 d = end - start;
    const float length = d.magnitude();
    if (!(length > 0)) return std::nullopt;
    return Raycast(Ray(start, d / length), length, layerMask);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().gravity = gravity;
}

}  // namespace engine
