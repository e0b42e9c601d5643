/*
 * Opens asset bundles and hands out their assets, through one module instance updated every frame.
 * A load enters m_kLoadingDict after its dependencies; OnUpdate moves it to m_kLoadedDict once it
 * is read and they are loaded, then runs its callbacks, which may start asset requests.
 * Synchronous loads only look in m_kLoadedDict, so they depend on the start-up preload. Records
 * keep track of their holders, and the delay list drops those still unused when their time comes.
 * Initialize has to run before PreloadOnStart, which fills the dictionary that prefab loads need.
 */
#include "resources/bundles/AssetBundleModule.h"

#include "resources/pools/PoolModule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/json/Client.h"
#include "config/json/WebConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/text/StringUtil.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "resources/bundles/BundleDownloader.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/bundles/LoadedBundleInfo.h"
#include "shell/BundlePlatformPaths.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ILuaManager.h"

namespace {

// Initialize also uses this folder name as the name of the manifest bundle, and
// SetSourceAssetBundleURL as the last segment of the download address. A platform without a name
// counts as Android.
std::string PlatformFolder() {
    return BundlePlatformPaths::PlatformFolderName().value_or("Android");
}

// A name that may become a path below a root: relative, no "..", "." or empty segment, no drive,
// no backslash, no NUL.
bool IsSafeBundleName(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos &&
           engine::files::JoinInsideStrict("/r", name).has_value();
}

// A callback that throws is logged and the others still run; without the catch, the remaining
// requesters of the bundle would never be answered. The record is null when the bundle failed.
void CallEach(std::vector<BundleLoadedCallback>& callbacks, LoadedAB* record, const std::string& name) {
    for (auto& cb : callbacks) {
        if (!cb) continue;
        try {
            cb(record);
        } catch (const std::exception& e) {
            engine::Log::Error("[UpdateAssetBundleLoad] asset:" + name + ",error:" + e.what());
            engine::Log::Error(std::string("[UpdateAssetBundleLoad] in a callback of the bundle ") + name);
        }
    }
}

}  // namespace

AssetBundleModule::AssetBundleModule() = default;

AssetBundleModule::~AssetBundleModule() {
    // Another module may be the registered instance by now, and its pointer has to stay.
    if (m_kInstance.Get() == this) m_kInstance.Reset(nullptr);
}

AssetBundleModule* AssetBundleModule::GetInst() {
    return m_kInstance.Get();
}

// Makes the module on first use and resets it on every call, so a second call drops all open
// bundles. When the manifest has to be downloaded, this returns before it has arrived; until then
// LoadDependencies requests nothing and RemapVariantName only lowercases.
AssetBundleModule* AssetBundleModule::Initialize() {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::SceneObject* object = runtime.FindActive(ObjectName);
    if (!object) {
        object = engine::SceneObject::Create(ObjectName);
        m_kInstance.Reset(object->Add<AssetBundleModule>());
        runtime.KeepAcrossScenes(*object);
        engine::Log::Info("[AssetBundleModule.Initialize]Initialize instance");
    } else if (!m_kInstance) {
        m_kInstance.Reset(object->GetOrAdd<AssetBundleModule>());
    }
    AssetBundleModule* module = m_kInstance.Get();
    if (!module) return nullptr;
    // Has to come before the manifest and the variant names are set below, because the reset
    // clears the names and the variant list.
    module->AssetBundleModuleReset();

    BundleServices& services = BundleServices::Get();
    if (auto manifest = services.GetMainBundleManifest()) module->SetAssetBundleManifestObject(manifest);

    const std::string configType = WebConfig::Instance()->config_type;
    if (configType.empty()) engine::Log::Warning("[AssetBundleModule.Initialize]config type is empty");
    module->SetConfigVariantName(configType);
    // A review name that is not configured becomes an empty string, which RemapVariantName passes
    // over when it ranks.
    if (auto config = Client::ResourceClientInfo()) {
        module->SetReviewUIVariantName(config->ReviewUI.value_or(""));
        module->SetReviewArtVariantName(config->ReviewArtContent.value_or(""));
    }
    s_eReleaseMode =
        services.DeviceLevel() == 2 ? ABReleaseMode::DELAY_ALWAYS : ABReleaseMode::DELAY_UNLESS_GC;

    // The manifest sits in the bundle named after the platform folder and comes by the ordinary
    // download path, so not before a later OnUpdate.
    if (!module->AssetBundleManifestObject())
        module->DownLoadAssetBundle(PlatformFolder(),
                                    [module](LoadedAB* record) { module->OnManifestLoaded(record); });
    return module;
}

void AssetBundleModule::OnManifestLoaded(LoadedAB* record) {
    if (!record) {
        engine::Log::Error("[AssetBundleModule] the downloaded manifest bundle could not be opened");
        return;
    }
    auto manifest = std::dynamic_pointer_cast<engine::BundleManifest>(
        record->GetAsset(engine::BundleManifest::kAssetName));
    if (!manifest)
        engine::Log::Error("[AssetBundleModule] the manifest bundle holds no manifest: " + record->ABName());
    // Stored even when null, which leaves the module without dependencies and variants.
    SetAssetBundleManifestObject(std::move(manifest));
}

// m_kBundlesWithVariant points into the manifest's own list, so both are replaced together; a
// pointer into the old manifest would dangle once that is released.
void AssetBundleModule::SetAssetBundleManifestObject(std::shared_ptr<engine::BundleManifest> manifest) {
    m_kManifest = std::move(manifest);
    m_kBundlesWithVariant = m_kManifest ? &m_kManifest->BundlesWithVariant() : nullptr;
}

