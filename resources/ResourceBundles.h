#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Asset;
}

// What the resource facade and the pool registry ask of the asset bundles. The default forwards
// to the running AssetBundleModule (and answers none, false or nothing while there is none); tests
// install fakes. An empty holder stands for the root reference in asynchronous loads and adds no
// holder in synchronous ones. Main thread only.
class ResourceBundles {
  public:
    virtual ~ResourceBundles() = default;

    static ResourceBundles& Get();
    // None puts the default back.
    static void Set(std::shared_ptr<ResourceBundles> bundles);

    // Whether the bundle module exists.
    virtual bool Exists();
    // The template arrives in done (none when it cannot be had: an unknown name, a bundle that
    // cannot be opened).
    virtual void LoadPrefabAsync(const std::string& name,
                                 std::function<void(std::shared_ptr<engine::Asset>)> done,
                                 const std::string& holder);
    // The template from a bundle that is open already, recording one use under the holder.
    virtual std::shared_ptr<engine::Asset> LoadPrefabSync(const std::string& name, const std::string& holder);
    // Gives one use back; isAssetName: the name is a template's, not a bundle's.
    virtual void ReleaseResource(const std::string& name, const std::string& holder, bool isAssetName);
    virtual std::optional<std::string> LoadConfig(const std::string& path, const std::string& extension);
    virtual std::optional<std::string> LoadConfigBytes(const std::string& path, const std::string& extension);
    virtual std::optional<std::string> LoadConfigString(const std::string& path,
                                                        const std::string& extension);
    virtual std::optional<std::string> LoadLua(const std::string& path);
    virtual std::string ConfigVariantName();
    virtual bool CheckAndListenLoadFinish(std::function<void()> callback);
    // Starts the bundle system (the manifest, the variants, the start-up preload): done when it is
    // ready, failed (with the reason logged) when it cannot start.
    virtual void StartUp(std::function<void()> done, std::function<void()> failed);
};
