#include "resources/ResourcesServices.h"

#include <memory>

#include "config/ConfigPorts.h"
#include "config/tables/ConfigSource.h"
#include "engine/world/Runtime.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "resources/update/ResourceUpdateModule.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameModule.h"

namespace {

class FacadePort : public shell::ResourceManagerPort {
  public:
    engine::Object* GetInst() override { return ClientFramework::ResourceManager::GetInst(); }
    bool ResourceLoadOk() override {
        auto* facade = ClientFramework::ResourceManager::GetInst();
        return facade && facade->ResourceLoadOk;
    }
    void LoadResource(std::function<void()> onLoaded) override {
        if (auto* facade = ClientFramework::ResourceManager::GetInst())
            facade->LoadResource(std::move(onLoaded));
    }
    void Reset() override { ClientFramework::ResourceManager::Reset(); }
};

// The asset bundle module, once it exists, as the game manager's reset waits on it.
class BundleModuleService : public shell::BundleModulePort {
  public:
    bool HasInstance() override { return AssetBundleModule::GetInst() != nullptr; }
    bool IsLoadingAB() override {
        auto* module = AssetBundleModule::GetInst();
        return module && module->IsLoadingAB();
    }
    void AssetBundleModuleReset() override {
        if (auto* module = AssetBundleModule::GetInst()) module->AssetBundleModuleReset();
    }
};

// The resource update, while its module exists.
class ResourceUpdateService : public shell::ResourceUpdatePort {
  public:
    bool ReviewMode() override { return ResourceUpdateModule::ReviewMode; }
    void ReleaseModule() override {
        if (auto* module = ResourceUpdateModule::GetInst()) module->ReleaseModule();
    }
};

class UpdateScreen : public LoadingScreenPort {
  public:
    void SetLoadingImageState(int32_t buttonType, const std::string& url1, const std::string& url2,
                              int32_t unused) override {
        if (auto* module = ResourceUpdateModule::GetInst())
            module->SetLoadingImageState(buttonType, url1, url2, unused);
    }
};

// Configuration files through the facade's reader (the bundles' configuration area and variants).
class FacadeConfigSource : public IConfigSource {
  public:
    std::optional<std::string> LoadConfigBytes(const std::string& path) override {
        return ClientFramework::ResourceManager::LoadConfigBytes(path);
    }
};

// A manager that is a plain component with a class-wide instance made on a host.
template <class T>
ManagerFactory SingleComponentManager(const char* className) {
    return ManagerFactory{className, [] { return engine::Runtime::Current().FindFirst<T>(); },
                          [](engine::SceneObject& o) -> engine::Component* { return T::GetInst(&o); },
                          [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
}

}  // namespace

void InstallResourcesServices() {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<FacadePort>());
    shell::Port<shell::BundleModulePort>::Set(std::make_shared<BundleModuleService>());
    shell::Port<shell::ResourceUpdatePort>::Set(std::make_shared<ResourceUpdateService>());
    shell::Port<LoadingScreenPort>::Set(std::make_shared<UpdateScreen>());
    // A source set before (a test's folder, a tool's) stays.
    if (!GetConfigSource()) SetConfigSource(std::make_shared<FacadeConfigSource>());
    // The start-up registers the facade as "ResourceManager" and the bundle loader as
    // "BundleManager": the one instance of each, on the application object when none exists yet.
    ManagerFactories::Install("ResourceManager",
                              SingleComponentManager<ClientFramework::ResourceManager>("ResourceManager"));
    ManagerFactories::Install("BundleManager",
                              SingleComponentManager<BundleLoadManager>("BundleLoadManager"));
    GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
}
