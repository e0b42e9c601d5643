#include "camera/CameraComponents.h"

#include "camera/adapt/AdjustSplitCamera.h"
#include "camera/adapt/CameraFovAdapter.h"
#include "camera/adapt/GravityCameraTilt.h"
#include "camera/control/BattleCamera.h"
#include "camera/control/TouchCamera.h"
#include "camera/module/RenderDepthCamera.h"
#include "camera/module/ResetCameraTransform.h"
#include "engine/assets/AssetFields.h"
#include "engine/render/Shader.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

namespace {
constexpr int kBeforeTheGameManager = -100;
}  // namespace

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("camera", registry);
    using engine::fields::Member;
    registry.Register<AdjustCamFovCfg>("AdjustCamFovCfg")
        .Field(Member("DefaultWidth", &AdjustCamFovCfg::DefaultWidth))
        .Field(Member("DefaultHeight", &AdjustCamFovCfg::DefaultHeight));
    registry.Register<AdjustSplitCamera>("AdjustSplitCamera")
        .Field(Member("DefaultWidth", &AdjustSplitCamera::DefaultWidth))
        .Field(Member("DefaultHeight", &AdjustSplitCamera::DefaultHeight));
    registry.Register<GravityCameraCfg>("GravityCameraCfg")
        .Field(Member("XSpeed", &GravityCameraCfg::XSpeed))
        .Field(Member("YSpeed", &GravityCameraCfg::YSpeed))
        .Field(Member("SmoothRotateSpeed", &GravityCameraCfg::SmoothRotateSpeed));
    registry.Register<ResetCameraTransform>("ResetCameraTransform");
    registry.Register<RenderDepthCamera>("RenderDepthCamera")
        .Field(engine::fields::AssetMember("replaceShader", &RenderDepthCamera::replaceShader));
    registry.Register<TouchCamera>("TouchCamera")
        .Field(Member("RotateSpeed", &TouchCamera::RotateSpeed))
        .Field(Member("ZoomSpeed", &TouchCamera::ZoomSpeed))
        .Field(Member("MobileZoomSeepd", &TouchCamera::MobileZoomSeepd))
        .Field(Member("RotateYMin", &TouchCamera::RotateYMin))
        .Field(Member("RotateYMax", &TouchCamera::RotateYMax))
        .Field(Member("DistanceMin", &TouchCamera::DistanceMin))
        .Field(Member("DistanceMax", &TouchCamera::DistanceMax))
        .Field(Member("MaxOffset", &TouchCamera::MaxOffset));
    registry.Register<CamCfg>("CamCfg")
        .Field(Member("offset_config", &CamCfg::offset_config))
        .Field(Member("vectorSmooth", &CamCfg::vectorSmooth))
        .Field(Member("rotationSmooth", &CamCfg::rotationSmooth))
        .Field(Member("debugMode", &CamCfg::debugMode));
    // The two followers write their poses before the game manager's late update applies them.
    const auto offsets = engine::fields::Record<offset_cfg>()
                             .Field("vectorOffset", &offset_cfg::vectorOffset)
                             .Field("rotationOffset", &offset_cfg::rotationOffset)
                             .Field("vectorSmooth", &offset_cfg::vectorSmooth)
                             .Field("rotationSmooth", &offset_cfg::rotationSmooth);
    registry.Register<BattleCamera>("BattleCamera")
        .Order(kBeforeTheGameManager)
        .Field(Member("CritterDefaultOffset_", &BattleCamera::CritterDefaultOffset_, offsets))
        .Field(Member("CritterEvolutionOffset_", &BattleCamera::CritterEvolutionOffset_, offsets))
        .Field(Member("PlayerTargetOffset", &BattleCamera::PlayerTargetOffset))
        .Field(Member("m_Debug", &BattleCamera::m_Debug))
        .Field(Member("cam_path_array", &BattleCamera::cam_path_array));
}
