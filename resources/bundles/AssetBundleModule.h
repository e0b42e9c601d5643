#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "resources/pools/PoolRootType.h"

#include "engine/assets/Asset.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "resources/bundles/BundleTypes.h"

namespace GameBase {
class GameObjectPool;
}
namespace engine {
class BundleManifest;
class SceneObject;
class TextAsset;
}  // namespace engine

class AssetLoadRequest;
class BundleDownloader;
class LoadedAB;
class LoadedBundleInfo;

// The one component through which the client opens asset bundles and takes assets out of them.
// It holds the manifest, maps requested names to the variant files in use, opens each bundle once
// with its dependencies first, keeps it open while anything holds it, serves asset loads, downloads
// missing bundles, and polls its opens, asset loads and downloads once a frame (Update phase).
//
// Every wait ends: a bundle that cannot be opened (missing or damaged file, a dependency that
// failed, a refused name) delivers none to its callbacks with the reason logged, and an asset
// callback then receives none. Main thread only.
class AssetBundleModule : public engine::Component {
  public:
    // The holder that stands for the running game; no bundle or holder name can be this text.
    static constexpr const char* RootReference = "<root>";
    static constexpr float DelayRemoveTime = 15.0f;
    static constexpr const char* ObjectName = "AssetBundleModule";

    AssetBundleModule();
    ~AssetBundleModule() override;

    // The module, or none before Initialize (or after its object was destroyed).
    static AssetBundleModule* GetInst();
    // Makes the module when needed, resets it and takes the manifest (downloading it when the
    // resource update has none).
    static AssetBundleModule* Initialize();
    void AssetBundleModuleReset();
    void AssetBundleModuleFinish() { IsResetting = false; }
    bool IsResetting = false;

    engine::BundleManifest* AssetBundleManifestObject() const { return m_kManifest.get(); }
    void SetAssetBundleManifestObject(std::shared_ptr<engine::BundleManifest> manifest);

    // --- General loads ---------------------------------------------------------------------------
    // Opens the bundle (a remapped file name) and its dependencies, or adds the holder to the open
    // one; the callback gets the record (none when the bundle could not be opened).
    void LoadAssetBundle(const std::string& name, const std::string& holder, ABReleaseType type,
                         BundleLoadedCallback callback);
    void LoadDependencies(const std::string& name);
    // Opens the bundle, then loads one asset from it asynchronously. An empty holder stands for
    // RootReference. An empty asset name delivers none once the bundle is open (scene bundles).
    void LoadBundleAsset(const std::string& bundleName, const std::string& assetName, ABReleaseType type,
                         AssetReadyCallback callback, const std::string& holder,
                         std::optional<engine::AssetKind> kind, bool unloadMode);
    // The asset of a bundle that is open with all its dependencies; none (logged) otherwise. An
    // empty holder adds no holder.
    std::shared_ptr<engine::Asset> LoadAssetBundleSync(const std::string& bundleName,
                                                       const std::string& assetName,
                                                       const std::string& holder);
    // The record when the bundle and all its dependencies are open; the holder (when not empty) is
    // added first, and only when the bundle is open.
    LoadedAB* GetLoadedAssetBundle(const std::string& name, const std::string& holder);
    bool IsLoadingAB() const { return !m_kLoadingDict.empty() || !m_kAssetRequestDict.empty(); }
    // While loading: keeps the callback (replacing one kept before) for when nothing loads any
    // more, and returns true. Otherwise false, keeping nothing.
    bool CheckAndListenLoadFinish(std::function<void()> callback);

    // --- Names and variants ----------------------------------------------------------------------
    // name + extension, built once per (name, extension).
    static const std::string& GetABFileName(const std::string& folder, const std::string& name,
                                            const std::string& extension);
    // The file name of the variant to load: cached once the manifest lists variants of it.
    std::string RemapVariantName(const std::string& name);
    const std::string& ConfigVariantName() const { return m_kVariantNames[0]; }
    void SetConfigVariantName(const std::string& value) { m_kVariantNames[0] = value; }
    const std::string& LanguageVariantName() const { return m_kVariantNames[1]; }
    void SetLanguageVariantName(const std::string& value) { m_kVariantNames[1] = value; }
    const std::string& ReviewUIVariantName() const { return m_kVariantNames[2]; }
    void SetReviewUIVariantName(const std::string& value);
    const std::string& ReviewArtVariantName() const { return m_kVariantNames[3]; }
    void SetReviewArtVariantName(const std::string& value);
    void GetLanguageGameSetting();

