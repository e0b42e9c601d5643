/*
 * Gives RenderLayerSetting's two settings their names in the component registry, through an offer
 * built during static initialization. RenderLayerSetting::OnCreate reads both members, so values
 * filled in after it has run change no renderer.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/RenderLayerSetting.h"
#include "shell/ClassOffer.h"

namespace render_layer_setting_fields {

void RegisterRenderLayerSettingComponents(engine::ComponentRegistry& registry) {
    registry.Register<RenderLayerSetting>("RenderLayerSetting")
        .Field("SortingLayer", &RenderLayerSetting::SortingLayer)
        .Field("OrderInLayer", &RenderLayerSetting::OrderInLayer);
}

const shell::ClassOffer kRenderLayerSettingOffer{"scenes", nullptr, RegisterRenderLayerSettingComponents};

}  // namespace render_layer_setting_fields
