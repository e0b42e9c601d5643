/*
 * Registers the camera-facing component for scenes only; the offer has a null class name and no
 * script wrap.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/hud/LookAtCamera.h"

namespace look_at_camera_wrap {

void RegisterLookAtCameraComponents(engine::ComponentRegistry& registry) {
    registry.Register<LookAtCamera>("LookAtCamera");
}

const shell::ClassOffer kLookAtCameraOffer{"ui", nullptr, RegisterLookAtCameraComponents};

}  // namespace look_at_camera_wrap
