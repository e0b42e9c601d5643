/*
 * Serves scenes out of an asset bundle reached through a handle that is resolved again on each
 * call. A bundle that is gone gives an empty list, no document or no asset, so callers need no
 * separate check.
 */
#include "engine/scene/BundleSceneSource.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::vector<std::string> BundleSceneSource::SceneNames() const {
    AssetBundle* bundle = bundle_.Get();
    return bundle ? bundle->SceneNames() : std::vector<std::string>{};
}

bool BundleSceneSource::HasScene(std::string_view name) const {
    auto names = SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<nlohmann::json> BundleSceneSource::SceneDocument(std::string_view name) const {
    AssetBundle* bundle = bundle_.Get();
    if (!bundle) return std::nullopt;
    // A null from the load and an asset that is not a JsonAsset both end as null after the cast,
    // so one check covers both.
    auto asset = std::dynamic_pointer_cast<JsonAsset>(bundle->LoadAsset(name, AssetKind::Scene));
    if (!asset) {
        Log::Error("[Scenes] scene " + std::string(name) + " cannot be read from bundle " +
                   bundle->GetName());
        return std::nullopt;
    }
    return asset->Document();
}

}  // namespace engine

namespace engine {

std::shared_ptr<Asset> BundleSceneSource::SceneAsset(std::string_view name, AssetKind kind) const {
    AssetBundle* bundle = bundle_.Get();
    return bundle ? bundle->LoadAsset(name, kind) : nullptr;
}

}  // namespace engine
