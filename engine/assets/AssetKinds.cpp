/*
 * Keeps one loader per asset kind in a map that fills itself with the built-in kinds on first use,
 * whichever entry point comes first.
 */
#include "engine/assets/AssetKinds.h"

#include <map>

namespace engine {
namespace {
std::map<AssetKind, AssetLoader>& Loaders() {
    static std::map<AssetKind, AssetLoader> loaders;
    return loaders;
}

bool builtInsDone = false;

// The format's own kinds go in first, so a kind registered later replaces them.
void RegisterBuiltIns() {
    if (builtInsDone) return;
    // Set before the calls, so a Register made from inside them returns at once instead of
    // recursing.
    builtInsDone = true;
    RegisterTextAndDocumentKinds();
    RegisterManifestKind();
    RegisterTextureKind();
    RegisterSpriteKinds();
    RegisterAudioClipKind();
    RegisterMaterialKind();
    RegisterNavMeshKind();
}
}  // namespace

void AssetKinds::Register(AssetKind kind, AssetLoader loader) {
    RegisterBuiltIns();
    Loaders()[kind] = std::move(loader);
}

void AssetKinds::EnsureBuiltIns() {
    RegisterBuiltIns();
}

const AssetLoader* AssetKinds::Find(AssetKind kind) {
    RegisterBuiltIns();
    auto it = Loaders().find(kind);
    // Points into the map: registering the kind again changes the loader behind it.
    return it == Loaders().end() ? nullptr : &it->second;
}

}  // namespace engine
