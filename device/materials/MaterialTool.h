#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/world/Component.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
class Texture;
}  // namespace engine

// Materials of the built-in resources, and an extra material added to or removed from every skinned
// mesh of a model (active ones only).
class MaterialTool {
  public:
    // "Material/" + name from the built-in resources; none when there is none (no cache).
    static std::shared_ptr<engine::Material> LoadFromResource(const std::string& name);
    // Appends the material to each skinned mesh renderer of the object and its active children
    // that has materials; with an excluded type (a registered component type name), meshes whose
    // object carries a component of that type are left alone.
    static void AddMaterial(engine::SceneObject* object, std::shared_ptr<engine::Material> material,
                            std::string_view excludedType = {});
    // Removes every occurrence of the material from those meshes.
    static void RemoveMaterial(engine::SceneObject* object,
                               const std::shared_ptr<engine::Material>& material);
};

// Switches one renderer between prepared materials.
class MaterialHolder : public engine::Component {
  public:
    engine::Handle<engine::Renderer> Render;
    std::vector<std::shared_ptr<engine::Material>> Mats;
    // The material at the index becomes the renderer's single shared one; a bad index or no
    // renderer does nothing.
    void SetRenderMat(int32_t index);
};

// Marks renderers that material replacements leave alone.
class MatExcept : public engine::Component {
  public:
    bool TakesHooks() const override { return false; }
};

// Restores the lightmap assignment of the renderer on its object when the object starts, then
// removes itself.
class MeshLightmapSetting : public engine::Component {
  public:
    int32_t lightmapIndex = -1;
    engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
    void LoadSettings();
    void OnStart() override;
};

// Lightmap data a scene carries; nothing reads it at run time.
class SerializedLightmapSetting : public engine::Component {
  public:
    enum class LightmapsMode : int32_t { NonDirectional = 0, CombinedDirectional = 1 };
    std::vector<std::shared_ptr<engine::Texture>> lightmapFar;
    std::vector<std::shared_ptr<engine::Texture>> lightmapNear;
    LightmapsMode mode = LightmapsMode::NonDirectional;
    bool flag = false;
    std::vector<engine::Handle<engine::SceneObject>> m_ModifyObjs;
    bool TakesHooks() const override { return false; }
};

// Deactivates the listed objects, in list order, when its object starts; empty entries are skipped.
class DisableGo : public engine::Component {
  public:
    std::vector<engine::Handle<engine::SceneObject>> objects;
    void OnStart() override;
};
