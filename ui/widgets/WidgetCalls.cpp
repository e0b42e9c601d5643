/*
 * Shared helpers that call script functions, toggle objects, pass pointer events on and copy
 * templates. Missing input is tolerated: a dead function, a null object or an unsuitable prefab
 * ends the call without effect.
 */
#include "ui/widgets/WidgetCalls.h"

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/world/SceneObject.h"

namespace widgets {

void Call(const ScriptFunctionPtr& fn, shell::ScriptValues args) {
    if (!fn || !fn->IsAlive()) return;
    ScriptFunctionPtr keep = fn;
    keep->Call(args);
}

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void PassBehind(engine::SceneObject& self, engine::PointerEventData& data, engine::EventKind kind) {
    engine::EventSystem* system =
        data.GetEventSystem() ? data.GetEventSystem() : engine::EventSystem::Current();
    if (!system) return;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    bool met = false;
    for (const engine::RaycastResult& hit : hits) {
        engine::SceneObject* object = hit.Object();
        if (!object) continue;
        if (object == &self) {
            met = true;
            continue;
        }
        // Only hits listed after self get the event: for the hits A, self, B, C it goes to B and
        // then C.
        if (met) engine::ExecuteEvents::Deliver(object, data, kind);
    }
}

bool IsObjectTemplate(const engine::Object* prefab) {
    if (!prefab || prefab->IsDestroyed()) return false;
    if (dynamic_cast<const engine::SceneObject*>(prefab)) return true;
    const auto* asset = dynamic_cast<const engine::Asset*>(prefab);
    return asset && asset->Kind() == engine::AssetKind::Template;
}

engine::SceneObject* CopyUnder(engine::Object* prefab, engine::Transform* parent) {
    // Past this check, a prefab that is not a scene object must be a template asset, so the asset
    // cast dereferenced below cannot yield null.
    if (!IsObjectTemplate(prefab)) return nullptr;
    engine::SceneObject* copy = nullptr;
    if (auto* original = dynamic_cast<engine::SceneObject*>(prefab)) {
        copy = engine::Instantiate(*original, parent);
    } else if (auto parsed = engine::Template::FromAsset(*dynamic_cast<engine::Asset*>(prefab))) {
        copy = engine::Instantiate(*parsed, parent);
    }
    // The copy is still null if the asset gave no template, and null is then returned.
    if (copy) copy->SetName(prefab->GetName());
    return copy;
}

}  // namespace widgets
