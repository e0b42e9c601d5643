#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// Where scene documents come from, by scene name: built-in scene files, or an open bundle of
// scenes (which registers itself while it is open). Documents are described in
// docs/template-format.md.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual std::vector<std::string> SceneNames() const = 0;
    virtual bool HasScene(std::string_view name) const = 0;
    // The scene's document; none, logged, when it cannot be read or is not JSON.
    virtual std::optional<nlohmann::json> SceneDocument(std::string_view name) const = 0;
    // An asset that travels with this source's scenes (a scene's baked navigation mesh), by name
    // and kind; none when the source has none of that name (not logged: callers decide).
    virtual std::shared_ptr<Asset> SceneAsset(std::string_view name, AssetKind kind) const;
};

// Built-in scene files: "<name>.json" in one folder.
class FolderSceneSource : public SceneSource {
  public:
    explicit FolderSceneSource(std::string folder) : folder_(std::move(folder)) {}
    std::vector<std::string> SceneNames() const override;
    bool HasScene(std::string_view name) const override;
    std::optional<nlohmann::json> SceneDocument(std::string_view name) const override;
    // The file "<name>.<kind name>" beside the scene files ("Town.navmesh"), read by the kind's
    // loader; one that does not read is logged.
    std::shared_ptr<Asset> SceneAsset(std::string_view name, AssetKind kind) const override;

  private:
    std::optional<std::string> PathOf(std::string_view name, std::string_view extension = ".json") const;
    std::string folder_;
};

}  // namespace engine
