#include "device/DeviceComponents.h"

#include "device/materials/MaterialTool.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Texture.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

void RegisterDeviceComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("device", registry);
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
