#include "device/DeviceComponents.h"

#include "device/materials/MaterialTool.h"
#include "device/profiler/DMProfiler.h"
#include "device/quality/DynamicResolution.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"

void RegisterDeviceComponents(engine::ComponentRegistry& registry) {
    using D = DynamicResolution;
    registry.Register<D>("DynamicResolution")
        .Field("EnableText", &D::EnableText)
        .Field("DisableResolutionChangesAndEvaluation", &D::DisableResolutionChangesAndEvaluation)
        .Field("StartingRatioOverride", &D::StartingRatioOverride)
        .Field("StaticResolution", &D::StaticResolution)
        .Field("BasedOnSceneAvg", &D::BasedOnSceneAvg)
        .Field("InvokeRecursively", &D::InvokeRecursively)
        .Field("OnlyOnSceneChange", &D::OnlyOnSceneChange)
        .Field("InferiorFpsLimit", &D::InferiorFpsLimit)
        .Field("SuperiorFpsLimit", &D::SuperiorFpsLimit)
        .Field("PrintLog", &D::PrintLog)
        .Field("RegimePeriod", &D::RegimePeriod)
        .Field("AvgFpsStartPeriod", &D::AvgFpsStartPeriod)
        .Field("fpsMeasurePeriod", &D::fpsMeasurePeriod);
    registry.Register<DMProfiler>("DMProfiler").Field("RefreshInterval", &DMProfiler::RefreshInterval);
    registry.Register<MaterialHolder>("MaterialHolder")
        .Ref("Render", &MaterialHolder::Render)
        .Field(engine::fields::AssetListMember("Mats", &MaterialHolder::Mats));
    registry.Register<MatExcept>("MatExcept");
    using engine::fields::Member;
    using engine::fields::RefList;
    registry.Register<MeshLightmapSetting>("MeshLightmapSetting")
        .Field("lightmapIndex", &MeshLightmapSetting::lightmapIndex)
        .Field(Member("lightmapScaleOffset", &MeshLightmapSetting::lightmapScaleOffset));
    // The lightmaps themselves are textures, set by code.
    registry.Register<SerializedLightmapSetting>("SerializedLightmapSetting")
        .Field(Member("mode", &SerializedLightmapSetting::mode))
        .Field(Member("flag", &SerializedLightmapSetting::flag))
        .Field(RefList("m_ModifyObjs", &SerializedLightmapSetting::m_ModifyObjs))
        .Field(engine::fields::AssetListMember("lightmapFar", &SerializedLightmapSetting::lightmapFar))
        .Field(engine::fields::AssetListMember("lightmapNear", &SerializedLightmapSetting::lightmapNear));
    registry.Register<DisableGo>("DisableGo").Field(RefList("objects", &DisableGo::objects));
}
