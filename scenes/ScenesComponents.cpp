#include "scenes/ScenesComponents.h"

#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "scenes/effects/CameraDepthMode.h"
#include "scenes/effects/FogControl.h"
#include "scenes/effects/Mirror.h"
#include "scenes/effects/RenderLayerSetting.h"
#include "scenes/effects/ShadowProjector.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/effects/SubCamera.h"
#include "scenes/effects/UnderWaterFog.h"
#include "scenes/map/SceneCharCtrl.h"
#include "scenes/map/UIIsleCtrl.h"

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    registry.Register<AddGUIOverlayShader>("AddGUIOverlayShader").Field("NoChangeGray", &AddGUIOverlayShader::NoChangeGray);
    registry.Register<UnderWaterFog>("UnderWaterFog")
        .Field(engine::fields::Member("fogColor", &UnderWaterFog::fogColor))
        .Field("height", &UnderWaterFog::height)
        .Field("heightDensity", &UnderWaterFog::heightDensity)
        .Field("startDistance", &UnderWaterFog::startDistance);
    registry.Register<FogControl>("FogControl").Field("FadeSpeed", &FogControl::FadeSpeed);
    registry.Register<CameraDepthMode>("CameraDepthMode");
    registry.Register<ShadowProjector>("ShadowProjector")
        .Ref("m_LightObject", &ShadowProjector::m_LightObject)
        .Field("m_TextureWidth", &ShadowProjector::m_TextureWidth)
        .Field("m_TextureHeight", &ShadowProjector::m_TextureHeight)
        .Field("m_ShadowFactor", &ShadowProjector::m_ShadowFactor);
    registry.Register<SubCamera>("SubCamera");
    registry.Register<RenderLayerSetting>("RenderLayerSetting")
        .Field("SortingLayer", &RenderLayerSetting::SortingLayer)
        .Field("OrderInLayer", &RenderLayerSetting::OrderInLayer);
    registry.Register<Mirror>("Mirror")
        .Field("textureSize", &Mirror::textureSize)
        .Field("clipPlaneOffset", &Mirror::clipPlaneOffset)
        .Field("reflectLayers", &Mirror::reflectLayers);
    registry.Register<ShadowProjectorModule>("ShadowProjectorModule")
        .Ref("m_LightObject", &ShadowProjectorModule::m_LightObject);
    registry.Register<SceneCharCtrl>("SceneCharCtrl")
        .Field(engine::fields::Member("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset));
    registry.Register<UIIsleCtrl>("UIIsleCtrl")
        .Ref("_pointerParent", &UIIsleCtrl::_pointerParent)
        .Ref("_pointerPrefab", &UIIsleCtrl::_pointerPrefab)
        .Ref("_cellScroll", &UIIsleCtrl::_cellScroll);
}