// Routines stop first, so that no preload resumes on tables that are being emptied, and
// downloaders are reset before they are destroyed.
void AssetBundleModule::AssetBundleModuleReset() {
    IsResetting = true;
    StopAllRoutines();
    for (auto& [name, downloader] : m_kDownloadingDict)
        downloader->Reset();
    m_kDownloadingDict.clear();
    m_kLoadingDict.clear();
    // Taken out first: unloading a record never reaches back into the table being emptied.
    auto loaded = std::move(m_kLoadedDict);
    m_kLoadedDict.clear();
    m_kDelayRemoveList.clear();
    for (auto& [name, record] : loaded)
        record->UnloadBundle(true);
    loaded.clear();
    m_kAssetRequestDict.clear();
    // The setters write by index and RemapVariantName uses the index as rank, so four slots have
    // to exist even when empty. Slot 2 is the review UI variant, slot 3 the review art variant.
    m_kVariantNames.assign(4, std::string());
    m_kBundlesWithVariant = nullptr;
    m_kVariantRemapCache.clear();
}

// --- General loads -----------------------------------------------------------------------------

void AssetBundleModule::LoadAssetBundle(const std::string& name, const std::string& holder,
                                        ABReleaseType type, BundleLoadedCallback callback) {
    // The bundle is already being opened, so the caller joins that load and its hold is recorded
    // when the record arrives. On failure the record is null, no hold is taken, and the callback
    // still runs.
    auto loading = m_kLoadingDict.find(name);
    if (loading != m_kLoadingDict.end()) {
        loading->second->AddCallback([holder, callback](LoadedAB* record) {
            if (record) record->AddDependenciesBy(holder);
            if (callback) callback(record);
        });
        return;
    }
    // Already open: the callback runs before this call returns, so a caller must have its own
    // state ready beforehand.
    if (LoadedAB* record = FindLoaded(name)) {
        if (type == ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE) record->SetReleaseType(type);
        record->AddDependenciesBy(holder);
        if (callback) callback(record);
        return;
    }
    // Dependencies are requested before this bundle is filed as loading. UpdateAssetBundleLoad
    // relies on that order: a dependency it finds in neither table has failed, not been forgotten.
    LoadDependencies(name);
    // A dependency that depends back on this bundle has already filed it.
    loading = m_kLoadingDict.find(name);
    if (loading != m_kLoadingDict.end()) {
        loading->second->AddCallback([holder, callback](LoadedAB* record) {
            if (record) record->AddDependenciesBy(holder);
            if (callback) callback(record);
        });
        return;
    }
    m_kLoadingDict.emplace(name, std::make_unique<LoadedBundleInfo>(name, holder, type, std::move(callback)));
}

