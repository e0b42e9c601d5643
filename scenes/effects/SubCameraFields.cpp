/*
 * Registers the sub camera as a component under its class name, with no fields, through a constant
 * offer to the shell.
 */
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/SubCamera.h"
#include "shell/ClassOffer.h"

namespace sub_camera_fields {

void RegisterSubCameraComponents(engine::ComponentRegistry& registry) {
    registry.Register<SubCamera>("SubCamera");
}

const shell::ClassOffer kSubCameraOffer{"scenes", nullptr, RegisterSubCameraComponents};

}  // namespace sub_camera_fields
