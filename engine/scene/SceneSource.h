#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
};

// Built-in scene files: "<name>.json" in one folder.
class FolderSceneSource : public SceneSource {
  public:
    explicit FolderSceneSource(std::string folder) : folder_(std::move(folder)) {}
    std::vector<std::string> SceneNames() const override;
    bool HasScene(std::string_view name) const override;
    std::optional<nlohmann::json> SceneDocument(std::string_view name) const override;

  private:
    std::optional<std::string> PathOf(std::string_view name) const;
    std::string folder_;
};

}  // namespace engine
