#include "camera/CameraComponents.h"

#include "shell/ClassOffer.h"

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("camera", registry);
}
