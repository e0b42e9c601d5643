/*
 * Gives the rest of the client one replaceable entry point to the asset bundles. Get returns the
 * installed object, or a built-in one whose methods look up the running module on each call and
 * pass the request on. Without a module, each method answers with its empty result, so callers
 * need no check of their own. StartUp goes to the load manager instead of the module.
 */
#include "resources/ResourceBundles.h"

#include "engine/assets/Asset.h"
#include "engine/base/Log.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"

namespace {
// A static inside a function is made on first use, so Set also works while other static objects
// are still being initialised.
std::shared_ptr<ResourceBundles>& Slot() {
    static std::shared_ptr<ResourceBundles> slot;
    return slot;
}
}  // namespace

// Do not keep the returned reference across Set, which may destroy the object behind it.
ResourceBundles& ResourceBundles::Get() {
    static ResourceBundles fallback;
    return Slot() ? *Slot() : fallback;
}

void ResourceBundles::Set(std::shared_ptr<ResourceBundles> bundles) {
    Slot() = std::move(bundles);
}

bool ResourceBundles::Exists() {
    return AssetBundleModule::GetInst() != nullptr;
}

void ResourceBundles::LoadPrefabAsync(const std::string& name,
                                      std::function<void(std::shared_ptr<engine::Asset>)> done,
                                      const std::string& holder) {
    if (AssetBundleModule* module = AssetBundleModule::GetInst()) {
        module->LoadPrefabAsync(name, std::move(done), holder);
        return;
    }
    engine::Log::Error("[LoadPrefabAsync]the bundle module is not running:" + name);
    // The caller is answered even without a module, and before this call returns; otherwise it
    // would wait for a template that cannot come.
    if (done) done(nullptr);
}

std::shared_ptr<engine::Asset> ResourceBundles::LoadPrefabSync(const std::string& name,
                                                               const std::string& holder) {
    // Unlike the asynchronous load, a missing module is not logged here and shows only as null.
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->LoadPrefabSync(name, holder) : nullptr;
}

void ResourceBundles::ReleaseResource(const std::string& name, const std::string& holder, bool isAssetName) {
    if (AssetBundleModule* module = AssetBundleModule::GetInst())
        module->ReleaseResource(name, holder, isAssetName);
}

std::optional<std::string> ResourceBundles::LoadConfig(const std::string& path,
                                                       const std::string& extension) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->LoadConfig(path, extension) : std::nullopt;
}

std::optional<std::string> ResourceBundles::LoadConfigBytes(const std::string& path,
                                                            const std::string& extension) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->LoadConfigBytes(path, extension) : std::nullopt;
}

std::optional<std::string> ResourceBundles::LoadConfigString(const std::string& path,
                                                             const std::string& extension) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->LoadConfigString(path, extension) : std::nullopt;
}

std::optional<std::string> ResourceBundles::LoadLua(const std::string& path) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->LoadLua(path) : std::nullopt;
}

std::string ResourceBundles::ConfigVariantName() {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? module->ConfigVariantName() : std::string();
}

// False without a module as well; the callback is then dropped, and the caller has to go on by
// itself.
bool ResourceBundles::CheckAndListenLoadFinish(std::function<void()> callback) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module && module->CheckAndListenLoadFinish(std::move(callback));
}

// The bundle load manager's start-up sequence.
void ResourceBundles::StartUp(std::function<void()> done, std::function<void()> failed) {
    // Only a missing manager is reported here. Otherwise both callbacks move to the manager, which
    // decides which of them runs.
    BundleLoadManager* manager = BundleLoadManager::GetInst();
    if (!manager) {
        engine::Log::Error("[ResMgr] the bundle load manager could not be made");
        if (failed) failed();
        return;
    }
    manager->ABLoadMgrInit(std::move(done), std::move(failed));
}
