/*
 * Serves asset lookups from one package bundle kept open in a function-level static. Each call
 * passes through Current(), which builds the file's path from the application's data folder and
 * opens the bundle only when that path differs from the last one tried. Reset() returns the shared
 * state to its starting point.
 */
#include "engine/assets/BuiltInResources.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"

namespace engine {
namespace {

struct Package {
    std::string path;  // the file last tried
    std::unique_ptr<AssetBundle> bundle;
};

Package& State() {
    static Package package;
    return package;
}

AssetBundle* Current() {
    Package& p = State();
    const std::string& folder = Application::Get().dataPath;
    std::string path = folder.empty() ? std::string() : folder + "/" + BuiltInResources::kFileName;
    // An empty data folder gives an empty path, equal to the starting value, so nothing is opened.
    if (path != p.path) {
        p.path = path;
        // A failed open is logged by the bundle; it is not retried until the folder changes.
        p.bundle = path.empty() ? nullptr : AssetBundle::OpenUnlisted(path);
    }
    return p.bundle.get();
}

}  // namespace

std::shared_ptr<Asset> BuiltInResources::Load(std::string_view path, std::optional<AssetKind> kind) {
    AssetBundle* b = Current();
    return b ? b->LoadAsset(path, kind) : nullptr;
}

std::vector<std::shared_ptr<Asset>> BuiltInResources::LoadAll(std::string_view path,
                                                              std::optional<AssetKind> kind) {
    std::vector<std::shared_ptr<Asset>> out;
    AssetBundle* b = Current();
    if (!b) return out;
    for (size_t i : b->RecordsUnder(path, kind))
        if (auto a = b->LoadRecord(i)) out.push_back(std::move(a));
    return out;
}

AssetBundle* BuiltInResources::Bundle() {
    return Current();
}

void BuiltInResources::Reset() {
    // Forgetting the path last tried makes the next call open the file again; pointers from
    // Bundle() end here.
    State() = Package();
}

}  // namespace engine
