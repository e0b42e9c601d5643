/*
 * Keeps the record of one open bundle: who holds it, which assets were taken from it, and when it
 * may be closed. Holders are added and removed by name, and removing the last one hands the record
 * to AssetBundleModule, which drops it now or later. Assets come from a cache keyed by lower-case
 * name, or from the engine bundle, directly or through an AssetLoadRequest. A finished request
 * looks its record up again by bundle name, fills the cache, then answers its callbacks. Unloading
 * passes the release on to the bundle's dependencies.
 */
#include "resources/bundles/LoadedAB.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Log.h"
#include "engine/text/StringUtil.h"
#include "engine/world/AsyncOp.h"
#include "engine/world/Clock.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"

namespace {

bool IsRoot(std::string_view holder) {
    return holder == AssetBundleModule::RootReference;
}

}  // namespace

const char* ABReleaseTypeName(ABReleaseType type) {
    switch (type) {
        case ABReleaseType::RELEASE_NORMAL:
            return "RELEASE_NORMAL";
        case ABReleaseType::RELEASE_NEVER:
            return "RELEASE_NEVER";
        case ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE:
            return "RELEASE_ROOT_ON_CHANGE_SCENE";
        case ABReleaseType::RELEASE_BY_HOLDERS:
            return "RELEASE_BY_HOLDERS";
    }
    // Reached only by a value outside the named ones, such as a cast integer.
    return "?";
}

LoadedAB::LoadedAB(engine::AssetBundle* bundle, const std::string& firstHolder, ABReleaseType type)
    : m_eReleaseType(type) {
    if (bundle) {
        m_sABName = bundle->GetName();
        m_kAssetBundle.Reset(bundle);
    }
    // The release type is already set by the initializer list, and AddDependenciesBy relies on it:
    // for RELEASE_NEVER both calls record nothing.
    AddDependenciesBy(firstHolder);
    if (type == ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE && !IsRoot(firstHolder))
        AddDependenciesBy(AssetBundleModule::RootReference);
}

LoadedAB::~LoadedAB() = default;

engine::AssetBundle* LoadedAB::Bundle() const {
    return m_kAssetBundle.Get();
}

// An ordinary holder is listed once per call, so a name added twice must be removed twice. The
// root is listed once at most and its further holds are counted: three root calls give one entry
// and a count of 3.
void LoadedAB::AddDependenciesBy(const std::string& holder) {
    if (m_eReleaseType == ABReleaseType::RELEASE_NEVER) return;
    if (IsRoot(holder)) {
        if (std::find(m_kDependenciesBy.begin(), m_kDependenciesBy.end(), holder) == m_kDependenciesBy.end())
            m_kDependenciesBy.push_back(holder);
        // A scene-change bundle lists the root without counting it, because RemoveRootReference
        // ends that hold in a single step.
        if (m_eReleaseType != ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE) ++m_iRootRefCount;
        return;
    }
    if (holder.empty()) {
        engine::Log::Error("[AddDependenciesBy]_sDependenciesBy is empty:" + m_sABName);
        return;
    }
    m_kDependenciesBy.push_back(holder);
}