// Requests the direct dependencies with this bundle's name as holder; the nested LoadAssetBundle
// calls reach the deeper levels. walking is the chain of names being expanded. If a needs b and b
// needs a, expanding b finds a in the chain and skips it, so b is filed first and then a.
// WaitsOnItself later ends such a pair.
void AssetBundleModule::LoadDependencies(const std::string& name) {
    if (!m_kManifest) return;
    // A manifest whose dependencies loop back would recurse without end: each name is requested
    // once per walk.
    static thread_local std::vector<std::string> walking;
    if (std::find(walking.begin(), walking.end(), name) != walking.end()) return;
    walking.push_back(name);
    for (const auto& dependency : m_kManifest->DirectDependencies(name)) {
        std::string remapped = RemapVariantName(dependency);
        if (remapped.empty()) {
            engine::Log::Error("[LoadDependencies] there is an empty dependence:" + name);
            continue;
        }
        if (std::find(walking.begin(), walking.end(), remapped) != walking.end()) continue;
        LoadAssetBundle(remapped, name, ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
    }
    walking.pop_back();
}

void AssetBundleModule::LoadBundleAsset(const std::string& bundleName, const std::string& assetName,
                                        ABReleaseType type, AssetReadyCallback callback,
                                        const std::string& holder, std::optional<engine::AssetKind> kind,
                                        bool unloadMode) {
    // Remapped before any look-up, so that different spellings of one bundle share one load and
    // one record.
    std::string remapped = RemapVariantName(bundleName);
    if (remapped.empty()) {
        engine::Log::Error("[LoadBundleAsset] no bundle name for the asset " + assetName);
        if (callback) callback(nullptr);
        return;
    }
    // A use without a holder goes to RootReference, the name ReleaseResource falls back to as
    // well.
    const std::string& heldBy = holder.empty() ? std::string(RootReference) : holder;
    LoadAssetBundle(remapped, heldBy, type,
                    [this, remapped, assetName, callback, kind, unloadMode](LoadedAB* record) {
                        if (!record) {
                            if (callback) callback(nullptr);
                            return;
                        }
                        // One caller passing false changes the whole record, and a later caller
                        // passing true does not change it back here.
                        if (!unloadMode) record->SetUnloadAll(false);
                        if (!callback) return;
                        // Without an asset name the caller only wants the bundle open, as
                        // LoadSceneAsync does; this null is not a failure.
                        if (assetName.empty()) {
                            callback(nullptr);
                            return;
                        }
                        // Callers that want the same asset of the same bundle share one running
                        // request, filed under a key such as "se.vbdl.click".
                        std::string key = remapped + "." + assetName;
                        auto running = m_kAssetRequestDict.find(key);
                        if (running != m_kAssetRequestDict.end()) {
                            running->second->AddCallback(callback);
                            return;
                        }
                        if (auto request = record->RequestAsset(assetName, callback, kind))
                            m_kAssetRequestDict.emplace(std::move(key), std::move(request));
                    });
}

// Opens nothing: it answers from m_kLoadedDict and gives null when the bundle or one of its
// dependencies is not loaded. While IsResetting is set, the error line is left out.
std::shared_ptr<engine::Asset> AssetBundleModule::LoadAssetBundleSync(const std::string& bundleName,
                                                                      const std::string& assetName,
                                                                      const std::string& holder) {
    std::string name = RemapVariantName(bundleName);
    if (LoadedAB* record = GetLoadedAssetBundle(name, holder)) return record->GetAsset(assetName);
    if (!IsResetting)
        engine::Log::Error("[LoadAssetBundleSync]must preload before use this method:" + name + "," +
                           assetName);
    LogScriptStack();
    return nullptr;
}

LoadedAB* AssetBundleModule::GetLoadedAssetBundle(const std::string& name, const std::string& holder) {
    LoadedAB* record = FindLoaded(name);
    if (!record) return nullptr;
    // All dependencies are checked, not only the direct ones, so one missing bundle several steps
    // away makes the look-up fail. Without a manifest only the bundle itself counts.
    if (m_kManifest) {
        for (const auto& dependency : m_kManifest->AllDependencies(name))
            if (!FindLoaded(RemapVariantName(dependency))) return nullptr;
    }
    // Only a successful look-up takes a hold: a failed one would leave a hold nobody gives back.
    if (!holder.empty()) record->AddDependenciesBy(holder);
    return record;
}

// False means that nothing is loading and the callback was not kept, so the caller goes on by
// itself. There is a single listener slot, and a second caller replaces the first.
bool AssetBundleModule::CheckAndListenLoadFinish(std::function<void()> callback) {
    if (!IsLoadingAB()) return false;
    m_kLoadFinishListener = std::move(callback);
    return true;
}

LoadedAB* AssetBundleModule::FindLoaded(const std::string& name) const {
    auto it = m_kLoadedDict.find(name);
    return it == m_kLoadedDict.end() ? nullptr : it->second.get();
}

BundleDownloader* AssetBundleModule::FindDownload(const std::string& name) const {
    auto it = m_kDownloadingDict.find(name);
    return it == m_kDownloadingDict.end() ? nullptr : it->second.get();
}

// --- Per-frame update ---------------------------------------------------------------------------

void AssetBundleModule::OnUpdate() {
    // The order lets work pass through in one frame: a completed download may file a load, the
    // load step may complete it, and its callbacks may start asset requests that the last step
    // looks at.
    UpdateDownloads();
    UpdateAssetBundleLoad();
    UpdateAssetRequests();
}

// Files bundles that are read and whose dependencies are loaded. If a needs b and a comes up
// first, a waits, b is filed in the same pass, and a follows on the next frame; if b comes first,
// both are filed in one pass.
void AssetBundleModule::UpdateAssetBundleLoad() {
    if (m_kLoadingDict.empty()) return;
    // Names are gathered first because the callbacks and FailLoading change m_kLoadingDict during
    // the walk. Each name is looked up again below and may be gone by then.
    m_kFinishedLoadNames.clear();
    for (const auto& [name, info] : m_kLoadingDict)
        if (info->IsDone()) m_kFinishedLoadNames.push_back(name);
    for (const std::string& name : m_kFinishedLoadNames) {
        auto entry = m_kLoadingDict.find(name);
        if (entry == m_kLoadingDict.end()) continue;
        LoadedBundleInfo& info = *entry->second;
        // Bundles that depend on this one are not told here; they find it in neither table and
        // fail in their own turn.
        if (!info.OpenedBundle()) {
            FailLoading(name, info.Error().empty() ? "the file could not be opened" : info.Error());
            continue;
        }
        m_bDependenciesReady = true;
        std::string failedDependency;
        for (const std::string& dependency : info.Dependencies()) {
            if (m_kLoadedDict.count(dependency)) continue;
            m_bDependenciesReady = false;
            // Every dependency was requested before this bundle: one that is neither open nor
            // being opened has failed, and this bundle can never be filed.
            if (!m_kLoadingDict.count(dependency)) failedDependency = dependency;
        }
        if (!failedDependency.empty()) {
            FailLoading(name, "its dependency " + failedDependency + " could not be opened");
            continue;
        }
        if (!m_bDependenciesReady) {
            // Bundles that wait on each other (a manifest whose dependencies loop) would wait for ever.
            if (WaitsOnItself(name)) FailLoading(name, "its dependencies lead back to it");
            continue;
        }
        // The bundle changes tables before its callbacks run, so a callback asking for it again
        // finds it loaded instead of joining a load that is over.
        std::unique_ptr<LoadedBundleInfo> taken = std::move(entry->second);
        m_kLoadingDict.erase(entry);
        std::vector<BundleLoadedCallback> callbacks;
        std::unique_ptr<LoadedAB> record = taken->Finish(callbacks);
        LoadedAB* filed = record.get();
        const std::string recordName = record->ABName();
        m_kLoadedDict[recordName] = std::move(record);
        CallEach(callbacks, filed, name);
    }
    NotifyLoadFinish();
}

// Tells whether a chain of dependencies not yet loaded leads back to name. With x needing y, y
// needing z and z needing y, the walk from x never meets x and gives false, while the walk from y
// gives true. So y is failed, and z and x fail after it because a dependency is in neither table.
bool AssetBundleModule::WaitsOnItself(const std::string& name) const {
    // Walks the read bundles that wait for dependencies still being opened.
    std::vector<const std::string*> stack{&name};
    std::vector<const std::string*> seen;
    while (!stack.empty()) {
        const std::string* at = stack.back();
        stack.pop_back();
        auto entry = m_kLoadingDict.find(*at);
        // A bundle still being read is not followed, as its outcome is open. UpdateAssetBundleLoad
        // asks again on later frames while name keeps waiting.
        if (entry == m_kLoadingDict.end() || !entry->second->IsDone()) continue;
        for (const std::string& dependency : entry->second->Dependencies()) {
            if (m_kLoadedDict.count(dependency)) continue;
            if (dependency == name) return true;
            // Without the seen names, a loop that does not contain name would keep this walk going
            // for ever.
            if (std::find_if(seen.begin(), seen.end(),
                             [&](const std::string* s) { return *s == dependency; }) != seen.end())
                continue;
            seen.push_back(&dependency);
            stack.push_back(&dependency);
        }
    }
    return false;
}

// The load leaves the table before its requesters are told, so a callback that asks again starts a
// new load instead of joining the failed one.
void AssetBundleModule::FailLoading(const std::string& name, const std::string& reason) {
    auto entry = m_kLoadingDict.find(name);
    if (entry == m_kLoadingDict.end()) return;
    std::unique_ptr<LoadedBundleInfo> taken = std::move(entry->second);
    m_kLoadingDict.erase(entry);
    engine::Log::Error("[UpdateAssetBundleLoad] cannot open the bundle " + name + ": " + reason);
    std::vector<BundleLoadedCallback> callbacks = taken->TakeCallbacks();
    CallEach(callbacks, nullptr, name);
}

void AssetBundleModule::UpdateAssetRequests() {
    if (m_kAssetRequestDict.empty()) return;
    // Nothing has completed since the last walk: the pending requests need no look.
    if (AssetLoadRequest::Completions() == m_iSeenCompletions) return;
    // Noted before the callbacks run, so a request that completes during them changes the counter
    // again and is found on the next frame.
    m_iSeenCompletions = AssetLoadRequest::Completions();
    for (auto it = m_kAssetRequestDict.begin(); it != m_kAssetRequestDict.end();) {
        if (it->second->IsDone()) {
            m_kDoneRequests.push_back(std::move(it->second));
            it = m_kAssetRequestDict.erase(it);
        } else {
            ++it;
        }
    }
    // Taken out of the table before any callback runs, so callbacks may start new requests.
    for (size_t i = 0; i < m_kDoneRequests.size(); ++i) {
        // An exception from one request is logged, and the other finished requests are still
        // delivered.
        try {
            m_kDoneRequests[i]->Finish();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("[UpdateAssetRequests] ") + e.what());
        }
    }
    m_kDoneRequests.clear();
    NotifyLoadFinish();
}

