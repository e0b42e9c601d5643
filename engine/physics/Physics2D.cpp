/*
 * Tests a segment in the x-y plane against the 2D colliders. LinecastAll does the work: it gets
 * box candidates from the physics world, filters them, sorts them by creation and keeps those
 * whose SegmentHit succeeds. Linecast picks the lowest fraction from that result, so both share
 * the same filter rules.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"

namespace engine {

bool Physics2D::queriesHitTriggers = true;

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!Runtime::CurrentOrNull()) return hits;
    std::vector<Collider2D*> candidates;
    PhysicsWorld::Current().Candidates2D(Vector3(start.x, start.y, 0), Vector3(end.x, end.y, 0), candidates);
    std::erase_if(candidates, [&](const Collider2D* c) {
        return !c->IsActiveAndEnabled() || (layerMask & Layers::Bit(c->Owner().Layer())) == 0 ||
               (c->isTrigger && !queriesHitTriggers);
    });
    std::sort(candidates.begin(), candidates.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Sequence() < b->Sequence(); });
    const float length = (end - start).magnitude();
    for (Collider2D* c : candidates) {
        RaycastHit2D hit;
        if (!c->SegmentHit(start, end, hit.fraction, hit.normal)) continue;
        // Point and distance both follow from the fraction: from (0, 0) to (10, 0), a fraction of
        // 0.25 gives (2.5, 0) and 2.5.
        hit.point = start + (end - start) * hit.fraction;
        hit.distance = length * hit.fraction;
        hit.collider.Reset(c);
        hits.push_back(std::move(hit));
    }
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Linecast(Vector2 start, Vector2 end, uint32_t layerMask) {
    std::optional<RaycastHit2D> first;
    // Hits arrive in creation order, so the strict comparison leaves ties with the older collider.
    for (RaycastHit2D& hit : LinecastAll(start, end, layerMask))
        if (!first || hit.fraction < first->fraction) first = std::move(hit);
    return first;
}

}  // namespace engine