void LoadedAB::RemoveDependecciesBy(const std::string& holder) {
    if (m_eReleaseType == ABReleaseType::RELEASE_NEVER) return;
    if (IsRoot(holder)) {
        // Ordinary releases cannot take the root hold of a scene-change bundle; it stays until
        // RemoveRootReference changes the type.
        if (m_eReleaseType == ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE) return;
        // The count never goes below 0: a release without a hold gives nothing back.
        if (m_iRootRefCount > 0) --m_iRootRefCount;
        // The entry leaves the list with the last counted hold: from a count of 2, the first
        // release stops here and the second goes on to erase it.
        if (m_iRootRefCount > 0) return;
        auto it = std::find(m_kDependenciesBy.begin(), m_kDependenciesBy.end(), holder);
        if (it != m_kDependenciesBy.end()) m_kDependenciesBy.erase(it);
    } else {
        auto it = std::find(m_kDependenciesBy.begin(), m_kDependenciesBy.end(), holder);
        if (it != m_kDependenciesBy.end())
            m_kDependenciesBy.erase(it);
        else
            engine::Log::Error("[RemoveDependecciesBy]no this dependencies by, bundle:" + m_sABName +
                               ", dependencies by:" + holder);
    }
    // From here on nobody holds the bundle. An ordinary bundle waits out the delay, unless the
    // mode is DELAY_UNLESS_GC and the current scene load collects garbage; then it is dropped at
    // once. A scene bundle skips the delay in either mode.
    if (!m_kDependenciesBy.empty()) return;

    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!module) return;
    engine::AssetBundle* bundle = m_kAssetBundle.Get();
    if (!(bundle && bundle->IsSceneBundle())) {
        const double now = engine::Clock::RealSinceStartup();
        if (AssetBundleModule::ReleaseMode() == ABReleaseMode::DELAY_ALWAYS ||
            !BundleServices::Get().IsGCInThisLoading()) {
            m_fRemoveTime = now + AssetBundleModule::DelayRemoveTime;
            module->DelayRemoveAssetBundle(*this);
            return;
        }
        if (module->CheckInDelayRemoveList(*this)) {
            // The record is already waiting, so it stays in the list with a time earlier than any
            // the clock would give, rather than being dropped here while still listed.
            m_fRemoveTime = 0;
            return;
        }
    }
    module->RemoveAssetBundle(m_sABName);
}

void LoadedAB::RemoveRootReference() {
    if (m_eReleaseType != ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE)
        engine::Log::Error(
            "[RemoveRootReference]this LoadedAB is not RELEASE_ROOT_ON_CHANGE_SCENE type,name:" + m_sABName);
    // The type must change before the call below, which returns early for a scene-change bundle
    // and would leave the root in place.
    m_eReleaseType = ABReleaseType::RELEASE_BY_HOLDERS;
    // The root reference of a scene-change bundle was never counted (0): it leaves at once.
    RemoveDependecciesBy(AssetBundleModule::RootReference);
}

std::shared_ptr<engine::Asset> LoadedAB::GetAsset(std::string_view name,
                                                  std::optional<engine::AssetKind> kind) {
    std::string key = engine::ToLowerAscii(name);
    auto it = m_kAssetDict.find(key);
    // A cached asset is returned whatever kind was asked for; the kind matters only for a fresh
    // load.
    if (it != m_kAssetDict.end()) return it->second;
    engine::AssetBundle* bundle = m_kAssetBundle.Get();
    if (!bundle || !bundle->Contains(key)) return nullptr;
    auto asset = bundle->LoadAsset(key, kind);
    // A failed load is not cached, so the next call tries the bundle again.
    if (asset) m_kAssetDict.emplace(std::move(key), asset);
    return asset;
}

void LoadedAB::CacheAsset(const std::string& lowerName, std::shared_ptr<engine::Asset> asset) {
    if (asset) m_kAssetDict.try_emplace(lowerName, std::move(asset));
}

void LoadedAB::CacheAllAssets() {
    engine::AssetBundle* bundle = m_kAssetBundle.Get();
    if (!bundle) return;
    for (auto& asset : bundle->LoadAllAssets())
        if (asset) CacheAsset(engine::ToLowerAscii(asset->GetName()), asset);
}

