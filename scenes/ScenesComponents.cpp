#include "scenes/ScenesComponents.h"

#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "scenes/effects/CameraDepthMode.h"
#include "scenes/effects/FogControl.h"
#include "scenes/effects/UnderWaterFog.h"

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    registry.Register<AddGUIOverlayShader>("AddGUIOverlayShader").Field("NoChangeGray", &AddGUIOverlayShader::NoChangeGray);
    registry.Register<UnderWaterFog>("UnderWaterFog")
        .Field(engine::fields::Member("fogColor", &UnderWaterFog::fogColor))
        .Field("height", &UnderWaterFog::height)
        .Field("heightDensity", &UnderWaterFog::heightDensity)
        .Field("startDistance", &UnderWaterFog::startDistance);
    registry.Register<FogControl>("FogControl").Field("FadeSpeed", &FogControl::FadeSpeed);
    registry.Register<CameraDepthMode>("CameraDepthMode");
}
