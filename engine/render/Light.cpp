/*
 * Lists lights and projectors with the render system while they are enabled. Disabling looks the
 * system up with Find and does nothing on null.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Current().AddLight(*this);
}

void Light::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveLight(*this);
}

void Projector::OnEnable() {
    RenderSystem::Current().AddProjector(*this);
}

void Projector::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveProjector(*this);
}

}  // namespace engine