    // --- Typed loads -----------------------------------------------------------------------------
    // Templates are looked up in the template table by lower-case name; the callback gets the
    // template asset, or none (also for an unknown name, with the reason logged).
    void LoadPrefabAsync(const std::string& name, AssetReadyCallback callback, const std::string& holder);
    std::shared_ptr<engine::Asset> LoadPrefabSync(const std::string& name, const std::string& holder);
    // The pool of the template under the root its type names, made by the pool registry (the
    // template argument is not passed on: the registry loads the template by name).
    static std::shared_ptr<GameBase::GameObjectPool> PreloadPrefabSync(
        const std::string& name, PoolRootType rootType, engine::Object* unusedTemplate = nullptr);
    void LoadSceneAsync(const std::string& scene, std::function<void()> callback);
    void LoadSprite(int32_t type, int32_t id, AssetReadyCallback callback, bool unloadMode);
    void LoadBGM(const std::string& clip, AssetReadyCallback callback);
    std::shared_ptr<engine::Asset> LoadSE(const std::string& effect);
    std::optional<std::string> LoadLua(const std::string& path);
    std::optional<std::string> LoadConfig(const std::string& path, const std::string& extension);
    std::optional<std::string> LoadConfigBytes(const std::string& path, const std::string& extension);
    std::optional<std::string> LoadConfigString(const std::string& path, const std::string& extension);
    // The bundle file and asset name of a script or configuration file (before remapping).
    struct TextFileName {
        std::string bundle;
        std::string asset;
    };
    static TextFileName TextAssetName(const std::string& path, const std::string& extension,
                                      const std::string& variantSuffix);
    // The text asset of a script or configuration file from its open bundle; none when the bundle
    // is not open or holds no such file. The bytes and the text of it (LoadTextString passes no
    // variant suffix).
    std::shared_ptr<engine::TextAsset> LoadTextAsset(const std::string& path, const std::string& extension,
                                                     const std::string& variantSuffix);
    std::optional<std::string> LoadTextBytes(const std::string& path, const std::string& extension,
                                             const std::string& variantSuffix);
    std::optional<std::string> LoadTextString(const std::string& path, const std::string& extension);
    // Every copy a preloaded pool makes gets its cut-scene resources loaded at once.
    static void OnPoolObjectCreated(engine::SceneObject* copy);
    // Lower-case template name to bundle file; replaced whole by the start-up preload.
    void SetPrefabDict(std::unordered_map<std::string, std::string> dict) { m_kPrefabDict = std::move(dict); }
    const std::unordered_map<std::string, std::string>& PrefabDict() const { return m_kPrefabDict; }
    // From the start-up's initialisation until its preload has read the prefab dictionary, prefab
    // loads wait for the dictionary instead of being refused for coming early; Run answers them
    // (the preload does, and the start-up when it ends without one).
    void DeferPrefabLoadsUntilPreload() { m_bPrefabDictPending = true; }
    void RunDeferredPrefabLoads();

    // --- Releasing -------------------------------------------------------------------------------
    // Gives back one hold of a template (isTemplateName), or of a scene, clip or bundle short name.
    // An empty holder stands for RootReference. A failed look-up gives nothing back and adds no
    // holder.
    void ReleaseResource(const std::string& name, const std::string& holder, bool isTemplateName);
    void ReleaseDependenceOnChangeScene();
    void DelayRemoveAssetBundle(LoadedAB& record);
    bool CheckInDelayRemoveList(const LoadedAB& record) const;
    void CheckDelayRemoveAB();
    void RemoveAssetBundle(const std::string& name);
    static ABReleaseMode ReleaseMode() { return s_eReleaseMode; }
    static void SetReleaseMode(ABReleaseMode mode) { s_eReleaseMode = mode; }

    // --- Start-up preload ------------------------------------------------------------------------
    // A routine for the caller's component: opens the script, shader, configuration and sound
    // effect bundles (never released), reads the template table, sets the language variant, and
    // then calls the completion. A bundle that cannot be opened ends the preload without the
    // completion, with the reason logged (onFailed, when given, is told).
    engine::Routine PreloadOnStart(std::function<void()> completion,
                                   std::function<void()> onFailed = nullptr);

