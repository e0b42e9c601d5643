/*
 * Lists a raycaster with the UI system while it is enabled, and defaults both priorities to the
 * lowest int, below any larger override.
 */
#include "engine/ui/BaseRaycaster.h"

#include <climits>

#include "engine/ui/UiSystem.h"

namespace engine {

int BaseRaycaster::SortOrderPriority() const {
    return INT_MIN;
}
int BaseRaycaster::RenderOrderPriority() const {
    return INT_MIN;
}
void BaseRaycaster::OnEnable() {
    UiSystem::Current().AddRaycaster(*this);
}
void BaseRaycaster::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveRaycaster(*this);
}

}  // namespace engine
