/*
 * Defines the fog's shader by name, then registers the component with the fields that can be
 * loaded.
 */
#include "engine/assets/AssetFields.h"
#include "engine/render/Shader.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/UnderWaterFog.h"
#include "shell/ClassOffer.h"

namespace under_water_fog_fields {

void RegisterUnderWaterFogComponents(engine::ComponentRegistry& registry) {
    // The fog's pass: the camera's draw takes its fog and its image is copied on.
    engine::Shader::Define(UnderWaterFog::kShaderName);
    using engine::fields::AssetMember;
    // The names are the keys of the saved data, so renaming one cuts it off from existing scenes.
    // fogMaterial has no entry, as CheckResources makes it when first needed.
    registry.Register<UnderWaterFog>("UnderWaterFog")
        .Field(engine::fields::Member("fogColor", &UnderWaterFog::fogColor))
        .Field(AssetMember("fogShader", &UnderWaterFog::fogShader))
        .Field("height", &UnderWaterFog::height)
        .Field("heightDensity", &UnderWaterFog::heightDensity)
        .Field("startDistance", &UnderWaterFog::startDistance);
}

const shell::ClassOffer kUnderWaterFogOffer{"scenes", nullptr, RegisterUnderWaterFogComponents};

}  // namespace under_water_fog_fields
