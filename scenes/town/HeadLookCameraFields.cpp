/*
 * Tells the component registry which settings of the follow camera come from scene data: the first
 * zoom percent, the zoom scale, the blocking switch and a reference to the player's configuration
 * object.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/HeadLookCamera.h"
#include "shell/ClassOffer.h"

namespace head_look_camera_fields {

void RegisterHeadLookCameraComponents(engine::ComponentRegistry& registry) {
    // Members not listed are run-time state and start from their class defaults.
    registry.Register<HeadLookCamera>("HeadLookCamera")
        .Field("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Field("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Field("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock)
        .Ref("m_ConfigPlayerObj", &HeadLookCamera::m_ConfigPlayerObj);
}

const shell::ClassOffer kHeadLookCameraOffer{"scenes", nullptr, RegisterHeadLookCameraComponents};

}  // namespace head_look_camera_fields