std::unique_ptr<AssetLoadRequest> LoadedAB::RequestAsset(std::string_view name, AssetReadyCallback callback,
                                                         std::optional<engine::AssetKind> kind) {
    std::string key = engine::ToLowerAscii(name);
    auto it = m_kAssetDict.find(key);
    if (it != m_kAssetDict.end()) {
        if (callback) callback(it->second);
        return nullptr;
    }
    engine::AssetBundle* bundle = m_kAssetBundle.Get();
    if (!bundle) {
        // The bundle was closed under the record: nothing can be delivered.
        if (callback) callback(nullptr);
        return nullptr;
    }
    // The completion finds the record again through the module, which may have dropped it since.
    std::string abName = m_sABName;
    auto onFinish = [abName, key](const std::vector<std::shared_ptr<engine::Asset>>& assets,
                                  std::vector<AssetReadyCallback>& callbacks) {
        LoadedAB* self = nullptr;
        if (auto* module = AssetBundleModule::GetInst()) self = module->FindLoaded(abName);
        std::shared_ptr<engine::Asset> found;
        for (const auto& asset : assets) {
            if (!asset) continue;
            std::string lower = engine::ToLowerAscii(asset->GetName());
            if (self) self->CacheAsset(lower, asset);
            if (!found && lower == key) found = asset;
        }
        if (self) {
            // The cache has the last word. If GetAsset stored "coin" while this request was
            // running, callers get that same instance and not the newly loaded one. When the
            // record is gone, the match from the loaded list is delivered.
            auto at = self->m_kAssetDict.find(key);
            if (at != self->m_kAssetDict.end()) found = at->second;
        }
        for (auto& cb : callbacks)
            if (cb) cb(found);
    };
    // No name is passed, so all the sprites are loaded; the key captured in onFinish still picks
    // out the one asked for.
    if (kind == engine::AssetKind::Sprite)
        return std::make_unique<AssetLoadRequest>(std::nullopt, *bundle, kind, std::move(callback),
                                                  std::move(onFinish));
    return std::make_unique<AssetLoadRequest>(key, *bundle, kind, std::move(callback), std::move(onFinish));
}

void LoadedAB::UnloadBundle(bool resetting) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!resetting && module && module->AssetBundleManifestObject()) {
        // Each dependency loses the hold recorded under this bundle's name. If that was its last,
        // it is released by the same rules, so closing can travel down a chain. A reset skips this
        // step.
        for (const auto& dependency : module->AssetBundleManifestObject()->DirectDependencies(m_sABName)) {
            if (LoadedAB* record = module->GetLoadedAssetBundle(module->RemapVariantName(dependency), ""))
                record->RemoveDependecciesBy(m_sABName);
        }
    }
    m_kAssetDict.clear();
    m_kDependenciesBy.clear();
    if (engine::AssetBundle* bundle = m_kAssetBundle.Get()) bundle->Unload(m_bUnloadAll);
    // Bundle() gives none from now on, so GetAsset and RequestAsset find nothing more to load.
    m_kAssetBundle.Reset(nullptr);
}

AssetLoadRequest::AssetLoadRequest(std::optional<std::string> assetName, engine::AssetBundle& bundle,
                                   std::optional<engine::AssetKind> kind, AssetReadyCallback callback,
                                   Completion onFinish)
    : m_sAssetName(std::move(assetName)), m_kOnFinish(std::move(onFinish)) {
    m_kAssetBundle.Reset(&bundle);
    m_kRequest = m_sAssetName ? bundle.LoadAssetAsync(*m_sAssetName, kind) : bundle.LoadAllAssetsAsync(kind);
    // When the engine returns no request, the completion is counted at once. IsDone is then true
    // from the start, and a poll that compares counts still notices it.
    if (m_kRequest)
        m_kRequest->OnCompleted([](engine::AsyncOp&) { ++s_iCompletions; });
    else
        ++s_iCompletions;
    AddCallback(std::move(callback));
}

void AssetLoadRequest::AddCallback(AssetReadyCallback callback) {
    if (callback) m_kCallback.push_back(std::move(callback));
}

bool AssetLoadRequest::IsDone() const {
    return !m_kRequest || m_kRequest->IsDone();
}

// Everything needed is moved into locals first, so no member is read once the callbacks have
// begun. Without an engine request an empty list is passed on, and the callbacks are still
// answered.
void AssetLoadRequest::Finish() {
    static const std::vector<std::shared_ptr<engine::Asset>> none;
    auto request = std::move(m_kRequest);
    auto callbacks = std::move(m_kCallback);
    auto onFinish = std::move(m_kOnFinish);
    m_kAssetBundle.Reset(nullptr);
    if (onFinish) onFinish(request ? request->AllAssets() : none, callbacks);
}
