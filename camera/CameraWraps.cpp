#include "camera/CameraWraps.h"

#include "camera/adapt/AdjustSplitCamera.h"
#include "camera/adapt/CameraFovAdapter.h"
#include "camera/adapt/GravityCameraTilt.h"
#include "camera/module/CameraModule.h"
#include "camera/module/ResetCameraTransform.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

void AddCameraWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("CameraModule", CameraModuleWrap);
}

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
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
}
