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
#include "scenes/town/AreaEffectConfigObj.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/GameHomeSceneControl.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/GameTownShaderControl.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"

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
    registry.Register<SceneDollBase>("SceneDollBase");
    registry.Register<GameTownSceneControl>("GameTownSceneControl")
        .Base("SceneDollBase")
        .Field("m_JoyStickAreaWidthRate", &GameTownSceneControl::m_JoyStickAreaWidthRate)
        .Field("m_JoyStickAreaHeightRate", &GameTownSceneControl::m_JoyStickAreaHeightRate);
    registry.Register<GameTownShaderControl>("GameTownShaderControl");
    registry.Register<GameGuildSceneControl>("GameGuildSceneControl").Base("SceneDollBase");
    registry.Register<GameHomeSceneControl>("GameHomeSceneControl").Base("SceneDollBase");
    registry.Register<PlayerMoveController>("PlayerMoveController");
    registry.Register<HeadLookCameraConfigObj>("HeadLookCameraConfigObj")
        .Field("m_IsSetConfigToTarget", &HeadLookCameraConfigObj::m_IsSetConfigToTarget);
    registry.Register<AreaEffectConfigObj>("AreaEffectConfigObj");
    registry.Register<BubbleInfo>("BubbleInfo")
        .Field("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Field("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Field("IsCustomSize", &BubbleInfo::IsCustomSize)
        .Field("CustomScale", &BubbleInfo::CustomScale)
        .Field(engine::fields::Member("UIOffset", &BubbleInfo::UIOffset))
        .Field(engine::fields::Member("UIRotation", &BubbleInfo::UIRotation))
        .Field(engine::fields::Member("UIScale", &BubbleInfo::UIScale))
        .Field("m_TitleID", &BubbleInfo::m_TitleID)
        .Field("m_Title", &BubbleInfo::m_Title)
        .Field("m_MessageID", &BubbleInfo::m_MessageID)
        .Field("m_Message", &BubbleInfo::m_Message)
        .Field("m_NeedOverlayShader", &BubbleInfo::m_NeedOverlayShader)
        .Field("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound)
        .Field("isShowDebugLine", &BubbleInfo::isShowDebugLine);
    registry.Register<SceneCharCtrl>("SceneCharCtrl")
        .Base("SceneDollBase")
        .Field(engine::fields::Member("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset));
    registry.Register<UIIsleCtrl>("UIIsleCtrl")
        .Ref("_pointerParent", &UIIsleCtrl::_pointerParent)
        .Ref("_pointerPrefab", &UIIsleCtrl::_pointerPrefab)
        .Ref("_cellScroll", &UIIsleCtrl::_cellScroll);
}
