/*
 * Connects the script host to the shell, network and SDK code through factories and port slots, so
 * those libraries need not include its classes. Two small adapters forward panel calls to
 * PanelManager and player queries to the session and guild singletons. InstallScriptServices fills
 * the slots and must run before anyone relies on them.
 */
#include "script/ScriptServices.h"

#include <memory>

#include "net/NetPorts.h"
#include "script/LuaManager.h"
#include "script/player/GuildData.h"
#include "script/player/PlayerGameData.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameModule.h"

namespace {

// The panels, as the shell's reset and its native screens reach them.
class ScriptHostPanels : public shell::PanelManagerPort {
  public:
    engine::Object* GetInst() override { return ClientFramework::PanelManager::GetInst(); }
    void Clear() override { ClientFramework::PanelManager::Clear(); }
    void CreatePanel(const std::string& path, bool isLocal,
                     std::function<void(engine::SceneObject*)> onCreated) override {
        // The port and PanelManager take the last two arguments in opposite order. The callback is
        // moved because this adapter does not need it afterwards.
        ClientFramework::PanelManager::CreatePanel(path, std::move(onCreated), isLocal);
    }
    void ClosePanelUI(engine::SceneObject* panel, bool keepResource) override {
        ClientFramework::PanelManager::ClosePanelUI(panel, keepResource);
    }
};

// The player's records as the SDK's reports read them.
class SessionForSdk : public SDKPlayerData {
  public:
    // These getters keep no copy: each call reads the singletons again, so a report sees the
    // values of that moment.
    int64_t Attribute(uint32_t key) override { return PlayerSession::Instance().ValueTable().GetValue(key); }
    uint64_t RoleId() override { return PlayerSession::Instance().Id; }
    std::optional<std::string> RoleName() override { return PlayerSession::Instance().NickName; }
    std::optional<std::string> GuildName() override { return GuildData::Instance().Name; }
};

}  // namespace

void InstallScriptServices() {
    // The installed string is the key of the factory, and the same name is passed on to
    // ManagerFactoryOf, so keep the two equal.
    ManagerFactories::Install("LuaManager", ManagerFactoryOf<LuaManager>("LuaManager"));
    ManagerFactories::Install("PanelManager",
                              ManagerFactoryOf<ClientFramework::PanelManager>("PanelManager"));
    // The slot shares ownership of the adapter, which holds no data of its own.
    shell::Port<shell::PanelManagerPort>::Set(std::make_shared<ScriptHostPanels>());
    // The message handlers fill the player's and guild's records and answer the role controller.
    shell::Port<GameDataPort>::Set(std::make_shared<PlayerGameData>());
    shell::Port<SDKPlayerData>::Set(std::make_shared<SessionForSdk>());
    // The lambda puts off the call to RoleController::Instance() until the factory is used, rather
    // than making it during installation.
    GameModuleFactories::Install("RoleController", [] { return RoleController::Instance(); });
}
