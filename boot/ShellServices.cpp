#include <memory>

#include "boot/ClientBoot.h"
#include "device/DeviceServices.h"
#include "config/json/Client.h"
#include "config/json/ClientEnvironment.h"
#include "config/json/DebugConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/ServerUrlConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LanguageService.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/render/Camera.h"
#include "engine/assets/Sprite.h"
#include "net/ServerClock.h"
#include "net/http/HttpDownloader.h"
#include "net/protocol/MessageManager.h"
#include "net/protocol/ProtocolPorts.h"
#include "net/sdk/SDKManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/facade/ResourceManager.h"
#include "resources/facade/ResourceServices.h"
#include "resources/pools/PoolModule.h"
#include "resources/update/ResUpdatePanel.h"
#include "login/startup/ResUpdatePanelBridge.h"
#include "script/LuaManager.h"
#include "script/player/PlayerGameData.h"
#include "script/player/RoleController.h"
#include "script/ui/PanelManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameModule.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "shell/ports/ClientConfigPorts.h"
#include "shell/ports/ConfigPorts.h"
#include "shell/ports/NetPorts.h"
#include "shell/ports/PresentationPorts.h"
#include "shell/ports/Port.h"
#include "shell/ports/ResourcePorts.h"
#include "shell/ports/ScriptHostPorts.h"
#include "scenes/ScenesServices.h"
#include "ui/root/UIManager.h"

namespace boot {

namespace {

// The localised texts and the language choice of the configuration layer.
class ConfigLanguage : public shell::LanguagePort {
  public:
    std::optional<std::string> GetFromFile(int32_t textType, int32_t id) override {
        return LanguageService::Instance()->GetFromFile(static_cast<TextType>(textType), id);
    }
    void DropCache() override { LanguageService::Clear(); }
    std::string Variant() override { return LanguageMgr::Instance().Variant(); }
    std::optional<std::string> LauncherText(int code) override { return LauncherTexts::GetText(code); }
};

class ConfigServerTexts : public shell::ServerConfigPort {
  public:
    std::optional<std::string> ServerName(int32_t id) override {
        auto game = ServerListConfig::Instance().GetServerConfig(id);
        if (!game) return std::nullopt;
        return game->name.value_or("");
    }
    std::string DebugFileContent() override { return DebugConfig::Instance()->ConfigStr().value_or(""); }
    std::string PackageConfigContent() override {
        return ServerUrlConfig::Instance().GetRawText().value_or("");
    }
};

// The client configuration: the file cipher and the enciphered names, and the fields of the
// built-in configuration that the package settings replace.
class ConfigClient : public shell::ClientConfigPort {
  public:
    bool CheckFileIsEncryptor() override { return Client::CheckFileIsEncryptor(); }
    std::optional<std::string> GetEncryptorExtraFileName() override {
        return Client::GetEncryptorExtraFileName();
    }
    std::optional<std::string> GetEncryptorPkgCustomCfgFileName() override {
        return Client::GetEncryptorPkgCustomCfgFileName();
    }
    std::optional<std::string> DecryptorByBytes(std::string_view bytes) override {
        return Client::DecryptorByBytes(bytes);
    }
    void ResourceClientInfoChanged() override {
        auto config = Client::ResourceClientInfo();
        if (!config) return;
        const PackageClientInfo& info = ResourceClientInfo();
        config->FileServerUrl = info.FileServerUrl;
        config->Sdkid = info.Sdkid;
        config->TalkingDataAppID = info.TalkingDataAppID;
        config->splashType = info.screen.splashType;
    }
};

class NetServerClock : public shell::ServerClockPort {
  public:
    uint64_t ServerUtcMs() override { return ServerClock::ServerUtcMs(); }
    uint64_t ServerLocalMs() override { return ServerClock::ServerLocalMs(); }
};

// The network layer's downloader: five requests per base address with pauses, a stall time-out.
class NetDownload : public shell::FileDownload {
  public:
    explicit NetDownload(std::vector<std::string> baseUrls)
        : downloader_(std::make_shared<HttpDownloader>(std::move(baseUrls))) {}
    engine::Routine Download(std::string file) override { return downloader_->Download(std::move(file)); }
    std::optional<std::string> Error() const override { return downloader_->Error(); }
    const std::string& Bytes() const override {
        static const std::string none;
        return downloader_->Data() ? *downloader_->Data() : none;
    }

