#pragma once
#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/world/Component.h"

namespace engine {

class NavMeshAsset;

// The navigation mesh of a scene. The packer builds it from the scene's NavSource geometry with
// these settings and stores it as the scene's "navmesh" asset named `navMesh` (the scene's own name
// when empty). While the surface is enabled on an active object its mesh is loaded for queries and
// agents: the mesh it was given (SetData), else the asset of that name that came with its
// scene (SceneManager::LoadSceneAsset); a missing or unreadable one is logged.
class NavMeshSurface : public Component {
  public:
    std::string navMesh;
    NavBuildSettings settings;

    // Uses these checked tile bytes (the packer's output).
    bool SetData(std::string data);
    bool Loaded() const { return loaded_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Load();

    std::shared_ptr<const std::string> data_;
    bool loaded_ = false;
};

}  // namespace engine
