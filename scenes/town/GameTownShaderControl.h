#pragma once
#include <memory>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

// Lends the hologram material to character models: appends it to the body renderers of a scene
// object (those whose object's name contains "Body") and takes one entry of it off again. It
// keeps no list of what it changed.
class GameTownShaderControl : public engine::Component {
  public:
    std::shared_ptr<engine::Material> hologramMat;

    // The last one created; never cleared.
    static GameTownShaderControl* GetInst();

    void AddHologramMaterial(engine::SceneObject* object);
    void RemoveHologramMaterial(engine::SceneObject* object);

    // The renderers on the object and its active descendants whose object's name holds "Body".
    static std::vector<engine::Renderer*> GetBodyRenderers(engine::SceneObject& object);
    // The two list operations, shared with the town's own hologram commands.
    static void AppendMaterial(engine::SceneObject* object,
                               const std::shared_ptr<engine::Material>& material);
    static void RemoveMaterialNamed(engine::SceneObject* object, const std::string& name);

    void OnCreate() override;
};
