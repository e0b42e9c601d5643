/*
 * Scales and lowers the children of a scroll view's content by their distance from an anchor.
 * OnStart records the children's world positions, and OnUpdate uses the depths among them by child
 * index.
 */
#include "ui/scroll/BottomScrollViewLayout.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"

void BottomScrollViewLayout::OnStart() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    engine::RectTransform* c = scroll->content.Get();
    // Replaces any content set beforehand; without a scroll view that content stays and is laid
    // out with no recorded depths.
    content.Reset(c ? &c->Owner() : nullptr);
    if (!c) return;
    for (const engine::Transform* child : c->Children())
        startPositions.push_back(child->Position());
}

void BottomScrollViewLayout::OnUpdate() {
    engine::SceneObject* c = content.Get();
    engine::SceneObject* anchor = anchorObject.Get();
    if (!c || !anchor) return;
    const auto& children = c->GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // A child that came after the start has no start depth: it keeps its own.
        engine::Transform& child = *children[i];
        const engine::Vector3 a = anchor->GetTransform().Position();
        engine::Vector3 flat = child.Position() - a;
        // Height is left out so that the lowering done below does not feed into the next frame's
        // distance.
        flat.y = 0;
        const float d = flat.magnitude();
        // At distance 1 the scale is 0.75 and the child sits 0.1 below the anchor.
        const float s = engine::Mathf::Lerp(1.0f, 0.5f, 0.5f * d);
        child.SetLocalScale(engine::Vector3::one * s);
        const float z = i < startPositions.size() ? startPositions[i].z : child.Position().z;
        child.SetPosition({child.Position().x, a.y - 0.1f * d, z});
    }
}
