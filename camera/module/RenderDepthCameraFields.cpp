/*
 * Registers RenderDepthCamera as a component and ties its shader member to an asset field of the
 * same name. The field may stay empty, as OnStart then skips the replacement.
 */
#include "camera/module/RenderDepthCamera.h"
#include "engine/assets/AssetFields.h"
#include "engine/render/Shader.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace render_depth_camera_fields {

void RegisterRenderDepthCameraComponents(engine::ComponentRegistry& registry) {
    registry.Register<RenderDepthCamera>("RenderDepthCamera")
        .Field(engine::fields::AssetMember("replaceShader", &RenderDepthCamera::replaceShader));
}

const shell::ClassOffer kRenderDepthCameraOffer{"camera", nullptr, RegisterRenderDepthCameraComponents};

}  // namespace render_depth_camera_fields