void AssetBundleModule::NotifyLoadFinish() {
    // Both the bundle walk and the request walk end here, since either may be the last to finish;
    // while IsLoadingAB holds, the listener keeps waiting.
    if (!m_kLoadFinishListener || IsLoadingAB()) return;
    auto listener = m_kLoadFinishListener;
    listener();
    m_kLoadFinishListener = nullptr;
}

void AssetBundleModule::LogScriptStack() {
    // Before a Lua manager exists this does nothing, so the load paths can call it during start-up
    // too.
    auto* lua = dynamic_cast<shell::ILuaManager*>(ClientFramework::LuaHelper::GetLuaManager());
    if (lua) lua->DoString("Debug.LogWarning(debug.traceback())");
}

// --- Names and variants -------------------------------------------------------------------------

const std::string& AssetBundleModule::GetABFileName(const std::string& /*folder*/, const std::string& name,
                                                    const std::string& extension) {
    // Keyed by name and extension: the same name asked with another extension is another file.
    static std::unordered_map<std::string, std::string> m_kABFileNames;
    // The NUL keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would share
    // an entry. Returned references stay valid, because nothing here erases an entry and an
    // unordered_map does not move its elements when it grows.
    std::string key;
    key.reserve(name.size() + 1 + extension.size());
    key.append(name).push_back('\0');
    key.append(extension);
    auto it = m_kABFileNames.find(key);
    if (it == m_kABFileNames.end()) it = m_kABFileNames.emplace(std::move(key), name + extension).first;
    return it->second;
}

// Picks the variant whose suffix has the lowest index in m_kVariantNames. For "Shader.vbdl" the
// base is "shader.vbdl", 11 characters long. The candidate "shader.vbdl.en" has its last dot at 11
// and the suffix "en", which gets rank 2 if slot 2 holds "en". A name without variants comes back
// lowercased and is not cached.
std::string AssetBundleModule::RemapVariantName(const std::string& name) {
    // A cached choice is returned without ranking again, so while it stays in the cache, a variant
    // name set later has no effect on it.
    auto cached = m_kVariantRemapCache.find(name);
    if (cached != m_kVariantRemapCache.end()) return cached->second;
    std::string lower = engine::ToLowerAscii(name);
    if (lower.ends_with(".vbdl")) {
        m_sRemapBaseName = lower;
    } else {
        // A variant suffix already in the name is cut off, so "shader.vbdl.en" is ranked anew from
        // "shader.vbdl" and may come back as another variant.
        size_t dot = lower.rfind('.');
        m_sRemapBaseName = dot == std::string::npos ? lower : lower.substr(0, dot);
    }
    m_iRemapBestRank = 2147483647;
    m_iRemapBestIndex = -1;
    m_iRemapDotIndex = 0;
    m_iRemapVariantIndex = -1;
    if (!m_kBundlesWithVariant) return lower;
    const auto& candidates = *m_kBundlesWithVariant;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string& candidate = candidates[i];
        size_t dot = candidate.rfind('.');
        m_iRemapDotIndex = dot == std::string::npos ? -1 : static_cast<int32_t>(dot);
        if (dot == std::string::npos || dot != m_sRemapBaseName.size() ||
            !candidate.starts_with(m_sRemapBaseName))
            continue;
        std::string_view suffix = std::string_view(candidate).substr(dot + 1);
        // One below the starting best rank: a variant that is not active still beats having none,
        // while an active one, with rank 0 to 3, beats it.
        int32_t rank = 2147483646;
        for (size_t k = 0; k < m_kVariantNames.size(); ++k) {
            if (!m_kVariantNames[k].empty() && m_kVariantNames[k] == suffix) {
                rank = static_cast<int32_t>(k);
                break;
            }
        }
        // Strictly lower, so among equals the first candidate in the manifest's list stays.
        if (rank < m_iRemapBestRank) {
            m_iRemapBestRank = rank;
            m_iRemapBestIndex = static_cast<int32_t>(i);
            m_iRemapVariantIndex = rank;
        }
    }
    if (m_iRemapBestIndex == -1) return lower;
    const std::string& chosen = candidates[static_cast<size_t>(m_iRemapBestIndex)];
    if (m_iRemapBestRank == 2147483646)
        engine::Log::Error(
            "[RemapVariantName]Ambigious asset bundle variant chosen because there was no matching active "
            "variant: " +
            chosen);
    m_kVariantRemapCache.emplace(name, chosen);
    return chosen;
}

void AssetBundleModule::SetReviewUIVariantName(const std::string& value) {
    // Lowercased because the comparison with the suffix is exact.
    m_kVariantNames[2] = engine::ToLowerAscii(value);
}

void AssetBundleModule::SetReviewArtVariantName(const std::string& value) {
    m_kVariantNames[3] = engine::ToLowerAscii(value);
}

