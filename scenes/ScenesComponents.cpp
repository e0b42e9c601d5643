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
#include "scenes/effects/ShadowProjector.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/effects/SubCamera.h"
#include "scenes/effects/UnderWaterFog.h"
#include "scenes/map/GenericMapSceneCtrl.h"
#include "scenes/map/RuvuDeRadirevaSceneControl.h"
#include "scenes/map/SceneCharCtrl.h"
#include "scenes/map/UIIsleCtrl.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "scenes/town/AreaEffectConfigObj.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/GameHomeSceneControl.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/GameTownShaderControl.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"

namespace {

// The map camera's settings, saved with the map scene's component as one object.
engine::ComponentField MapCameraSettings() {
    engine::ComponentField f;
    f.name = "CameraCtrl";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        MapCameraCtrl* m = static_cast<GenericMapSceneCtrl&>(c).CameraCtrl.get();
        if (!m || !j.is_object()) return;
        if (j.contains("EventLayer")) engine::fields::Read(j["EventLayer"], m->EventLayer);
        if (j.contains("DragSpeed")) engine::fields::Read(j["DragSpeed"], m->DragSpeed);
        if (j.contains("_playerLookPoint")) engine::fields::Read(j["_playerLookPoint"], m->_playerLookPoint);
        if (j.contains("NeedPanAction")) engine::fields::Read(j["NeedPanAction"], m->NeedPanAction);
        if (j.contains("BoundsOffset")) engine::fields::Read(j["BoundsOffset"], m->BoundsOffset);
    };
    f.write = [](const engine::Component& c) {
        const MapCameraCtrl* m = static_cast<const GenericMapSceneCtrl&>(c).CameraCtrl.get();
        if (!m) return nlohmann::json();
        return nlohmann::json{{"EventLayer", m->EventLayer},
                              {"DragSpeed", m->DragSpeed},
                              {"_playerLookPoint", engine::fields::Write(m->_playerLookPoint)},
                              {"NeedPanAction", m->NeedPanAction},
                              {"BoundsOffset", engine::fields::Write(m->BoundsOffset)}};
    };
    return f;
}

// A reference of the map camera's settings ("CameraCtrl._camFollow").
template <class U>
engine::ComponentField MapCameraRef(const char* name, engine::Handle<U> MapCameraCtrl::*member) {
    engine::ComponentField f;
    f.name = std::string("CameraCtrl.") + name;
    f.readRef = [member](engine::Component& c, engine::Object* target) {
        MapCameraCtrl* m = static_cast<GenericMapSceneCtrl&>(c).CameraCtrl.get();
        U* typed = dynamic_cast<U*>(target);
        if (!m || (target && !typed)) return false;
        (m->*member).Reset(typed);
        return true;
    };
    f.writeRef = [member](const engine::Component& c) -> engine::Object* {
        const MapCameraCtrl* m = static_cast<const GenericMapSceneCtrl&>(c).CameraCtrl.get();
        return m ? (m->*member).Get() : nullptr;
    };
    return f;
}

