/*
 * Registers FogControl as a component with FadeSpeed as its one field; fadeFactor and the two
 * handles are not registered.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/FogControl.h"
#include "shell/ClassOffer.h"

namespace fog_control_fields {

void RegisterFogControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<FogControl>("FogControl").Field("FadeSpeed", &FogControl::FadeSpeed);
}

const shell::ClassOffer kFogControlOffer{"scenes", nullptr, RegisterFogControlComponents};

}  // namespace fog_control_fields