  private:
    std::shared_ptr<HttpDownloader> downloader_;
};

class NetDownloads : public shell::HttpDownloaderPort {
  public:
    std::unique_ptr<shell::FileDownload> Create(std::vector<std::string> baseUrls) override {
        return std::make_unique<NetDownload>(std::move(baseUrls));
    }
};

// The panels, as the shell's reset and its native screens reach them.
class ScriptHostPanels : public shell::PanelManagerPort {
  public:
    engine::Object* GetInst() override { return ClientFramework::PanelManager::GetInst(); }
    void Clear() override { ClientFramework::PanelManager::Clear(); }
    void CreatePanel(const std::string& path, bool isLocal,
                     std::function<void(engine::SceneObject*)> onCreated) override {
        ClientFramework::PanelManager::CreatePanel(path, std::move(onCreated), isLocal);
    }
    void ClosePanelUI(engine::SceneObject* panel, bool keepResource) override {
        ClientFramework::PanelManager::ClosePanelUI(panel, keepResource);
    }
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
    // Configured UI sprites load through the module; without it there is none.
    void LoadSprite(int32_t type, int32_t id, std::function<void(std::shared_ptr<engine::Sprite>)> done,
                    bool unload) override {
        auto* module = AssetBundleModule::GetInst();
        if (!module) return shell::BundleModulePort::LoadSprite(type, id, std::move(done), unload);
        module->LoadSprite(
            type, id,
            [done = std::move(done)](std::shared_ptr<engine::Asset> asset) {
                if (done) done(std::dynamic_pointer_cast<engine::Sprite>(std::move(asset)));
            },
            unload);
    }
};

// What the client configuration reads of the SDK bridge (its channels) and of the shell (the package
// customisation's splash notice).
class ShellClientEnvironment : public IClientEnvironment {
  public:
    // The class-wide channel, read without making the SDK manager (and its receiver object).
    int32_t GetSDKChannel() override { return SDKManager::sdkChannel == -1 ? 0 : SDKManager::sdkChannel; }
    int32_t GetBaseChannel() override { return 0; }
    std::optional<std::string> GetSplashCopyRight() override {
        return PackageCustomSystem::PackageCustomCfgMgr::GetInst().SplashCopyRight();
    }
};

// The UI root's camera for the shell's accessors; the other single components come with their
// subsystems.
class UiRootPresentation : public shell::PresentationPort {
  public:
    engine::Object* GetUICamera() override {
        UIManager* manager = UIManager::GetInst();
        return manager ? manager->UICamera() : nullptr;
    }
};

}  // namespace

void InstallShellServices() {
    ManagerFactories::Install("LuaManager", ManagerFactoryOf<LuaManager>("LuaManager"));
    ManagerFactories::Install("PanelManager", ManagerFactoryOf<ClientFramework::PanelManager>("PanelManager"));
    shell::Port<shell::PanelManagerPort>::Set(std::make_shared<ScriptHostPanels>());
    GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
    InstallDeviceServices();
    InstallResourceServices();
    // Once the bundle system is ready the resource facade has the UI root read its asset tables.
    ClientFramework::ResourceManager::SetUIConfigReload([] {
        if (UIManager* manager = UIManager::GetInst()) manager->LoadUIConfig();
    });
    shell::Port<shell::LanguagePort>::Set(std::make_shared<ConfigLanguage>());
    shell::Port<shell::ServerConfigPort>::Set(std::make_shared<ConfigServerTexts>());
    shell::Port<shell::ClientConfigPort>::Set(std::make_shared<ConfigClient>());
    shell::Port<shell::ServerClockPort>::Set(std::make_shared<NetServerClock>());
    shell::Port<shell::HttpDownloaderPort>::Set(std::make_shared<NetDownloads>());
    // The message handlers fill the player's and guild's records and answer the role controller.
    shell::Port<GameDataPort>::Set(std::make_shared<PlayerGameData>());
    GameModuleFactories::Install("MessageManager", [] { return MessageManager::GetInstance(); });
    GameModuleFactories::Install("RoleController", [] { return RoleController::Instance(); });
    shell::Port<shell::BundleModulePort>::Set(std::make_shared<BundleModuleService>());
    shell::Port<shell::PresentationPort>::Set(std::make_shared<UiRootPresentation>());
    if (!GetClientEnvironment()) SetClientEnvironment(std::make_shared<ShellClientEnvironment>());
    shell::Port<ResUpdatePanelSource>::Set(std::make_shared<ResUpdatePanelFromPanels>());
    InstallLoginServices();
    InstallScenesServices();
}

}  // namespace boot
