/*
 * Registers GravityCameraCfg, whose three values GravityCameraTilt reads afresh at each step. The
 * smoothed readings and the tilt belong to GravityCameraTilt and are not part of the component.
 */
#include "camera/adapt/GravityCameraTilt.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace gravity_camera_tilt_fields {

void RegisterGravityCameraTiltComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The strings are the registered names and stand apart from the C++ members, so renaming a
    // member does not call for a new string.
    registry.Register<GravityCameraCfg>("GravityCameraCfg")
        .Field(Member("XSpeed", &GravityCameraCfg::XSpeed))
        .Field(Member("YSpeed", &GravityCameraCfg::YSpeed))
        .Field(Member("SmoothRotateSpeed", &GravityCameraCfg::SmoothRotateSpeed));
}

const shell::ClassOffer kGravityCameraTiltOffer{"camera", nullptr, RegisterGravityCameraTiltComponents};

}  // namespace gravity_camera_tilt_fields
