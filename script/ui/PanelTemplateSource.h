#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Asset;
}

namespace ClientFramework {

// Where the panel manager gets its panel templates: the resource facade's template loads and
// releases (ResourceManager.LoadPrefabAsync, LoadFromLocalRes, ReleaseResource). It loads through
// the bundle module while it runs (the path is a prefab of its dictionary, held until released);
// without it, it reads the engine's assets directly: a path names an open bundle (lower case) whose
// template is named after the path's short name, and a release does nothing. Local loads read the
// built-in resources.
class PanelTemplateSource {
  public:
    using Loaded = std::function<void(std::shared_ptr<engine::Asset>)>;
    virtual ~PanelTemplateSource() = default;
    // Calls back on a later frame, on the main thread, with the template or none.
    virtual void LoadPrefabAsync(const std::string& path, Loaded done);
    // At once: the template or none.
    virtual std::shared_ptr<engine::Asset> LoadFromLocalRes(const std::string& path);
    virtual void ReleaseResource(const std::string& path);
};

}  // namespace ClientFramework
