#pragma once
#include "engine/assets/AssetBundle.h"
#include "engine/scene/SceneSource.h"

namespace engine {

// The scenes of an open bundle of scenes. It holds the bundle weakly: once the bundle is unloaded
// the source offers no scenes.
class BundleSceneSource : public SceneSource {
  public:
    explicit BundleSceneSource(AssetBundle& bundle) : bundle_(&bundle) {}
    std::vector<std::string> SceneNames() const override;
    bool HasScene(std::string_view name) const override;
    std::optional<nlohmann::json> SceneDocument(std::string_view name) const override;
    std::shared_ptr<Asset> SceneAsset(std::string_view name, AssetKind kind) const override;

  private:
    Handle<AssetBundle> bundle_;
};

}  // namespace engine
