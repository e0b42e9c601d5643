#pragma once
#include <cstddef>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/world/AsyncOp.h"

namespace engine {

// The sweep "unload every asset that nothing references", as an operation that completes on a
// later frame.
class AssetSweep : public AsyncOp {
  public:
    size_t Unloaded() const { return unloaded_; }

  private:
    friend class AssetRegistry;
    size_t unloaded_ = 0;
};

// Every live asset: those loaded from bundles and built-in resources, and those made at run time
// and filed here. The registry holds one strong reference to each; any other std::shared_ptr is a
// reference that keeps the asset from the sweep. Destroying an asset makes its handles read none
// and drops the registry's reference; whoever still holds a shared_ptr keeps valid memory.
class AssetRegistry {
  public:
    // Files an asset; owner is the instance id of the open bundle it came from (0: none).
    static void Add(const std::shared_ptr<Asset>& asset, InstanceId owner = 0);
    // Destroys the asset now.
    static void DestroyAsset(Asset& asset);
    // The bundle was unloaded: destroy its assets, or keep them as assets of no bundle.
    static void ReleaseOwner(InstanceId owner, bool destroyAssets);
    // Destroys every asset nobody else references (repeating until none is left, since freeing an
    // atlas leaves its sprites unreferenced); returns how many.
    static size_t UnloadUnusedNow();
    static std::shared_ptr<AssetSweep> UnloadUnusedAssets();
    static size_t Count();
    static bool Contains(const Asset& asset);
    // Destroys every asset (tests, shutdown).
    static void Reset();
};

}  // namespace engine
