/*
 * Assembles the client around a runtime and then starts it. ComposeClient wires the frame
 * services, component types, library services and script source, and StartClient later creates the
 * lasting objects and picks between the launcher scene and the game manager. Per-library work goes
 * through the table from ClientLibraries, so a library takes part by filling in its face. The work
 * that recurs each frame hangs on hooks that WireFrameServices adds to the runtime.
 */
#include "boot/ClientBoot.h"

#include <filesystem>

#include "battle/core/ZarvoBattleEngine.h"
#include "battle/dialogue/DialogueMgr.h"
#include "battle/dialogue/DialogueStep.h"
#include "boot/ClientLibraries.h"
#include "boot/EmbeddedScripts.h"
#include "boot/ScriptBinder.h"
#include "boot/ServiceSlots.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/ProtobufLog.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GuiPass.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/web/WebService.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "net/Net.h"
#include "resources/bundles/AssetBundleModule.h"
#include "scenes/town/BubbleInfo.h"
#include "script/LuaFileSource.h"
#include "shell/FileLogDebug.h"
#include "shell/ManagerNames.h"
#include "shell/framework/Main.h"

namespace boot {

void RegisterComponentTypes() {
    auto& registry = engine::ComponentRegistry::Get();
    // A library without component types leaves this pointer null, as kBootLibrary does.
    for (const ClientLibrary* library : ClientLibraries())
        if (library->registerComponents) library->registerComponents(registry);
}

void WireLogFile() {
    FileLogDebug::ForwardEngineLog();
    engine::RouteProtobufLogs();
}

namespace {

// The script files: the base library built into the program, then the script bundles, then the
// package's own "lua" folder.
class ProgramScripts : public LuaFileSource {
  public:
    explicit ProgramScripts(std::string packageLua) : package_({std::move(packageLua)}) {}
    std::optional<std::string> LoadLuaFile(const std::string& name) override {
        // Only the built-in lookup uses the completed name: "Engine/Init" and "Engine/Init.lua"
        // both find "Engine/Init.lua" there. The bundles and the package folder receive the name
        // as the script gave it.
        std::string file = name.ends_with(".lua") ? name : name + ".lua";
        // The first source that has the file wins, so a bundle or package file cannot replace a
        // built-in one of the same name.
        if (auto built = BaseLibraryFile(file)) return std::string(*built);
        if (auto bytes = bundles_.LoadLuaFile(name)) return bytes;
        return package_.LoadLuaFile(name);
    }

  private:
    ResourceLuaFileSource bundles_;
    FolderLuaFileSource package_;
};

}  // namespace

std::unique_ptr<FrameServices> ComposeClient(engine::Runtime& runtime) {
    auto services = WireFrameServices(runtime);
    RegisterComponentTypes();
    InstallServices();
    LuaFileSource::Install(std::make_shared<ProgramScripts>(engine::Application::Get().dataPath + "/lua"));
    // The script bundles of a 64-bit process are the "_64" ones.
    AssetBundleModule::SetUse64BitScripts(sizeof(void*) == 8);
    ReportWaitingServices();
    return services;
}

void MakeLongLivedObjects() {
    Net::Instance();
    ZarvoBattleEngine::GetActorRoot();
    ZarvoBattleEngine::GetPSRoot();
    ZarvoBattleEngine::GetSkillRoot();
    DialogueMgr::GetInst();
    DialogueStep::GetActionRoot();
    BubbleInfo::UICanvas_3D_Obj();
}

bool StartClient(bool allowLauncher) {
    MakeLongLivedObjects();
    engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    // The order of the tests matters: the disk is not touched when the launcher is not allowed,
    // and a true result guarantees that scenes is not null for the calls below.
    const bool launcher = allowLauncher && scenes &&
                          std::filesystem::is_directory(engine::Application::Get().streamingAssetsPath);
    if (launcher && scenes->CanLoad(kLauncherScene)) {
        scenes->LoadScene(kLauncherScene);
        return true;
    }
    // Logged only when a package is installed but lacks the scene. The client then carries on with
    // the direct start instead of stopping.
    if (launcher) engine::Log::Error(std::string("[Boot]the package has no scene ") + kLauncherScene);
    // The boot as the update panel's completion starts it when the application object exists:
    // the start-up registers the managers at once, and the game manager drives its modules.
    engine::SceneObject::Create(ManagerNames::GameManager);
    ClientFramework::Main::CreateGameManagerObj();
    return false;
}

FrameServices::FrameServices(engine::Runtime& runtime)
    : input_(std::make_unique<engine::InputSystem>(runtime)),
      web_(std::make_unique<engine::WebService>(runtime)),
      gui_(std::make_unique<engine::GuiPass>(runtime)),
      scenes_(std::make_unique<engine::SceneManager>(runtime)) {
    // The package's own scenes (the login scene the launcher opens before any bundle is current).
    scenes_->AddSource(
        std::make_shared<engine::FolderSceneSource>(engine::Application::Get().dataPath + "/scenes"));
}

// Defined here because the header only forward-declares the four services, and unique_ptr needs
// their full types to delete them. They are destroyed in reverse order of declaration: scenes,
// GUI, web, input.
FrameServices::~FrameServices() = default;

std::unique_ptr<FrameServices> WireFrameServices(engine::Runtime& runtime) {
    using engine::FramePhase;
    using engine::HookAt;
    // After the destroy pass and the scene loads (order 0), in this order.
    constexpr int kPrefsOrder = 100;
    // Larger than kPrefsOrder so that, in the frame that ends the loop, changed preferences are
    // written before Quit is called.
    constexpr int kQuitOrder = 200;
    runtime.AddPhaseHook(
        FramePhase::Destroy, [] { engine::Prefs::Get().SaveIfDirty(); }, kPrefsOrder, HookAt::AfterWork);
    runtime.AddPhaseHook(
        FramePhase::Destroy,
        [&runtime] {
            // The hook holds a reference to the runtime, so it must not run after the runtime is
            // gone.
            if (engine::Application::Get().QuitRequested()) runtime.Quit();
        },
        kQuitOrder, HookAt::AfterWork);
    runtime.appPaused.Add([](bool paused) {
        // The event reports both directions; resuming passes false and writes nothing.
        if (paused) engine::Prefs::Get().Save();
    });
    runtime.appQuitting.Add([] { engine::Prefs::Get().Save(); });
    return std::make_unique<FrameServices>(runtime);
}

}  // namespace boot