void AssetBundleModule::GetLanguageGameSetting() {
    SetLanguageVariantName(LanguageMgr::Instance().Variant());
}

// --- Typed loads --------------------------------------------------------------------------------

namespace {

// An asset of another kind becomes null, so a typed load never hands out something its caller
// would misuse.
std::shared_ptr<engine::Asset> OfKind(std::shared_ptr<engine::Asset> asset, engine::AssetKind kind) {
    return asset && asset->Kind() == kind ? asset : nullptr;
}

}  // namespace

void AssetBundleModule::LoadPrefabAsync(const std::string& name, AssetReadyCallback callback,
                                        const std::string& holder) {
    // The dictionary is not read yet, so a missing entry would not prove that the prefab is
    // unknown. RunDeferredPrefabLoads clears the flag before it repeats these calls, which then
    // reach the look-up below.
    if (m_bPrefabDictPending) {
        m_kDeferredPrefabLoads.push_back([this, name, callback = std::move(callback), holder]() mutable {
            LoadPrefabAsync(name, std::move(callback), holder);
        });
        return;
    }
    std::string lower = engine::ToLowerAscii(name);
    auto entry = m_kPrefabDict.find(lower);
    if (entry == m_kPrefabDict.end()) {
        engine::Log::Error("[LoadPrefabAsync]no this prefab:" + lower);
        LogScriptStack();
        // The caller is told at once rather than left waiting.
        if (callback) callback(nullptr);
        return;
    }
    LoadBundleAsset(
        entry->second, lower, ABReleaseType::RELEASE_BY_HOLDERS,
        [callback](std::shared_ptr<engine::Asset> asset) {
            if (callback) callback(OfKind(std::move(asset), engine::AssetKind::Template));
        },
        holder, std::nullopt, true);
}

// This load is not deferred: before LoadPrefabDict has filled the dictionary, a name is simply
// unknown here. The bundle has to be open already.
std::shared_ptr<engine::Asset> AssetBundleModule::LoadPrefabSync(const std::string& name,
                                                                 const std::string& holder) {
    std::string lower = engine::ToLowerAscii(name);
    auto entry = m_kPrefabDict.find(lower);
    if (entry == m_kPrefabDict.end()) {
        engine::Log::Error("[LoadPrefabAsync]no this prefab:" + lower);
        return nullptr;
    }
    return OfKind(LoadAssetBundleSync(entry->second, lower, holder), engine::AssetKind::Template);
}

// Opens the scene's bundle without asking for an asset. The callback carries no result and also
// runs when the bundle could not be opened.
void AssetBundleModule::LoadSceneAsync(const std::string& scene, std::function<void()> callback) {
    const std::string& file = GetABFileName("", engine::ToLowerAscii(scene), ".vbdl");
    LoadBundleAsset(
        file, "", ABReleaseType::RELEASE_BY_HOLDERS,
        [callback](std::shared_ptr<engine::Asset>) {
            if (callback) callback();
        },
        "", std::nullopt, true);
}

// The use is held by the root with RELEASE_ROOT_ON_CHANGE_SCENE, so ReleaseDependenceOnChangeScene
// gives it back and the caller has nothing to release.
void AssetBundleModule::LoadSprite(int32_t type, int32_t id, AssetReadyCallback callback, bool unloadMode) {
    BundleServices& services = BundleServices::Get();
    auto row = services.GetUIConfig(type, id);
    if (!row) {
        engine::Log::Error("[LoadSprite] no UI asset configuration of type " +
                           services.UIConfigTypeName(type) + ", id " + std::to_string(id));
        if (callback) callback(nullptr);
        return;
    }
    const std::string file = GetABFileName("", engine::ToLowerAscii(row->ab_name), ".vbdl");
    const std::string asset = row->asset_name;
    // Only logged: the load below still runs, and with an empty asset name it answers null.
    if (row->ab_name.empty() || asset.empty()) {
        engine::Log::Error("NULL>>BundleName:" + file + ",AssetName:" + asset +
                           ",Type:" + services.UIConfigTypeName(type) + ",Id:" + std::to_string(id));
        LogScriptStack();
    }
    LoadBundleAsset(
        file, asset, ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE,
        [callback, file, asset](std::shared_ptr<engine::Asset> object) {
            if (!object) engine::Log::Error("[LoadSprite] sprite load error:" + file + "," + asset);
            if (callback) callback(OfKind(std::move(object), engine::AssetKind::Sprite));
        },
        "", engine::AssetKind::Sprite, unloadMode);
}

// The bundle goes by the lowercased clip name, the asset inside it by the name as given.
void AssetBundleModule::LoadBGM(const std::string& clip, AssetReadyCallback callback) {
    const std::string& file = GetABFileName("", engine::ToLowerAscii(clip), ".vbdl");
    LoadBundleAsset(
        file, clip, ABReleaseType::RELEASE_BY_HOLDERS,
        [callback](std::shared_ptr<engine::Asset> asset) {
            if (callback) callback(OfKind(std::move(asset), engine::AssetKind::AudioClip));
        },
        "", std::nullopt, true);
}

// The effects share the one bundle that PreloadSE opens; until then the answer is null. No holder
// is passed, so there is nothing to give back.
std::shared_ptr<engine::Asset> AssetBundleModule::LoadSE(const std::string& effect) {
    return OfKind(LoadAssetBundleSync(GetABFileName("", "se", ".vbdl"), effect, ""),
                  engine::AssetKind::AudioClip);
}

