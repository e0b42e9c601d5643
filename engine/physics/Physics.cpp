#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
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

// The colliders a query sees, in creation order.
std::vector<Collider*> Candidates(uint32_t layerMask) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return {};
    std::vector<Collider*> colliders = rt->FindAll<Collider>();
    std::erase_if(colliders, [&](const Collider* c) {
        return !c->Enabled() || (layerMask & Layers::Bit(c->Owner().Layer())) == 0 ||
               (c->isTrigger && !Physics::queriesHitTriggers);
    });
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->Sequence() < b->Sequence(); });
    return colliders;
}

template <class OnHit>
void Cast(const Ray& ray, float maxDistance, uint32_t layerMask, OnHit&& onHit) {
    if (!(maxDistance >= 0.0f) || ray.direction() == Vector3::zero) return;
    for (Collider* c : Candidates(layerMask)) {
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
        if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(ray, maxDistance, layerMask, [&](RaycastHit hit) { hits.push_back(std::move(hit)); });
    return hits;
}

}  // namespace engine
