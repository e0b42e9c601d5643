/*
 * Registers AdjustCamFovCfg with its design size, the input that CameraFovAdapter::AdaptCamera
 * reads from a camera's object. The private adjusted_ flag is not a registered field and starts
 * false.
 */
#include "camera/adapt/CameraFovAdapter.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace camera_fov_adapter_fields {

void RegisterCameraFovAdapterComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<AdjustCamFovCfg>("AdjustCamFovCfg")
        .Field(Member("DefaultWidth", &AdjustCamFovCfg::DefaultWidth))
        .Field(Member("DefaultHeight", &AdjustCamFovCfg::DefaultHeight));
}

// Offers a component registration without a script wrap, hence the nullptr.
const shell::ClassOffer kCameraFovAdapterOffer{"camera", nullptr, RegisterCameraFovAdapterComponents};

}  // namespace camera_fov_adapter_fields
