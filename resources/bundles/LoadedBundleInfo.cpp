/*
 * Turns a bundle name into a running open and keeps what its callers need until it ends. The
 * constructor picks the read folder, starts the open and collects the dependencies; the owner then
 * polls IsDone and calls Finish, which yields the record and the waiting callbacks. Async and
 * blocking opens both go through FilePath, which settles the file name and whether the file is
 * built in. Built-in names may pass through a lazily read name map that the instances share until
 * ClearNameMap.
 */
#include "resources/bundles/LoadedBundleInfo.h"

#include <nlohmann/json.hpp>

#include "config/json/Client.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/bundles/StreamingAssetsLoader.h"
#include "shell/BundlePlatformPaths.h"

namespace {

std::string PlatformFolder() {
    return BundlePlatformPaths::PlatformFolderName().value_or("Android");
}

// True for the platform's own manifest bundle, for example "Android" or "AndroidNew" when no
// platform folder is given. The constructor uses it to stay quiet while the manifest is opened, as
// its object may not exist yet.
bool IsManifestName(const std::string& name) {
    const std::string platform = PlatformFolder();
    return name == platform || name == platform + "New";
}

int32_t XorKey() {
    auto config = Client::ResourceClientInfo();
    return config ? config->XORKey : 0;
}

bool NamesAreMapped() {
    auto config = Client::ResourceClientInfo();
    return config && config->DESKey && !config->DESKey->empty();
}

// The file's path below the folder, or none (with the reason) when the name would leave it: names
// come from the manifest, the server and scripts.
std::optional<std::string> PathOf(const std::string& folder, const std::string& fileName,
                                  std::string* error) {
    // Trailing slashes go before the join: "data/Android/" becomes "data/Android", while a lone
    // "/" is kept.
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    auto path = engine::files::JoinInsideStrict(root, fileName);
    if (!path && error) *error = "refused bundle name: " + fileName;
    return path;
}

}  // namespace

// A failed start does not throw: the request stays null, m_sError gets a reason, IsDone is true at
// once, and Finish returns no record while still handing back the callbacks.
LoadedBundleInfo::LoadedBundleInfo(const std::string& name, const std::string& holder, ABReleaseType type,
                                   BundleLoadedCallback callback)
    : m_sABName(name), m_sDependenciesBy(holder), m_eReleaseType(type) {
    AddCallback(std::move(callback));
    BundleServices& services = BundleServices::Get();
    const std::string folder = services.GetDataReadPath(name);
    if (folder.empty())
        m_sError = "no read folder";
    else
        m_kCreateRequest = OpenBundleAsync(folder + PlatformFolder() + "/", name, &m_sError);
    // The open can fail without a reason in m_sError, as when the bytes of a built-in file cannot
    // be read.
    if (!m_kCreateRequest && m_sError.empty()) m_sError = "the file could not be read";
    if (!m_kCreateRequest) engine::Log::Error("[LoadedBundleInfo] cannot open " + name + ": " + m_sError);

    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (module && module->AssetBundleManifestObject()) {
        for (const auto& dependency : module->AssetBundleManifestObject()->DirectDependencies(name))
            m_kDependencies.push_back(module->RemapVariantName(dependency));
    } else if (!IsManifestName(name)) {
        engine::Log::Error("[AssetBundleLoad]no AssetBundleManifestObject,name:" + name);
    }
}

LoadedBundleInfo::~LoadedBundleInfo() = default;

void LoadedBundleInfo::AddCallback(BundleLoadedCallback callback) {
    if (callback) m_kCallback.push_back(std::move(callback));
}

bool LoadedBundleInfo::IsDone() const {
    return !m_kCreateRequest || m_kCreateRequest->IsDone();
}

engine::AssetBundle* LoadedBundleInfo::OpenedBundle() const {
    return m_kCreateRequest && m_kCreateRequest->IsDone() ? m_kCreateRequest->Bundle() : nullptr;
}

// Call it once IsDone is true. Earlier, the result looks like a failed open and the callbacks have
// already left this object. They are taken before the bundle is checked, so that those waiting on
// a failed open can be told too.
std::unique_ptr<LoadedAB> LoadedBundleInfo::Finish(std::vector<BundleLoadedCallback>& callbacks) {
    callbacks = TakeCallbacks();
    engine::AssetBundle* bundle = OpenedBundle();
    if (!bundle) return nullptr;
    auto record = std::make_unique<LoadedAB>(bundle, m_sDependenciesBy, m_eReleaseType);
    if (m_eReleaseType == ABReleaseType::RELEASE_NEVER) record->CacheAllAssets();
    return record;
}

