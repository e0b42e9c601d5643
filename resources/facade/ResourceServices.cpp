#include "resources/facade/ResourceServices.h"

#include <memory>

#include "resources/facade/ResourceManager.h"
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

}  // namespace

void InstallResourceServices() {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<FacadePort>());
}
