#include "resources/facade/ResourceServices.h"

#include <memory>

#include "config/tables/ConfigSource.h"
#include "resources/facade/ResourceManager.h"
#include "engine/world/Runtime.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/Port.h"
#include "shell/ports/ResourcePorts.h"

namespace {

class FacadePort : public shell::ResourceManagerPort {
  public:
    engine::Object* GetInst() override { return ClientFramework::ResourceManager::GetInst(); }
    bool ResourceLoadOk() override {
        auto* facade = ClientFramework::ResourceManager::GetInst();
        return facade && facade->ResourceLoadOk;
    }
    void LoadResource(std::function<void()> onLoaded) override {
        if (auto* facade = ClientFramework::ResourceManager::GetInst()) facade->LoadResource(std::move(onLoaded));
    }
    void Reset() override { ClientFramework::ResourceManager::Reset(); }
};

// Configuration files through the facade's reader (the bundles' configuration area and variants).
class FacadeConfigSource : public IConfigSource {
  public:
    std::optional<std::string> LoadConfigBytes(const std::string& path) override {
        return ClientFramework::ResourceManager::LoadConfigBytes(path);
    }
};

}  // namespace

void InstallResourceServices() {
    using ClientFramework::ResourceManager;
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<FacadePort>());
    // A source set before (a test's folder, a tool's) stays.
    if (!GetConfigSource()) SetConfigSource(std::make_shared<FacadeConfigSource>());
    // The start-up registers the facade as "ResourceManager": the one facade, on the application
    // object when none exists yet.
    ManagerFactories::Install(
        "ResourceManager",
        ManagerFactory{"ResourceManager", [] { return engine::Runtime::Current().FindFirst<ResourceManager>(); },
                       [](engine::SceneObject& o) -> engine::Component* { return ResourceManager::GetInst(&o); },
                       [](const engine::Component& c) { return dynamic_cast<const ResourceManager*>(&c) != nullptr; }});
}
