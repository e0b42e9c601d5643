/*
 * Registers CameraDepthMode as a component with no fields, through a static offer that carries no
 * script wrap.
 */
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/CameraDepthMode.h"
#include "shell/ClassOffer.h"

namespace camera_depth_mode_fields {

void RegisterCameraDepthModeComponents(engine::ComponentRegistry& registry) {
    registry.Register<CameraDepthMode>("CameraDepthMode");
}

const shell::ClassOffer kCameraDepthModeOffer{"scenes", nullptr, RegisterCameraDepthModeComponents};

}  // namespace camera_depth_mode_fields