std::vector<BundleLoadedCallback> LoadedBundleInfo::TakeCallbacks() {
    // Moving into the result leaves the member empty, so a second call hands over nothing.
    return std::move(m_kCallback);
}

// The path of a bundle's file below a read folder, and whether it is a built-in file (mapped
// name; XORed when a key is set). Downloaded bundles are stored plain under their own names.
std::optional<std::string> LoadedBundleInfo::FilePath(const std::string& folder, const std::string& name,
                                                      bool& builtIn, std::string* error) {
    builtIn = folder.find(BundleServices::Get().SPath_Url()) != std::string::npos;
    std::optional<std::string> fileName = builtIn ? MapBundleFileName(name, error) : name;
    if (!fileName) return std::nullopt;
    return PathOf(folder, *fileName, error);
}

std::shared_ptr<engine::BundleOpenRequest> LoadedBundleInfo::OpenBundleAsync(const std::string& folder,
                                                                             const std::string& name,
                                                                             std::string* error) {
    bool builtIn = false;
    auto path = FilePath(folder, name, builtIn, error);
    if (!path) return nullptr;
    const int32_t key = XorKey();
    // Name mapping and the XOR pass depend on separate settings, so a built-in file may have
    // either, both or neither. With key 0, or for a downloaded file, the bundle is opened straight
    // from its path.
    if (builtIn && key != 0) return StreamingAssetsLoader::LoadBundleFromMemoryAsync(*path, key);
    return engine::AssetBundle::OpenFileAsync(*path);
}

engine::AssetBundle* LoadedBundleInfo::OpenBundle(const std::string& folder, const std::string& name,
                                                  std::string* error) {
    bool builtIn = false;
    auto path = FilePath(folder, name, builtIn, error);
    if (!path) return nullptr;
    const int32_t key = XorKey();
    if (builtIn && key != 0) return StreamingAssetsLoader::LoadBundleFromMemory(*path, key);
    return engine::AssetBundle::OpenFile(*path);
}

std::optional<std::string> LoadedBundleInfo::MapBundleFileName(const std::string& name, std::string* error) {
    if (!NamesAreMapped()) return name;
    // An empty map means not read yet. A failed read or parse leaves it empty, so the next lookup
    // tries again.
    if (s_kABNameDict.empty()) {
        const std::string folder = BundleServices::Get().SPath_Url() + PlatformFolder() + "/";
        std::optional<std::string> text;
        if (Client::CheckABDESFlieIsEncrypt()) {
            const std::string path = folder + Client::GetABDESFileName().value_or(NameMapFile);
            engine::Log::Info("ABDESNameDict.json加密后的文件:" + path);
            text = StreamingAssetsLoader::ReadText(path, true);
        } else {
            text = StreamingAssetsLoader::ReadText(folder + NameMapFile, false);
        }
        if (text) {
            std::string why;
            if (auto map = ParseNameMap(*text, &why))
                s_kABNameDict = std::move(*map);
            else
                engine::Log::Error(std::string("[LoadedBundleInfo] ") + NameMapFile + ": " + why);
        }
    }
    auto it = s_kABNameDict.find(name);
    // A name missing from the map is an error, with no fallback to the plain name: given
    // {"ui/a":"x1"}, "ui/a" yields "x1" and "ui/b" yields none.
    if (it == s_kABNameDict.end()) {
        if (error) *error = std::string("the key was not present in the bundle name map: ") + name;
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::unordered_map<std::string, std::string>> LoadedBundleInfo::ParseNameMap(
    std::string_view text, std::string* error) {
    std::string why;
    auto doc = engine::ParseJsonText(text, &why);
    if (!doc.is_object()) {
        if (error) *error = doc.is_discarded() ? why : "not a JSON object";
        return std::nullopt;
    }
    std::unordered_map<std::string, std::string> map;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // One member that is not a string rejects the whole text, so the shared map is never
        // filled with part of a file.
        if (!it.value().is_string()) {
            if (error) *error = "the member " + it.key() + " is not a text";
            return std::nullopt;
        }
        map[it.key()] = it.value().get<std::string>();
    }
    return map;
}

void LoadedBundleInfo::ClearNameMap() {
    s_kABNameDict.clear();
}
