#include "boot/ServiceSlots.h"

#include "camera/CameraPorts.h"
#include "config/ConfigPorts.h"
#include "engine/base/Log.h"
#include "net/NetPorts.h"
#include "resources/ResourcesPorts.h"
#include "scenes/ScenesPorts.h"
#include "script/ScriptPorts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameModule.h"
#include "tween/TweenPorts.h"
#include "ui/UiPorts.h"

namespace boot {

namespace {

// What fills the slots of subsystems that are not built yet.

template <class I>
ServiceSlot Slot(const char* name, const char* owner, const char* filledBy, const char* waitingFor = "") {
    return ServiceSlot{name, owner, filledBy, waitingFor, [] { return shell::Port<I>::Installed(); }};
}

ServiceSlot Manager(const char* name, const char* filledBy, const char* waitingFor = "") {
    const std::string registration = name;
    const bool own = std::string(filledBy) == "shell";
    return ServiceSlot{name, "shell", filledBy, waitingFor, [registration, own] {
                           return own || ManagerFactories::Find(registration) != nullptr;
                       }};
}

ServiceSlot Module(const char* name, const char* filledBy, const char* waitingFor = "") {
    const std::string registration = name;
    return ServiceSlot{name, "shell", filledBy, waitingFor,
                       [registration] { return GameModuleFactories::Has(registration); }};
}

}  // namespace

const std::vector<ServiceSlot>& ServiceSlots() {
    using namespace shell;
    static const std::vector<ServiceSlot> slots = {
        Slot<LanguagePort>("LanguagePort", "shell", "config"),
        Slot<ServerConfigPort>("ServerConfigPort", "shell", "config"),
        Slot<ClientConfigPort>("ClientConfigPort", "shell", "config"),
        Slot<WordFilterPort>("WordFilterPort", "shell", "device"),
        Slot<DeviceToolPort>("DeviceToolPort", "shell", "device"),
        Slot<PlayerPrefsXPort>("PlayerPrefsXPort", "shell", "device"),
        Slot<ServerClockPort>("ServerClockPort", "shell", "net"),
        Slot<SdkPort>("SdkPort", "shell", "net"),
        Slot<HttpDownloaderPort>("HttpDownloaderPort", "shell", "net"),
        Slot<ResourceManagerPort>("ResourceManagerPort", "shell", "resources"),
        Slot<BundleModulePort>("BundleModulePort", "shell", "resources"),
        Slot<ResourceUpdatePort>("ResourceUpdatePort", "shell", "resources"),
        Slot<UiCameraPort>("UiCameraPort", "shell", "ui"),
        Slot<PanelManagerPort>("PanelManagerPort", "shell", "script"),
        Slot<LoginManagerPort>("LoginManagerPort", "shell", "login"),
        Slot<WaitingPanelPort>("WaitingPanelPort", "shell", "login"),
        Slot<FadePort>("FadePort", "shell", "login"),
        Slot<MessageBoxPort>("MessageBoxPort", "shell", "login"),
        Slot<SceneControlsPort>("SceneControlsPort", "shell", "scenes"),
        Slot<CharacterModelPort>("CharacterModelPort", "shell", "scenes"),
        Slot<DialoguePort>("DialoguePort", "shell", "battle"),
        Slot<IConfigSource>("IConfigSource", "config", "resources"),
        Slot<SdkChannelPort>("SdkChannelPort", "config", "net"),
        Slot<LoadingScreenPort>("LoadingScreenPort", "config", "resources"),
        Slot<LoginReplyPort>("LoginReplyPort", "net", "login"),
        Slot<GameDataPort>("GameDataPort", "net", "script"),
        Slot<SDKPlayerData>("SDKPlayerData", "net", "script"),
        Slot<ResUpdatePanelSource>("ResUpdatePanelSource", "resources", "login"),
        Slot<UiConfigPort>("UiConfigPort", "resources", "ui"),
        Slot<ActorControllerPort>("ActorControllerPort", "resources", "battle"),
        Slot<BubbleCanvasPort>("BubbleCanvasPort", "ui", "scenes"),
        Slot<AudioListenerPort>("AudioListenerPort", "camera", "battle"),
        Slot<SubCameraPort>("SubCameraPort", "camera", "scenes"),
        Slot<OverlayMaterialPort>("OverlayMaterialPort", "ui", "scenes"),
        Slot<SceneLoadingPort>("SceneLoadingPort", "ui", "scenes"),
        Slot<Brenlow::TweenUiPort>("TweenUiPort", "tween", "ui"),
        Slot<ScriptBinderPort>("ScriptBinderPort", "script", "boot"),
        Slot<SceneActorPort>("SceneActorPort", "scenes", "battle"),
        Slot<SceneBattlePort>("SceneBattlePort", "scenes", "battle"),
        Slot<SceneSoundPort>("SceneSoundPort", "scenes", "battle"),
    };
    return slots;
}

const std::vector<ServiceSlot>& StartUpManagers() {
    static const std::vector<ServiceSlot> managers = {
        Manager("LoginManager", "login"),        Manager("LuaManager", "script"),
        Manager("SceneScheduler", "scenes"),     Manager("BundleManager", "resources"),
        Manager("PanelManager", "script"),       Manager("TimeManager", "shell"),
        Manager("ResourceManager", "resources"), Manager("GameManager", "shell"),
        Manager("UserInput", "shell"),           Manager("AudioMgr", "battle"),
        Manager("DownloadManager", "shell"),
    };
    return managers;
}

const std::vector<ServiceSlot>& GameModules() {
    static const std::vector<ServiceSlot> modules = {
        Module("PoolModule", "resources"),     Module("MessageManager", "net"),
        Module("RoleController", "script"),    Module("CameraModule", "camera"),
        Module("TimelineModule", "device"),    Module("ScalableScriptTimer", "device"),
        Module("NormalScriptTimer", "device"),
    };
    return modules;
}

void ReportWaitingServices() {
    auto report = [](const std::vector<ServiceSlot>& list, const char* what) {
        for (const ServiceSlot& slot : list)
            if (!slot.waitingFor.empty())
                engine::Log::Info("[Boot]" + std::string(what) + " " + slot.name + " waits for " +
                                  slot.waitingFor + "; it runs its plain default");
    };
    report(ServiceSlots(), "service");
    report(StartUpManagers(), "manager");
    report(GameModules(), "game module");
}

}  // namespace boot
