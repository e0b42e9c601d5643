/*
 * Adds and removes an extra material on the skinned meshes of a model, and holds small components
 * that set up renderers and objects. Both material functions copy a renderer's list, change the
 * copy and set it back whole. The two components with a start hook do their work once, at that
 * point.
 */
#include "device/materials/MaterialTool.h"

#include <algorithm>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

std::shared_ptr<engine::Material> MaterialTool::LoadFromResource(const std::string& name) {
    return engine::BuiltInResources::Load<engine::Material>("Material/" + name);
}

void MaterialTool::AddMaterial(engine::SceneObject* object, std::shared_ptr<engine::Material> material,
                               std::string_view excludedType) {
    if (!object || !material) return;
    std::vector<const engine::SceneObject*> excluded;
    if (!excludedType.empty())
        object->VisitPreOrder(false, [&](const engine::SceneObject& o) {
            // Objects are noted one by one: a child of an excluded object still gets the material
            // unless it carries the type itself.
            if (o.Get(excludedType)) excluded.push_back(&o);
            return true;
        });
    for (engine::SkinnedMeshRenderer* r : object->FindAllInChildren<engine::SkinnedMeshRenderer>()) {
        if (std::find(excluded.begin(), excluded.end(), &r->Owner()) != excluded.end()) continue;
        std::vector<std::shared_ptr<engine::Material>> list = r->SharedMaterials();
        if (list.empty()) continue;
        // There is no check for duplicates: adding a material twice lists it twice, and one
        // RemoveMaterial() call takes both out.
        list.push_back(material);
        r->SetSharedMaterials(std::move(list));
    }
}

void MaterialTool::RemoveMaterial(engine::SceneObject* object,
                                  const std::shared_ptr<engine::Material>& material) {
    if (!object || !material) return;
    for (engine::SkinnedMeshRenderer* r : object->FindAllInChildren<engine::SkinnedMeshRenderer>()) {
        std::vector<std::shared_ptr<engine::Material>> list = r->SharedMaterials();
        // Compares pointers, so another material with equal contents stays. With m as the
        // material, [a, m, b, m] becomes [a, b].
        const auto end = std::remove(list.begin(), list.end(), material);
        // Nothing matched, so the renderer's list is not set again.
        if (end == list.end()) continue;
        list.erase(end, list.end());
        r->SetSharedMaterials(std::move(list));
    }
}

void MaterialHolder::SetRenderMat(int32_t index) {
    engine::Renderer* renderer = Render.Get();
    // With two materials only 0 and 1 are accepted; 2 or -1 leaves the renderer as it is.
    if (index < 0 || !renderer || static_cast<size_t>(index) >= Mats.size()) return;
    renderer->SetSharedMaterials({Mats[static_cast<size_t>(index)]});
}

void MeshLightmapSetting::LoadSettings() {
    // An object without a renderer is left alone, and OnStart() still removes the component.
    if (engine::Renderer* r = Owner().Get<engine::Renderer>()) {
        r->lightmapIndex = lightmapIndex;
        r->lightmapScaleOffset = lightmapScaleOffset;
    }
}

void MeshLightmapSetting::OnStart() {
    LoadSettings();
    // Comes last because LoadSettings() reads this component's own fields.
    engine::Runtime::Current().Destroy(this);
}

void DisableGo::OnStart() {
    for (const auto& o : objects)
        if (engine::SceneObject* object = o.Get()) object->SetActive(false);
}
