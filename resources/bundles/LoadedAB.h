#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Object.h"
#include "resources/bundles/BundleTypes.h"

namespace engine {
class AssetBundle;
class AssetLoadRequest;
}  // namespace engine

class AssetLoadRequest;

// One open bundle: the engine's handle, the assets already taken out of it (by lower-case name,
// first one kept) and its holders. When the last holder lets go the record asks the bundle module
// to drop it, at once or after a delay; when the module drops it, it gives back the holds it had on
// its own dependencies.
class LoadedAB {
  public:
    LoadedAB(engine::AssetBundle* bundle, const std::string& firstHolder, ABReleaseType type);
    ~LoadedAB();
    LoadedAB(const LoadedAB&) = delete;
    LoadedAB& operator=(const LoadedAB&) = delete;

    void AddDependenciesBy(const std::string& holder);
    // (The name is spelt so where scripts and callers know it.)
    void RemoveDependecciesBy(const std::string& holder);
    void RemoveRootReference();

    // The asset by name (any letter case), from the cache or taken out synchronously; none when
    // the bundle holds no such asset.
    std::shared_ptr<engine::Asset> GetAsset(std::string_view name,
                                            std::optional<engine::AssetKind> kind = std::nullopt);
    // A cached asset is delivered at once (and none is returned); otherwise a running request. A
    // sprite request loads every sprite of the bundle, so the rest of an atlas is then cached.
    std::unique_ptr<AssetLoadRequest> RequestAsset(std::string_view name, AssetReadyCallback callback,
                                                   std::optional<engine::AssetKind> kind = std::nullopt);
    void CacheAsset(const std::string& lowerName, std::shared_ptr<engine::Asset> asset);
    void CacheAllAssets();
    void UnloadBundle(bool resetting);
    bool IsUnused() const { return m_kDependenciesBy.empty(); }

    const std::string& ABName() const { return m_sABName; }
    ABReleaseType ReleaseType() const { return m_eReleaseType; }
    void SetReleaseType(ABReleaseType type) { m_eReleaseType = type; }
    bool UnloadAll() const { return m_bUnloadAll; }
    void SetUnloadAll(bool unloadAll) { m_bUnloadAll = unloadAll; }
    double RemoveTime() const { return m_fRemoveTime; }
    void SetRemoveTime(double time) { m_fRemoveTime = time; }
    int32_t RootRefCount() const { return m_iRootRefCount; }
    const std::vector<std::string>& DependenciesBy() const { return m_kDependenciesBy; }
    engine::AssetBundle* Bundle() const;
    size_t CachedAssetCount() const { return m_kAssetDict.size(); }

  private:
    std::string m_sABName;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> m_kAssetDict;
    std::vector<std::string> m_kDependenciesBy;
    int32_t m_iRootRefCount = 0;
    ABReleaseType m_eReleaseType;
    engine::Handle<engine::AssetBundle> m_kAssetBundle;
    double m_fRemoveTime = 0;
    bool m_bUnloadAll = true;
};

// An asynchronous asset load from one open bundle; later callers of the same bundle and asset join
// it. The bundle module polls IsDone once a frame and then calls Finish.
class AssetLoadRequest {
  public:
    using Completion = std::function<void(const std::vector<std::shared_ptr<engine::Asset>>&,
                                          std::vector<AssetReadyCallback>&)>;

    // One asset (assetName set) or all assets of a kind (none).
    AssetLoadRequest(std::optional<std::string> assetName, engine::AssetBundle& bundle,
                     std::optional<engine::AssetKind> kind, AssetReadyCallback callback, Completion onFinish);
    void AddCallback(AssetReadyCallback callback);
    bool IsDone() const;
    void Finish();
    size_t CallbackCount() const { return m_kCallback.size(); }
    // Engine loads of requests that have completed, counted for the run: a poll that sees the
    // same count as before has nothing new to finish.
    static uint64_t Completions() { return s_iCompletions; }

  private:
    static inline uint64_t s_iCompletions = 0;

    std::shared_ptr<engine::AssetLoadRequest> m_kRequest;
    std::optional<std::string> m_sAssetName;
    std::vector<AssetReadyCallback> m_kCallback;
    Completion m_kOnFinish;
    engine::Handle<engine::AssetBundle> m_kAssetBundle;
};
