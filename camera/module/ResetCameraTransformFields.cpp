/*
 * Registers ResetCameraTransform by name without any fields, since Save fills its values at run
 * time.
 */
#include "camera/module/ResetCameraTransform.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace reset_camera_transform_fields {

void RegisterResetCameraTransformComponents(engine::ComponentRegistry& registry) {
    registry.Register<ResetCameraTransform>("ResetCameraTransform");
}

const shell::ClassOffer kResetCameraTransformOffer{"camera", nullptr, RegisterResetCameraTransformComponents};

}  // namespace reset_camera_transform_fields
