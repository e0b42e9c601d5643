#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Object;
class Sprite;
}

namespace shell {

// The resource facade (ResourceManager) as the shell uses it. Without the resource layer there is
// no resource base to wait for: nothing reports loaded, and a load request is answered at once.
class ResourceManagerPort {
  public:
    virtual ~ResourceManagerPort() = default;
    // The facade's component, created on first use (LuaHelper.GetResManager); none without one.
    virtual engine::Object* GetInst() { return nullptr; }
    virtual bool ResourceLoadOk() { return false; }
    // Loads the resource base, then calls onLoaded (at once when it is loaded already).
    virtual void LoadResource(std::function<void()> onLoaded) {
        if (onLoaded) onLoaded();
    }
    // The facade's class-wide reset (pending requests, pools of the resource layer).
    virtual void Reset() {}
    // Marks the resource base as neither loaded nor loading (the return to the update check).
    virtual void ClearLoadState() {}
};

// The asset bundle module as the game manager's reset, the script behaviours and the UI tools use it.
class BundleModulePort {
  public:
    virtual ~BundleModulePort() = default;
    // AssetBundleModule.GetInst gives a live instance.
    virtual bool HasInstance() { return false; }
    virtual bool IsLoadingAB() { return false; }
    virtual void AssetBundleModuleReset() {}
    // Loads the sprite configured for a UI table kind and id without blocking and calls done later,
    // on the main thread, with the sprite or none. Without the module there is no sprite: done runs
    // at once with none.
    virtual void LoadSprite(int32_t /*type*/, int32_t /*id*/, std::function<void(std::shared_ptr<engine::Sprite>)> done,
                            bool /*unload*/) {
        if (done) done(nullptr);
    }
};

}  // namespace shell

namespace shell {

// The resource update (ResourceUpdateModule) as the shell uses it.
class ResourceUpdatePort {
  public:
    virtual ~ResourceUpdatePort() = default;
    // Review builds skip the update and keep the waiting panel silent.
    virtual bool ReviewMode() { return false; }
    // Closes the resource update module once the client enters the game.
    virtual void ReleaseModule() {}
};

}  // namespace shell
