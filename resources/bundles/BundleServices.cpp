/*
 * Answers where bundles are read from and written to, passing each question to the resource update
 * module while one exists and otherwise working from the application's own folders. Callers reach
 * it through Get, which prefers the object installed by Set over a built-in default. Reading picks
 * a base folder per bundle, and saving goes under the platform folder of the download address, so
 * a saved file is found by later reads.
 */
#include "resources/bundles/BundleServices.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/update/ResourceUpdateModule.h"
#include "shell/BundlePlatformPaths.h"

namespace bundle_services {

// Built on the first call, so Set and Get work whatever the order in which static objects are set
// up.
std::shared_ptr<BundleServices>& Slot() {
    static std::shared_ptr<BundleServices> slot;
    return slot;
}

std::string PlatformFolder() {
    return BundlePlatformPaths::PlatformFolderName().value_or("Android");
}

}  // namespace bundle_services

// A returned reference to an installed object lasts only while something owns that object. Set
// drops the slot's share, so fetch the services again after a Set.
BundleServices& BundleServices::Get() {
    static BundleServices fallback;
    return bundle_services::Slot() ? *bundle_services::Slot() : fallback;
}

void BundleServices::Set(std::shared_ptr<BundleServices> services) {
    bundle_services::Slot() = std::move(services);
}

// While the resource update runs, its folders are the ones the bundles were classified and stored in.
std::string BundleServices::SPath_Url() {
    if (const ResourceUpdateModule* update = ResourceUpdateModule::GetInst()) return update->SPath_Url();
    return engine::Application::Get().streamingAssetsPath + "/";
}

std::string BundleServices::DPath_Url() {
    if (const ResourceUpdateModule* update = ResourceUpdateModule::GetInst()) return update->DPath_Url();
    return engine::Application::Get().persistentDataPath + "/assets/";
}

std::string BundleServices::GetDataReadPath(const std::string& bundleName) {
    // The folder the resource update's classification chose (also once its module is gone).
    if (auto chosen = ResourceUpdateModule::ReadPathFor(bundleName)) return *chosen;
    // A client that ran no update (a script drives it): the cached copy when there is one.
    const std::string platform = bundle_services::PlatformFolder();
    // SaveNetAssetBundleManifestToCache stores a manifest under the second of these names, so they
    // are answered before the test for a loaded manifest; otherwise reading the manifest would
    // need the manifest.
    if (bundleName == platform || bundleName == platform + "New") {
        auto cached = engine::files::JoinInsideStrict(DPath_Url() + platform, bundleName);
        return cached && engine::files::Exists(*cached) ? DPath_Url() : SPath_Url();
    }
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!module || !module->AssetBundleManifestObject()) {
        engine::Log::Error("[AssetBundleLoad]not load manifest:" + bundleName);
        return "";
    }
    auto cached = engine::files::JoinInsideStrict(DPath_Url() + platform, bundleName);
    // The file is looked for inside the platform folder, but the answer is the base folder: with
    // "Android/ui/icons.vbdl" cached, DPath_Url() comes back without "Android/". A refused name
    // counts as not cached.
    return cached && engine::files::Exists(*cached) ? DPath_Url() : SPath_Url();
}

std::shared_ptr<engine::BundleManifest> BundleServices::GetMainBundleManifest() {
    const ResourceUpdateModule* update = ResourceUpdateModule::GetInst();
    // In any other version state the caller gets none, even if the update holds a manifest.
    if (!update || update->GetClientVersionType() != ClientVersionType::DPathNew) return nullptr;
    return update->DPathABManifest();
}

bool BundleServices::SaveBytesToFile(const std::string& bundleName, const std::string& bytes) {
    auto path = engine::files::JoinInsideStrict(DPath_Url() + bundle_services::PlatformFolder(), bundleName);
    if (!path) {
        engine::Log::Error("[BundleDownloader] refused bundle name: " + bundleName);
        return false;
    }
    // The patch progress times each bundle from its start to its saving.
    if (engine::Runtime::CurrentOrNull())
        BundleLoadManager::GetInst()->SetABNameAndDownLoadTime(bundleName, engine::Clock::RealSinceStartup());
    // A bundle name may contain folders, as in "ui/common/icons.vbdl", and these must exist before
    // the write.
    auto slash = path->rfind('/');
    if (slash != std::string::npos) engine::files::CreateFolders(path->substr(0, slash));
    if (!engine::files::WriteAtomic(*path, bytes)) {
        engine::Log::Error("[BundleDownloader] cannot write " + *path);
        return false;
    }
    return true;
}

std::string BundleServices::SaveNetAssetBundleManifestToCache(const std::string& bytes) {
    // The suffix keeps the downloaded manifest apart from a file named after the platform alone.
    const std::string name = bundle_services::PlatformFolder() + "New";
    return SaveBytesToFile(name, bytes) ? name : "";
}