    // --- Downloads -------------------------------------------------------------------------------
    static void SetSourceAssetBundleURL(const std::string& address);
    static const std::string& BaseDownloadingURL() { return s_sBaseDownloadingURL; }
    void DownLoadAssetBundle(const std::string& name, BundleLoadedCallback callback);
    // True when the module holds NO download of the name.
    bool IsInDownLoadList(const std::string& name) const;
    static float GetDownLoadFileInfo(const std::string& name);
    void RetryDownloads();
    bool DownloadFailed() const { return m_bDownloadFailed; }

    // --- Inspection (tests, benchmarks, tools) ---------------------------------------------------
    size_t LoadingCount() const { return m_kLoadingDict.size(); }
    size_t LoadedCount() const { return m_kLoadedDict.size(); }
    size_t AssetRequestCount() const { return m_kAssetRequestDict.size(); }
    size_t DelayRemoveCount() const { return m_kDelayRemoveList.size(); }
    size_t DownloadingCount() const { return m_kDownloadingDict.size(); }
    LoadedAB* FindLoaded(const std::string& name) const;
    BundleDownloader* FindDownload(const std::string& name) const;

    // The per-frame steps: downloads, bundle opens, asset requests.
    void OnUpdate() override;
    void UpdateDownloads();
    void UpdateAssetBundleLoad();
    void UpdateAssetRequests();

    // Script files are read from the "_64" script bundles in a 64-bit process.
    static void SetUse64BitScripts(bool on) { s_bUse64BitScripts = on; }

  private:
    struct PreloadState;
    void OpenForPreload(const std::string& file, std::shared_ptr<PreloadState> state,
                        std::function<void()> done);
    engine::Routine PreloadLua(std::function<void()> callback, std::shared_ptr<PreloadState> state);
    engine::Routine PreloadConfig(std::function<void()> callback, std::shared_ptr<PreloadState> state);
    void PreloadShader(std::function<void()> callback, std::shared_ptr<PreloadState> state);
    void PreloadSE(std::function<void()> callback, std::shared_ptr<PreloadState> state);
    void LoadPrefabDict();
    void NotifyLoadFinish();
    void OnManifestLoaded(LoadedAB* record);
    // Ends an open that cannot succeed: every waiting callback gets none.
    void FailLoading(const std::string& name, const std::string& reason);
    bool WaitsOnItself(const std::string& name) const;
    void LogScriptStack();

    std::vector<std::string> m_kVariantNames = std::vector<std::string>(4);
    std::function<void()> m_kLoadFinishListener;
    std::shared_ptr<engine::BundleManifest> m_kManifest;
    std::vector<std::string> m_kFinishedDownloadNames;
    std::unordered_map<std::string, std::string> m_kPrefabDict;
    bool m_bPrefabDictPending = false;
    std::vector<std::function<void()>> m_kDeferredPrefabLoads;
    std::unordered_map<std::string, std::string> m_kVariantRemapCache;
    const std::vector<std::string>* m_kBundlesWithVariant = nullptr;
    bool m_bDownloadFailed = false;
    bool m_bDependenciesReady = false;
    std::string m_sRemapBaseName;
    int32_t m_iRemapBestRank = 2147483647;
    int32_t m_iRemapBestIndex = -1;
    int32_t m_iRemapDotIndex = 0;
    int32_t m_iRemapVariantIndex = -1;

    // One module at a time; the tables live with it (its object survives scene changes).
    std::map<std::string, std::unique_ptr<BundleDownloader>> m_kDownloadingDict;
    std::map<std::string, std::unique_ptr<LoadedBundleInfo>> m_kLoadingDict;
    // The library's own request, not the engine's of the same name (a file may use namespace engine).
    std::map<std::string, std::unique_ptr<::AssetLoadRequest>> m_kAssetRequestDict;
    std::vector<std::string> m_kFinishedLoadNames;
    std::vector<std::unique_ptr<::AssetLoadRequest>> m_kDoneRequests;
    uint64_t m_iSeenCompletions = 0;  // reused: no allocation per frame
    std::unordered_map<std::string, std::unique_ptr<LoadedAB>> m_kLoadedDict;
    std::vector<LoadedAB*> m_kDelayRemoveList;

    static inline bool s_bUse64BitScripts = false;
    static inline ABReleaseMode s_eReleaseMode = ABReleaseMode::DELAY_UNLESS_GC;
    static inline std::string s_sBaseDownloadingURL;
    static inline engine::Handle<AssetBundleModule> m_kInstance;
};
