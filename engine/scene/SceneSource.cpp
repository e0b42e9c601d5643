#include "engine/scene/SceneSource.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace engine {

namespace {
constexpr std::string_view kSceneExtension = ".json";
}

std::vector<std::string> FolderSceneSource::SceneNames() const {
    std::vector<std::string> names;
    for (const std::string& file : files::ListFiles(folder_))
        if (file.size() > kSceneExtension.size() && file.ends_with(kSceneExtension))
            names.push_back(file.substr(0, file.size() - kSceneExtension.size()));
    return names;
}

std::optional<std::string> FolderSceneSource::PathOf(std::string_view name) const {
    // Scene names come from scripts; a name must not reach outside the folder.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    return files::JoinInside(folder_, std::string(name) + std::string(kSceneExtension));
}

bool FolderSceneSource::HasScene(std::string_view name) const {
    auto path = PathOf(name);
    return path && files::Exists(*path);
}

std::optional<nlohmann::json> FolderSceneSource::SceneDocument(std::string_view name) const {
    auto path = PathOf(name);
    auto text = path ? files::ReadText(*path) : std::nullopt;
    if (!text) {
        Log::Error("[Scene] cannot read the scene file of " + std::string(name) + " in " + folder_);
        return std::nullopt;
    }
    std::string error;
    auto doc = ParseJsonText(*text, &error);
    if (doc.is_discarded()) {
        Log::Error("[Scene] the scene file " + *path + " is not JSON: " + error);
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