// A camera configuration as the scene stores it, every field of the record.
engine::fields::Record<HeadLookCameraConfig> CameraConfigRecord() {
    using C = HeadLookCameraConfig;
    engine::fields::Record<C> r;
    r.Field("m_Name", &C::m_Name)
        .Field("m_HeadLookCameraType", &C::m_HeadLookCameraType)
        .Field("m_Level", &C::m_Level)
        .Field("m_CameraFOV", &C::m_CameraFOV)
        .Field("m_Distance", &C::m_Distance)
        .Field("m_YawAngle", &C::m_YawAngle)
        .Field("m_PitchAngle", &C::m_PitchAngle)
        .Field("m_CameraSpeed", &C::m_CameraSpeed)
        .Field("m_ChangeSpeed", &C::m_ChangeSpeed)
        .Field("m_DistancePectMin", &C::m_DistancePectMin)
        .Field("m_CameraLookOffset", &C::m_CameraLookOffset)
        .Field("m_ConstrainX", &C::m_ConstrainX)
        .Field("m_ConstrainZ", &C::m_ConstrainZ)
        .Field("m_ActionTimeDelay", &C::m_ActionTimeDelay)
        .Field("m_AudioID", &C::m_AudioID)
        .Field("m_MaxDis", &C::m_MaxDis)
        .Field("CurvePoints", &C::CurvePoints)
        .Field("m_DistancePect", &C::m_DistancePect)
        .Field("m_HasCurve", &C::m_HasCurve);
    return r;
}

}  // namespace

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    // With the component types, so the packer (which registers them and installs no services)
    // knows the blur's shader as the client does.
    BlurShotManager::RegisterBlurPasses();
    // The under-water fog's pass: the camera's draw takes its fog and its image is copied on.
    engine::Shader::Define(UnderWaterFog::kShaderName);
    using engine::fields::AssetMember;
    using engine::fields::Member;
    using engine::fields::RefList;
    registry.Register<SceneSchedulerNative>("SceneSchedulerNative").Base("Manager");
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
        .Field("reflectLayers", &Mirror::reflectLayers)
        .Field(AssetMember("replaceShader", &Mirror::replaceShader));
    registry.Register<ShadowProjectorModule>("ShadowProjectorModule")
        .Ref("m_nowConfig", &ShadowProjectorModule::m_nowConfig)
        .Ref("m_LightObject", &ShadowProjectorModule::m_LightObject)
        .Field(RefList("m_shadowCasterList", &ShadowProjectorModule::m_shadowCasterList));
    registry.Register<SceneDollBase>("SceneDollBase");
    registry.Register<GameTownSceneControl>("GameTownSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OwnHeroRoot", &GameTownSceneControl::m_OwnHeroRoot)
        .Ref("m_OtherHeroRoot", &GameTownSceneControl::m_OtherHeroRoot)
        .Ref("m_SceneObjsRoot", &GameTownSceneControl::m_SceneObjsRoot)
        .Field("CheckCameraCanViewLength", &GameTownSceneControl::CheckCameraCanViewLength)
        .Field("m_JoyStickAreaWidthRate", &GameTownSceneControl::m_JoyStickAreaWidthRate)
        .Field("m_JoyStickAreaHeightRate", &GameTownSceneControl::m_JoyStickAreaHeightRate)
        .Ref("m_CameraMoveAnimator", &GameTownSceneControl::m_CameraMoveAnimator)
        .Field(RefList("m_CabHideSceneRoot", &GameTownSceneControl::m_CabHideSceneRoot))
        .Field(AssetMember("m_RuntimeAnimatorController", &GameTownSceneControl::m_RuntimeAnimatorController))
        .Field(AssetMember("hologramMat", &GameTownSceneControl::hologramMat))
        .Field(Member("PlayerMoveSpeed", &GameTownSceneControl::PlayerMoveSpeed))
        .Field(Member("MoveIsUseTimeDelta", &GameTownSceneControl::MoveIsUseTimeDelta))
        .Field(Member("MoveDisPerFrame", &GameTownSceneControl::MoveDisPerFrame))
        .Field(Member("PlayerMoveAcceleration", &GameTownSceneControl::PlayerMoveAcceleration))
        .Field(Member("PlayerMoveAniSpeed", &GameTownSceneControl::PlayerMoveAniSpeed))
        .Field(Member("OffsetOfDesAndMaster", &GameTownSceneControl::OffsetOfDesAndMaster))
        .Field(Member("OffsetOfPetAndMaster", &GameTownSceneControl::OffsetOfPetAndMaster))
        .Field(Member("m_fSyncPosTime", &GameTownSceneControl::m_fSyncPosTime))
        .Field(Member("IsCanJoyStickUntilAutoGoto", &GameTownSceneControl::IsCanJoyStickUntilAutoGoto))
        .Field(Member("CheckCameraCanViewBound", &GameTownSceneControl::CheckCameraCanViewBound))
        .Field(
            Member("OwnPlayerLeaveHomeDoorOpenTime", &GameTownSceneControl::OwnPlayerLeaveHomeDoorOpenTime))
        .Field(Member("OwnPlayerLeaveHomeAniTime", &GameTownSceneControl::OwnPlayerLeaveHomeAniTime))
        .Field(Member("m_TapMaxDuration", &GameTownSceneControl::m_TapMaxDuration))
        .Field(Member("m_TapMaxMove", &GameTownSceneControl::m_TapMaxMove))
        .Field(Member("m_DragCheckValue", &GameTownSceneControl::m_DragCheckValue));
    registry.Register<GameTownShaderControl>("GameTownShaderControl")
        .Field(AssetMember("hologramMat", &GameTownShaderControl::hologramMat));
    registry.Register<GameGuildSceneControl>("GameGuildSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OtherHeroRoot", &GameGuildSceneControl::m_OtherHeroRoot);
    registry.Register<GameHomeSceneControl>("GameHomeSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OwnHeroRoot", &GameHomeSceneControl::m_OwnHeroRoot)
        .Ref("m_SceneObjsRoot", &GameHomeSceneControl::m_SceneObjsRoot);
    registry.Register<PlayerMoveController>("PlayerMoveController");
    registry.Register<HeadLookCamera>("HeadLookCamera")
        .Field("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Field("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Field("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock)
        .Ref("m_ConfigPlayerObj", &HeadLookCamera::m_ConfigPlayerObj);
    registry.Register<HeadLookCameraConfigObj>("HeadLookCameraConfigObj")
        .Field("m_IsSetConfigToTarget", &HeadLookCameraConfigObj::m_IsSetConfigToTarget)
        .Field(Member("m_Config", &HeadLookCameraConfigObj::m_Config, CameraConfigRecord()));
    registry.Register<AreaEffectConfigObj>("AreaEffectConfigObj")
        .Field(Member("m_Configs", &AreaEffectConfigObj::m_Configs,
                      engine::fields::Record<AreaEffectConfig>()
                          .Field("m_Name", &AreaEffectConfig::m_Name)
                          .Field("m_EffectAnimator", &AreaEffectConfig::m_EffectAnimator)
                          .Field("m_StartDelayTime", &AreaEffectConfig::m_StartDelayTime)
                          .Field("m_StartParam", &AreaEffectConfig::m_StartParam)
                          .Field("m_StopDelayTime", &AreaEffectConfig::m_StopDelayTime)
                          .Field("m_StopParam", &AreaEffectConfig::m_StopParam)));
    registry.Register<BubbleInfo>("BubbleInfo")
        .Field(Member("EBubbleType", &BubbleInfo::EBubbleType))
        .Field("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Field("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Field("IsCustomSize", &BubbleInfo::IsCustomSize)
        .Field("CustomScale", &BubbleInfo::CustomScale)
        .Field(engine::fields::Member("UIOffset", &BubbleInfo::UIOffset))
        .Field(engine::fields::Member("UIRotation", &BubbleInfo::UIRotation))
        .Field(engine::fields::Member("UIScale", &BubbleInfo::UIScale))
        .Field(Member("m_TitleIDType", &BubbleInfo::m_TitleIDType))
        .Field("m_TitleID", &BubbleInfo::m_TitleID)
        .Field("m_Title", &BubbleInfo::m_Title)
        .Field(Member("m_MessageIDType", &BubbleInfo::m_MessageIDType))
        .Field("m_MessageID", &BubbleInfo::m_MessageID)
        .Field("m_Message", &BubbleInfo::m_Message)
        .Field("m_NeedOverlayShader", &BubbleInfo::m_NeedOverlayShader)
        .Field("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound)
        .Field("isShowDebugLine", &BubbleInfo::isShowDebugLine);
    registry.Register<SceneCharCtrl>("SceneCharCtrl")
        .Base("SceneDollBase")
        .Field(engine::fields::Member("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset));
    registry.Register<RuvuDeRadirevaSceneControl>("RuvuDeRadirevaSceneControl")
        .Base("SceneCharCtrl")
        .Ref("m_dollRoot", &RuvuDeRadirevaSceneControl::m_dollRoot)
        .Field("WalkSpeed", &RuvuDeRadirevaSceneControl::WalkSpeed)
        .Field("DragSpeed", &RuvuDeRadirevaSceneControl::DragSpeed)
        .Field("RandomHeightList", &RuvuDeRadirevaSceneControl::RandomHeightList)
        .Field(engine::fields::Member("BubbleUIOffset", &RuvuDeRadirevaSceneControl::BubbleUIOffset));
    registry.Register<GenericMapSceneCtrl>("GenericMapSceneCtrl")
        .Ref("ModelRoot", &GenericMapSceneCtrl::ModelRoot)
        .Ref("_PointLB", &GenericMapSceneCtrl::_PointLB)
        .Ref("_PointRT", &GenericMapSceneCtrl::_PointRT)
        .Field(MapCameraSettings())
        .Field(MapCameraRef("_headLookObj", &MapCameraCtrl::_headLookObj))
        .Field(MapCameraRef("_camFollow", &MapCameraCtrl::_camFollow));
    registry.Register<UIIsleCtrl>("UIIsleCtrl")
        .Ref("_pointerParent", &UIIsleCtrl::_pointerParent)
        .Field(engine::fields::TemplateMember("_pointerPrefab", &UIIsleCtrl::_pointerPrefab,
                                              &UIIsleCtrl::heldTemplate))
        .Ref("_cellScroll", &UIIsleCtrl::_cellScroll);
}
