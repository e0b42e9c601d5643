/*
 * Follows the handles and the event system pointer that the event types hold, giving null or false
 * when one is empty instead of dereferencing it.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {

SceneObject* BaseEventData::SelectedObject() const {
    return eventSystem_ ? eventSystem_->CurrentSelectedGameObject() : nullptr;
}

bool RaycastResult::IsValid() const {
    return module.Get() && gameObject.Get();
}

Camera* RaycastResult::EventCamera() const {
    BaseRaycaster* r = module.Get();
    return r ? r->EventCamera() : nullptr;
}

}  // namespace engine