// Derives both names from the path: the folder gives the bundle, the last segment the asset.
// "Config/client/PrefabDict" with ".json" gives "Lua_Config_client.vbdl" and
// "PrefabDict.json.bytes". RemapVariantName later lowercases the bundle name, which makes it the
// "lua_config_client.vbdl" that PreloadConfig opens.
AssetBundleModule::TextFileName AssetBundleModule::TextAssetName(const std::string& path,
                                                                 const std::string& extension,
                                                                 const std::string& variantSuffix) {
    size_t p = path.rfind('/');
    // A slash at position 0 does not count as a folder; such a path stays whole and goes to the
    // plain "Lua" bundle.
    const bool hasFolder = p != std::string::npos && p > 0;
    std::string folder = hasFolder ? path.substr(0, p) : std::string();
    std::string file = hasFolder ? path.substr(p + 1) : path;
    std::string base = "Lua";
    if (hasFolder) {
        std::replace(folder.begin(), folder.end(), '/', '_');
        base = "Lua_" + folder;
    }
    if (!file.ends_with(extension)) file += extension;
    TextFileName out;
    out.asset = file + ".bytes";
    out.bundle = GetABFileName("", base, ".vbdl");
    if (!variantSuffix.empty()) {
        // The suffix goes in front of the extension: "Lua_ui.vbdl" with "_64" becomes
        // "Lua_ui_64.vbdl".
        size_t cut = out.bundle.rfind(".vbdl");
        out.bundle = out.bundle.substr(0, cut) + variantSuffix + ".vbdl";
    }
    return out;
}

namespace {

// A leading slash means that the path is used as it stands; "client/PrefabDict" becomes
// "Config/client/PrefabDict".
std::string ConfigPath(const std::string& path) {
    return path.starts_with("/") ? path : "Config/" + path;
}

}  // namespace

std::shared_ptr<GameBase::GameObjectPool> AssetBundleModule::PreloadPrefabSync(const std::string& name,
                                                                               PoolRootType rootType,
                                                                               engine::Object*) {
    return PoolModule::PreloadPrefabSync(name, rootType, &AssetBundleModule::OnPoolObjectCreated);
}

void AssetBundleModule::OnPoolObjectCreated(engine::SceneObject* copy) {
    PoolModule::OnPreparedCopy(copy);
}

// Takes no hold and opens nothing, so the bundle has to be open, normally through the start-up
// preload. Null covers a bundle that is not loaded as well as an asset that is not text.
std::shared_ptr<engine::TextAsset> AssetBundleModule::LoadTextAsset(const std::string& path,
                                                                    const std::string& extension,
                                                                    const std::string& variantSuffix) {
    TextFileName names = TextAssetName(path, extension, variantSuffix);
    return std::dynamic_pointer_cast<engine::TextAsset>(LoadAssetBundleSync(names.bundle, names.asset, ""));
}

std::optional<std::string> AssetBundleModule::LoadTextBytes(const std::string& path,
                                                            const std::string& extension,
                                                            const std::string& variantSuffix) {
    auto asset = LoadTextAsset(path, extension, variantSuffix);
    if (!asset) return std::nullopt;
    return asset->Bytes();
}

std::optional<std::string> AssetBundleModule::LoadTextString(const std::string& path,
                                                             const std::string& extension) {
    auto asset = LoadTextAsset(path, extension, "");
    if (!asset) return std::nullopt;
    return asset->Text();
}

std::optional<std::string> AssetBundleModule::LoadLua(const std::string& path) {
    return LoadTextBytes(path, ".lua", s_bUse64BitScripts ? "_64" : "");
}

std::optional<std::string> AssetBundleModule::LoadConfig(const std::string& path,
                                                         const std::string& extension) {
    return LoadTextBytes(ConfigPath(path), extension, "");
}

std::optional<std::string> AssetBundleModule::LoadConfigBytes(const std::string& path,
                                                              const std::string& extension) {
    return LoadConfig(path, extension);
}

std::optional<std::string> AssetBundleModule::LoadConfigString(const std::string& path,
                                                               const std::string& extension) {
    return LoadTextString(ConfigPath(path), extension);
}

// --- Releasing ----------------------------------------------------------------------------------

void AssetBundleModule::ReleaseResource(const std::string& name, const std::string& holder,
                                        bool isTemplateName) {
    std::string file;
    // A template name leads to its bundle through the same dictionary the load used; a bundle name
    // only gets the extension.
    if (isTemplateName) {
        std::string lower = engine::ToLowerAscii(name);
        auto entry = m_kPrefabDict.find(lower);
        if (entry == m_kPrefabDict.end()) {
            engine::Log::Error("[LoadPrefabAsync]no this prefab:" + lower);
            return;
        }
        file = entry->second;
    } else {
        file = GetABFileName("", name, ".vbdl");
    }
    // Remapped as the loads remap it, so a bundle with variants is found and given back.
    LoadedAB* record = GetLoadedAssetBundle(RemapVariantName(engine::ToLowerAscii(file)), "");
    if (!record) return;
    // The holder has to be the one the load was given, or the use stays recorded under the other
    // name.
    record->RemoveDependecciesBy(holder.empty() ? std::string(RootReference) : holder);
}

// Works on a copy of the names and looks each one up again, because giving up a root reference may
// remove bundles from the table. Sorting makes the order independent of the table's.
void AssetBundleModule::ReleaseDependenceOnChangeScene() {
    std::vector<std::string> names;
    names.reserve(m_kLoadedDict.size());
    for (const auto& [name, record] : m_kLoadedDict)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        LoadedAB* record = FindLoaded(name);
        if (record && record->ReleaseType() == ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE)
            record->RemoveRootReference();
    }
}

// The list holds plain pointers to records that m_kLoadedDict owns. A record is listed once, and
// RemoveAssetBundle takes it off before destroying it.
void AssetBundleModule::DelayRemoveAssetBundle(LoadedAB& record) {
    if (!CheckInDelayRemoveList(record)) m_kDelayRemoveList.push_back(&record);
}

bool AssetBundleModule::CheckInDelayRemoveList(const LoadedAB& record) const {
    return std::find(m_kDelayRemoveList.begin(), m_kDelayRemoveList.end(), &record) !=
           m_kDelayRemoveList.end();
}

