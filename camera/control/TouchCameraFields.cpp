/*
 * Registers TouchCamera as a component type with its public tuning values as fields, and offers
 * that registration through a ClassOffer.
 */
#include "camera/control/TouchCamera.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace touch_camera_fields {

void RegisterTouchCameraComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Each string repeats its member's spelling exactly, MobileZoomSeepd included; data kept under
    // a name depends on that string staying the same.
    registry.Register<TouchCamera>("TouchCamera")
        .Field(Member("RotateSpeed", &TouchCamera::RotateSpeed))
        .Field(Member("ZoomSpeed", &TouchCamera::ZoomSpeed))
        .Field(Member("MobileZoomSeepd", &TouchCamera::MobileZoomSeepd))
        .Field(Member("RotateYMin", &TouchCamera::RotateYMin))
        .Field(Member("RotateYMax", &TouchCamera::RotateYMax))
        .Field(Member("DistanceMin", &TouchCamera::DistanceMin))
        .Field(Member("DistanceMax", &TouchCamera::DistanceMax))
        .Field(Member("MaxOffset", &TouchCamera::MaxOffset));
}

// The null stands where other offers give a script class name, and no Lua binding is passed.
const shell::ClassOffer kTouchCameraOffer{"camera", nullptr, RegisterTouchCameraComponents};

}  // namespace touch_camera_fields
