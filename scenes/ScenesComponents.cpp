#include "scenes/ScenesComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "scenes/effects/BlurShotManager.h"
#include "scenes/effects/CameraDepthMode.h"
#include "scenes/effects/FogControl.h"
#include "scenes/effects/Mirror.h"
#include "scenes/effects/RenderLayerSetting.h"
#include "scenes/effects/SubCamera.h"
#include "scenes/effects/UnderWaterFog.h"
#include "scenes/town/AreaEffectConfigObj.h"
#include "scenes/town/HeadLookCamera.h"
#include "shell/ClassOffer.h"

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    // With the component types, so the packer (which registers them and installs no services)
    // knows the blur's shader as the client does.
    BlurShotManager::RegisterBlurPasses();
    // The under-water fog's pass: the camera's draw takes its fog and its image is copied on.
    engine::Shader::Define(UnderWaterFog::kShaderName);
    shell::RegisterOfferedComponents("scenes", registry);
    using engine::fields::AssetMember;
    using engine::fields::Member;
    registry.Register<AddGUIOverlayShader>("AddGUIOverlayShader")
        .Field("NoChangeGray", &AddGUIOverlayShader::NoChangeGray);
    registry.Register<UnderWaterFog>("UnderWaterFog")
        .Field(engine::fields::Member("fogColor", &UnderWaterFog::fogColor))
        .Field(AssetMember("fogShader", &UnderWaterFog::fogShader))
        .Field("height", &UnderWaterFog::height)
        .Field("heightDensity", &UnderWaterFog::heightDensity)
        .Field("startDistance", &UnderWaterFog::startDistance);
    registry.Register<FogControl>("FogControl").Field("FadeSpeed", &FogControl::FadeSpeed);
    registry.Register<CameraDepthMode>("CameraDepthMode");
    registry.Register<SubCamera>("SubCamera");
    registry.Register<RenderLayerSetting>("RenderLayerSetting")
        .Field("SortingLayer", &RenderLayerSetting::SortingLayer)
        .Field("OrderInLayer", &RenderLayerSetting::OrderInLayer);
    registry.Register<Mirror>("Mirror")
        .Field("textureSize", &Mirror::textureSize)
        .Field("clipPlaneOffset", &Mirror::clipPlaneOffset)
        .Field("reflectLayers", &Mirror::reflectLayers)
        .Field(AssetMember("replaceShader", &Mirror::replaceShader));
    registry.Register<HeadLookCamera>("HeadLookCamera")
        .Field("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Field("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Field("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock)
        .Ref("m_ConfigPlayerObj", &HeadLookCamera::m_ConfigPlayerObj);
    registry.Register<AreaEffectConfigObj>("AreaEffectConfigObj")
        .Field(Member("m_Configs", &AreaEffectConfigObj::m_Configs,
                      engine::fields::Record<AreaEffectConfig>()
                          .Field("m_Name", &AreaEffectConfig::m_Name)
                          .Field("m_EffectAnimator", &AreaEffectConfig::m_EffectAnimator)
                          .Field("m_StartDelayTime", &AreaEffectConfig::m_StartDelayTime)
                          .Field("m_StartParam", &AreaEffectConfig::m_StartParam)
                          .Field("m_StopDelayTime", &AreaEffectConfig::m_StopDelayTime)
                          .Field("m_StopParam", &AreaEffectConfig::m_StopParam)));
}
