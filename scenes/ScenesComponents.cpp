#include "scenes/ScenesComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/AddGUIOverlayShader.h"

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    registry.Register<AddGUIOverlayShader>("AddGUIOverlayShader").Field("NoChangeGray", &AddGUIOverlayShader::NoChangeGray);
}
