#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// What a loader of one asset kind reads: the record of the bundle's index and its payload.
struct AssetSource {
    const std::string& name;
    const nlohmann::json& meta;           // the whole index record
    std::optional<std::string>& payload;  // the record's entry, when it has one (a loader may take it)
    // Another record of the same bundle, loaded (or none).
    std::function<std::shared_ptr<Asset>(size_t index)> loadRecord;
    // The bundle's name, for what a loader logs of an asset it builds (empty outside a bundle).
    std::string_view bundle = {};
};

// How bundles read one kind of asset. Kinds register their loaders the way component types
// register their factories; the bundle format's own kinds register themselves on first use.
struct AssetLoader {
    // Checks a record when its bundle opens. `refersTo` tells whether an index value names another
    // record of a given kind (so references cannot loop). Without a check a record needs an entry.
    using RefersTo = std::function<bool(const nlohmann::json& value, AssetKind kind)>;
    std::function<bool(const nlohmann::json& meta, bool hasEntry, const RefersTo& refersTo)> check;
    // Builds the asset, or gives none with the reason.
    std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& why)> build;
};

class AssetKinds {
  public:
    // Registering a kind again replaces its loader.
    static void Register(AssetKind kind, AssetLoader loader);
    static const AssetLoader* Find(AssetKind kind);
    // Registers the format's own kinds (and the classes they provide to reference fields) when
    // that has not happened yet.
    static void EnsureBuiltIns();
};

// The bundle format's own kinds, each registered beside its class.
void RegisterTextAndDocumentKinds();  // text, template, scene, config
void RegisterManifestKind();
void RegisterTextureKind();
void RegisterSpriteKinds();  // sprite, atlas
void RegisterAudioClipKind();
void RegisterMaterialKind();
void RegisterNavMeshKind();

}  // namespace engine
