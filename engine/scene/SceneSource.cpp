/*
 * Reads scenes and the assets beside them from a folder, and gives sources a default that has no
 * scene assets. Names become paths through PathOf, then a file's size is checked against a limit
 * before its content is loaded. Failures to read or parse are logged here and returned as none. No
 * file list or content is cached, so each call sees the folder as it is at that time.
 */
#include "engine/scene/SceneSource.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentLimits.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace engine {

namespace {
constexpr std::string_view kSceneExtension = ".json";
}

std::vector<std::string> FolderSceneSource::SceneNames() const {
    std::vector<std::string> names;
    // The strict size comparison leaves out a file called just ".json", whose scene name would be
    // empty. "Town.json" has 9 characters, less 5 for the extension, and gives "Town".
    for (const std::string& file : files::ListFiles(folder_))
        if (file.size() > kSceneExtension.size() && file.ends_with(kSceneExtension))
            names.push_back(file.substr(0, file.size() - kSceneExtension.size()));
    return names;
}

std::shared_ptr<Asset> SceneSource::SceneAsset(std::string_view, AssetKind) const {
    return nullptr;
}

// None means the name is not usable as a file name here, and callers treat it like a scene or
// asset that does not exist.
std::optional<std::string> FolderSceneSource::PathOf(std::string_view name,
                                                     std::string_view extension) const {
    // Scene names come from scripts; a name must not reach outside the folder.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    return files::JoinInside(folder_, std::string(name) + std::string(extension));
}

namespace {

// Why a file of the package may not be read whole: more than a bundle entry may hold (a scene's
// document, at most what a scene may hold); empty when it may.
std::string TooLargeToRead(const std::string& path, uint64_t limit, const char* what) {
    const std::optional<int64_t> size = files::Size(path);
    // The limit itself is still allowed. A size that cannot be determined gives no objection,
    // leaving the read that follows to report the failure.
    if (!size || static_cast<uint64_t>(*size) <= limit) return {};
    return "it holds " + content_limits::TooLarge(static_cast<uint64_t>(*size), limit, what);
}

}  // namespace

std::shared_ptr<Asset> FolderSceneSource::SceneAsset(std::string_view name, AssetKind kind) const {
    auto path = PathOf(name, std::string(".") + AssetKindName(kind));
    // A missing file returns without a log, as callers may ask for optional assets; from here on a
    // failure is logged.
    if (!path || !files::Exists(*path)) return nullptr;
    std::string why = TooLargeToRead(*path, content_limits::kMaxEntryBytes, "a bundle entry");
    // An oversized file is not read at all, and its reason in why is kept for the log line at the
    // end.
    std::optional<std::string> bytes = why.empty() ? files::ReadBytes(*path) : std::nullopt;
    const AssetLoader* loader = AssetKinds::Find(kind);
    if (why.empty() && !bytes) why = "it cannot be read";
    std::shared_ptr<Asset> asset;
    if (bytes && loader && loader->build) {
        const std::string assetName(name);
        const nlohmann::json meta = {{"name", assetName}, {"kind", AssetKindName(kind)}};
        // The callback returns none for whatever index it is given, so a loader gets no other
        // asset through it.
        AssetSource source{assetName, meta, bytes, [](size_t) { return std::shared_ptr<Asset>(); }};
        asset = loader->build(source, why);
    }
    if (!asset) Log::Error("[Scene] " + *path + " cannot be read: " + why);
    return asset;
}

bool FolderSceneSource::HasScene(std::string_view name) const {
    auto path = PathOf(name);
    return path && files::Exists(*path);
}

std::optional<nlohmann::json> FolderSceneSource::SceneDocument(std::string_view name) const {
    auto path = PathOf(name);
    if (path) {
        // Checked before ReadText so that an oversized file is not pulled into memory first.
        if (std::string why =
                TooLargeToRead(*path, content_limits::kMaxObjectTreeBytes, "a template or scene");
            !why.empty()) {
            Log::Error("[Scene] the scene file " + *path + " cannot be read: " + why);
            return std::nullopt;
        }
    }
    auto text = path ? files::ReadText(*path) : std::nullopt;
    if (!text) {
        Log::Error("[Scene] cannot read the scene file of " + std::string(name) + " in " + folder_);
        return std::nullopt;
    }
    std::string error;
    auto doc = ParseJsonText(*text, &error);
    // A parse failure arrives as a discarded value, which differs from a valid document holding
    // JSON null.
    if (doc.is_discarded()) {
        Log::Error("[Scene] the scene file " + *path + " is not JSON: " + error);
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
