/*
 * Registers Mirror's four editable members with the component registry. The offer object is built
 * during static initialization and carries the registering function, which is the only link
 * between this code and the rest of the program.
 */
#include "engine/assets/AssetFields.h"
#include "engine/render/Shader.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/Mirror.h"
#include "shell/ClassOffer.h"

namespace mirror_fields {

void RegisterMirrorComponents(engine::ComponentRegistry& registry) {
    using engine::fields::AssetMember;
    registry.Register<Mirror>("Mirror")
        .Field("textureSize", &Mirror::textureSize)
        .Field("clipPlaneOffset", &Mirror::clipPlaneOffset)
        .Field("reflectLayers", &Mirror::reflectLayers)
        .Field(AssetMember("replaceShader", &Mirror::replaceShader));
}

const shell::ClassOffer kMirrorOffer{"scenes", nullptr, RegisterMirrorComponents};

}  // namespace mirror_fields
