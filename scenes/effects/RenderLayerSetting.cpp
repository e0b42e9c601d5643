#include "scenes/effects/RenderLayerSetting.h"

#include <typeinfo>

#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

namespace {

// Active below root by their own flags: while the root is being activated its descendants' states
// in the hierarchy are not yet updated.
bool ActiveBelow(const engine::SceneObject& root, const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p && p != &root; p = p->ParentObject())
        if (!p->ActiveSelf()) return false;
    return true;
}

}  // namespace

void RenderLayerSetting::OnCreate() {
    for (engine::MeshRenderer* r : Owner().FindAllInChildren<engine::MeshRenderer>(true)) {
        if (typeid(*r) != typeid(engine::MeshRenderer) || !ActiveBelow(Owner(), r->Owner())) continue;
        r->SetSortingLayerName(SortingLayer);
        r->sortingOrder = OrderInLayer;
    }
}