// Removes the listed bundles whose time has come. One that has found a new holder meanwhile only
// leaves the list and stays loaded.
void AssetBundleModule::CheckDelayRemoveAB() {
    const double now = engine::Clock::RealSinceStartup();
    for (size_t i = m_kDelayRemoveList.size(); i-- > 0;) {
        // With 5 entries, removing entry 4 may set off further removals that leave 2; the loop
        // then arrives with i = 3, outside the list, and continues at 1.
        if (i >= m_kDelayRemoveList.size()) {
            // A removal below shortened the list.
            if (m_kDelayRemoveList.empty()) break;
            i = m_kDelayRemoveList.size() - 1;
        }
        LoadedAB* record = m_kDelayRemoveList[i];
        if (record->RemoveTime() > now) continue;
        m_kDelayRemoveList.erase(m_kDelayRemoveList.begin() + static_cast<std::ptrdiff_t>(i));
        if (record->IsUnused()) RemoveAssetBundle(std::string(record->ABName()));
    }
}

void AssetBundleModule::RemoveAssetBundle(const std::string& name) {
    const std::string key = name;  // the name may be the record's own, which goes below
    auto it = m_kLoadedDict.find(key);
    if (it == m_kLoadedDict.end()) {
        engine::Log::Error("[RemoveAssetBundleBundle]no this loaded bundle:" + key);
        return;
    }
    // The record leaves both the table and the delay list before it is unloaded, so whatever the
    // unloading sets off finds neither its name nor a pointer to it.
    std::unique_ptr<LoadedAB> record = std::move(it->second);
    m_kLoadedDict.erase(it);
    auto listed = std::find(m_kDelayRemoveList.begin(), m_kDelayRemoveList.end(), record.get());
    if (listed != m_kDelayRemoveList.end()) m_kDelayRemoveList.erase(listed);
    record->UnloadBundle(false);
}

// --- Start-up preload ---------------------------------------------------------------------------

struct AssetBundleModule::PreloadState {
    // Each branch of the preload sets its own flag, and PreloadOnStart waits on all four. The
    // state is shared by pointer, so a callback that comes late still has it.
    bool preloadLuaOK = false;
    bool preloadShaderOK = false;
    bool preloadConfigOK = false;
    bool preloadSEOK = false;
    // A bundle could not be opened: the preload ends without its completion.
    bool failed = false;
};

// done runs after a failure too, so that no branch waits for ever; state->failed tells the two
// cases apart.
void AssetBundleModule::OpenForPreload(const std::string& file, std::shared_ptr<PreloadState> state,
                                       std::function<void()> done) {
    std::string remapped = RemapVariantName(file);
    LoadAssetBundle(
        remapped, RootReference, ABReleaseType::RELEASE_NEVER, [remapped, state, done](LoadedAB* record) {
            if (!record) {
                engine::Log::Error("[PreloadOnStart] the bundle " + remapped + " could not be opened");
                state->failed = true;
            }
            if (done) done();
        });
}

// Starts four branches side by side and waits until all are done or a bundle has failed. Then
// either completion or onFailed runs, and neither when the module has gone in the meantime.
engine::Routine AssetBundleModule::PreloadOnStart(std::function<void()> completion,
                                                  std::function<void()> onFailed) {
    auto state = std::make_shared<PreloadState>();
    engine::Handle<AssetBundleModule> self(this);
    // Comes before the branches start, so a prefab asked for meanwhile waits for the dictionary
    // instead of being reported as unknown.
    DeferPrefabLoadsUntilPreload();
    StartRoutine(PreloadLua([state] { state->preloadLuaOK = true; }, state));
    PreloadShader([state] { state->preloadShaderOK = true; }, state);
    StartRoutine(PreloadConfig([state] { state->preloadConfigOK = true; }, state));
    PreloadSE([state] { state->preloadSEOK = true; }, state);

    engine::WaitUntil wait([state, self] {
        return !self || state->failed ||
               (state->preloadLuaOK && state->preloadShaderOK && state->preloadConfigOK &&
                state->preloadSEOK);
    });
    co_await wait;
    if (!self) co_return;
    // On success PreloadConfig has run these already. After a failure it may have ended before the
    // dictionary, and without this call the deferred loads would never be answered.
    RunDeferredPrefabLoads();
    if (state->failed) {
        engine::Log::Error("[PreloadOnStart] the start-up preload failed: a bundle could not be opened");
        if (onFailed) onFailed();
        co_return;
    }
    if (completion) completion();
}

void AssetBundleModule::PreloadShader(std::function<void()> callback, std::shared_ptr<PreloadState> state) {
    OpenForPreload(GetABFileName("", "shader", ".vbdl"), std::move(state), std::move(callback));
}

void AssetBundleModule::PreloadSE(std::function<void()> callback, std::shared_ptr<PreloadState> state) {
    OpenForPreload(GetABFileName("", "se", ".vbdl"), std::move(state), std::move(callback));
}

// Opens the bundles with "lua" in their names, except the "lua_config" ones, which PreloadConfig
// opens in its own order. Without a manifest nothing is counted, and the wait is over from the
// start because 0 >= 0.
engine::Routine AssetBundleModule::PreloadLua(std::function<void()> callback,
                                              std::shared_ptr<PreloadState> state) {
    auto counts = std::make_shared<std::pair<int, int>>(0, 0);  // opened, expected
    if (m_kManifest) {
        for (const auto& name : m_kManifest->AllBundles()) {
            if (name.find("lua") == std::string::npos || name.find("lua_config") != std::string::npos)
                continue;
            ++counts->second;
            // Names from the manifest are complete already, so no extension is added.
            OpenForPreload(GetABFileName("", name, ""), state, [counts] { ++counts->first; });
        }
    }
    engine::WaitUntil wait([counts] { return counts->first >= counts->second; });
    co_await wait;
    if (callback) callback();
}

