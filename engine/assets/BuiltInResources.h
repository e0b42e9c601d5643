#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;

// The resources built into the package, read-only and synchronous: the bundle file
// "resources.bundle" in the package folder (Application::dataPath), made by the packer from the
// content folder's "Resources". Paths are asset names with "/" between folders and no extension
// ("UIPrefab/UI_ResUpdate_Panel", "ClientConfig", "Material/DefaultGray"), matched without regard
// to case. A path that names nothing gives none without a log line; a missing or damaged package
// file is logged once.
class BuiltInResources {
  public:
    static constexpr const char* kFileName = "resources.bundle";

    static std::shared_ptr<Asset> Load(std::string_view path, std::optional<AssetKind> kind = std::nullopt);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, AssetKindOf<T>::value));
    }
    // Everything at the path: the sprites of the sheet at the path, or the assets inside the
    // folder at the path, in index order.
    static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view path,
                                                       std::optional<AssetKind> kind = std::nullopt);
    // The package file, opened (none when it is missing or damaged): what asset references to the
    // built-in resources resolve in.
    static AssetBundle* Bundle();
    // Closes the package file (tests; a changed package folder is noticed without it).
    static void Reset();
};

}  // namespace engine
