/*
 * Runs the start-up step as a walk over one constant table. Execute first attaches AppView if its
 * host is active, then takes the rows top to bottom: each row yields a factory, either the shell's
 * own or one installed in ManagerFactories, and the facade receives it under the row's name. Row
 * order is registration order, so moving a row changes which managers exist when a later one is
 * made.
 */
#include "shell/framework/StartUpCommand.h"

#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "shell/ManagerNames.h"
#include "shell/download/DownloadManager.h"
#include "shell/framework/AppView.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/input/InputManager.h"
#include "shell/timers/TimerManager.h"

namespace {

// The name serves as the key both in ManagerFactories and in the facade; className appears only in
// the warning, so "SceneSchedulerNative" takes no part in the lookup.
struct Row {
    const char* name;
    const char* className;
    ManagerFactory (*shellFactory)();  // the shell's own classes; none for those of higher libraries
};

template <class T>
ManagerFactory Own() {
    // The table stores a pointer to this function, not a finished factory, which lets it stay
    // constexpr; the factory is built when Execute reaches the row.
    return ManagerFactoryOf<T>(typeid(T).name());
}

// The registration table, in its order. GameManager's modules are made while it is attached
// (row 8), before the input, audio and download managers exist.
constexpr Row kManagers[] = {
    {ManagerNames::LoginManager, "LoginManager", nullptr},
    {ManagerNames::LuaManager, "LuaManager", nullptr},
    {ManagerNames::SceneScheduler, "SceneSchedulerNative", nullptr},
    {ManagerNames::BundleManager, "BundleLoadManager", nullptr},
    {ManagerNames::PanelManager, "PanelManager", nullptr},
    {ManagerNames::TimeManager, "TimerManager", &Own<ClientFramework::TimerManager>},
    {ManagerNames::ResourceManager, "ResourceManager", nullptr},
    {ManagerNames::GameManager, "GameManager", &Own<ClientFramework::GameManager>},
    {ManagerNames::UserInput, "InputManager", &Own<ClientFramework::InputManager>},
    {ManagerNames::AudioMgr, "AudioManager", nullptr},
    {ManagerNames::DownloadManager, "DownloadManager", &Own<ClientFramework::DownloadManager>},
};

}  // namespace

void StartUpCommand::Execute(IMessage&) {
    if (auto* host = engine::Runtime::Current().FindActive("GlobalGenerator")) host->Add<AppView>();
    auto& facade = GameFacade::Instance();
    for (const Row& row : kManagers) {
        // A shell factory wins without ManagerFactories being asked; a row with neither leaves the
        // remaining rows unaffected.
        if (row.shellFactory) {
            facade.RegisterManager(row.name, row.shellFactory());
        } else if (const ManagerFactory* factory = ManagerFactories::Find(row.name)) {
            facade.RegisterManager(row.name, *factory);
        } else {
            engine::Log::Warning(std::string("[StartUpCommand]no ") + row.className + " is installed; " +
                                 row.name + " is not registered");
        }
    }
}