// Opens the configuration bundles one after another, because the steps in between read from those
// already open. A failure ends the routine without the callback; PreloadOnStart learns of it from
// state->failed.
engine::Routine AssetBundleModule::PreloadConfig(std::function<void()> callback,
                                                 std::shared_ptr<PreloadState> state) {
    static const char* const kConfigBundles[] = {"lua_config_client", "lua_config_normal", "lua_config_proto",
                                                 "lua_config_ui"};
    for (const char* name : kConfigBundles) {
        auto done = std::make_shared<bool>(false);
        OpenForPreload(GetABFileName("", name, ".vbdl"), state, [done] { *done = true; });
        engine::WaitUntil wait([done] { return *done; });
        co_await wait;
        if (state->failed) co_return;
    }
    // lua_config_client is open now, and the dictionary is read from it synchronously. The
    // deferred prefab loads follow at once instead of waiting for the rest of the preload.
    LoadPrefabDict();
    RunDeferredPrefabLoads();
    // The language has to be known before lua_config_string is requested, because the variant is
    // chosen at the request.
    GetLanguageGameSetting();
    auto done = std::make_shared<bool>(false);
    OpenForPreload(GetABFileName("", "lua_config_string", ".vbdl"), state, [done] { *done = true; });
    engine::WaitUntil wait([done] { return *done; });
    co_await wait;
    if (state->failed) co_return;
    if (callback) callback();
}

void AssetBundleModule::RunDeferredPrefabLoads() {
    // Cleared first, or each load would only defer itself again. The list is moved out so that
    // nothing a load sets off can disturb the walk.
    m_bPrefabDictPending = false;
    auto deferred = std::move(m_kDeferredPrefabLoads);
    m_kDeferredPrefabLoads.clear();
    for (auto& load : deferred)
        load();
}

// The new dictionary replaces the old one only after the file has parsed, so a missing or broken
// file changes nothing. Keys are kept as written while look-ups use lowercased names, so the file
// has to list them in lower case. Values that are not strings are skipped.
void AssetBundleModule::LoadPrefabDict() {
    auto text = LoadConfigString("client/PrefabDict", ".json");
    if (!text) {
        engine::Log::Error("[LoadPrefabDict] Config/client/PrefabDict.json could not be read");
        return;
    }
    std::string error;
    auto doc = engine::ParseJsonText(*text, &error);
    if (!doc.is_object()) {
        engine::Log::Error("[LoadPrefabDict] Config/client/PrefabDict.json is not a JSON object" +
                           (doc.is_discarded() ? ": " + error : std::string()));
        return;
    }
    std::unordered_map<std::string, std::string> dict;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.value().is_string()) dict[it.key()] = it.value().get<std::string>();
    m_kPrefabDict = std::move(dict);
}

// --- Downloads ----------------------------------------------------------------------------------

void AssetBundleModule::SetSourceAssetBundleURL(const std::string& address) {
    std::string url = address;
    if (url.starts_with("/")) url = "file://" + url;
    if (!url.ends_with("/")) url += "/";
    s_sBaseDownloadingURL = url + PlatformFolder() + "/";
}

void AssetBundleModule::DownLoadAssetBundle(const std::string& name, BundleLoadedCallback callback) {
    if (!IsSafeBundleName(name)) {
        engine::Log::Error("[DownLoadAssetBundle] refused bundle name: " + name);
        if (callback) callback(nullptr);
        return;
    }
    // A second request for the same name joins the running download, so there is one downloader
    // per name.
    if (BundleDownloader* running = FindDownload(name)) {
        running->AddCallbacks(nullptr, std::move(callback));
        return;
    }
    // The downloader opens its bundle through this function, so a download ends in the same tables
    // as any other load.
    OpenBundleCallback open = [this](const std::string& bundle, const std::string& holder, ABReleaseType type,
                                     BundleLoadedCallback loaded) {
        LoadAssetBundle(bundle, holder, type, loaded);
    };
    m_kDownloadingDict.emplace(
        name, std::make_unique<BundleDownloader>(name, std::move(open), std::move(callback)));
}

bool AssetBundleModule::IsInDownLoadList(const std::string& name) const {
    return !FindDownload(name);
}

// Also 0 for a finished download, because UpdateDownloads has removed it; 0 does not mean that the
// download has just begun.
float AssetBundleModule::GetDownLoadFileInfo(const std::string& name) {
    AssetBundleModule* module = GetInst();
    BundleDownloader* downloader = module ? module->FindDownload(name) : nullptr;
    return downloader ? downloader->GetProgress() : 0.0f;
}

void AssetBundleModule::UpdateDownloads() {
    if (m_kDownloadingDict.empty()) return;
    // After a failure no download is completed until RetryDownloads runs. The box is requested
    // again on every frame, which is why suppressDuplicate is set.
    if (m_bDownloadFailed) {
        shell::MessageBoxRequest box;
        box.content = LauncherTexts::GetText(108).value_or("");
        box.showCancel = false;
        box.suppressDuplicate = true;
        box.keepDisplaced = true;
        // The box may outlive the module, hence the handle and the check.
        box.onOk = [self = engine::Handle<AssetBundleModule>(this)] {
            if (self) self->RetryDownloads();
        };
        shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(box);
        return;
    }
    m_kFinishedDownloadNames.clear();
    for (auto& [name, downloader] : m_kDownloadingDict) {
        if (!downloader->IsDone()) continue;
        bool saved = false;
        try {
            saved = downloader->Complete();
        } catch (const std::exception& e) {
            // A failed step fails this download, whatever happened to the one before.
            engine::Log::Error(e.what());
            engine::Log::Error("[UpdateDownloads] in the completion of the download of " + name);
            saved = false;
        }
        // Only a saved download leaves the table; a failed one stays so that RetryDownloads can
        // find it.
        if (saved) {
            m_kFinishedDownloadNames.push_back(name);
        } else {
            engine::Log::Error("[UpdateDownloads] download failed: " + name + ": " + downloader->Error());
            m_bDownloadFailed = true;
        }
    }
    // Erased after the walk, because erasing an entry inside it would invalidate the loop's
    // iterator.
    for (const auto& name : m_kFinishedDownloadNames)
        m_kDownloadingDict.erase(name);
}

void AssetBundleModule::RetryDownloads() {
    shell::Port<shell::MessageBoxPort>::Get().CloseMessageBox();
    // Lets UpdateDownloads complete downloads again. Retry then goes to each entry left in the
    // table, whether it failed or is still running.
    m_bDownloadFailed = false;
    for (auto& [name, downloader] : m_kDownloadingDict)
        downloader->Retry();
}
