#include "boot/ClientBoot.h"

#include "battle/BattleComponents.h"
#include "boot/ScriptBinder.h"
#include "engine/anim/AnimSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/ProtobufLog.h"
#include "engine/bridge/LuaLooper.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GuiPass.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/WebService.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "login/LoginComponents.h"
#include "login/startup/LogoManager.h"
#include "net/NetComponents.h"
#include "resources/ResourcesComponents.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/LuaManager.h"
#include "scenes/ScenesComponents.h"
#include "script/ScriptComponents.h"
#include "tween/TweenComponents.h"
#include "shell/FileLogDebug.h"
#include "shell/ShellComponents.h"
#include "ui/UiWraps.h"

namespace boot {

void InstallScriptBinding() {
    LuaManager::SetBinder(&ScriptBinder::Bind);
}

void RegisterComponentTypes() {
    auto& registry = engine::ComponentRegistry::Get();
    // The engine's types, listed here as the engine module's script classes are.
    // Every object has its one transform from creation: by name it is found, never added.
    registry.Register<engine::Transform>("Transform").NotAddable();
    registry.Register<engine::lua::LuaLooper>("LuaLooper");
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterAnimationComponents(registry);
    // Bundles and templates carry curves, clips and controllers.
    engine::RegisterAnimationAssetKinds();
    // The libraries', lowest first.
    RegisterShellComponents(registry);
    RegisterNetComponents(registry);
    RegisterResourcesComponents(registry);
    RegisterTweenComponents(registry);
    RegisterUiLibraryComponents(registry);
    RegisterScriptComponents(registry);
    RegisterLoginComponents(registry);
    RegisterScenesComponents(registry);
    RegisterBattleComponents(registry);
}

void WireLogFile() {
    FileLogDebug::ForwardEngineLog();
    engine::RouteProtobufLogs();
}

void CreateStartUpObjects() {
    engine::SceneObject* update = engine::SceneObject::Create(ResourceUpdateModule::kObjectName);
    update->SetActive(false);
    update->Add<ResourceUpdateModule>()->Configure(UpdatePaths::FromApplication());
    engine::SceneObject* startUp = engine::SceneObject::Create("LogoManager");
    startUp->Add<LogoManager>()->m_ResourceUpdate = update;
}

FrameServices::FrameServices(engine::Runtime& runtime)
    : input_(std::make_unique<engine::InputSystem>(runtime)),
      web_(std::make_unique<engine::WebService>(runtime)),
      gui_(std::make_unique<engine::GuiPass>(runtime)),
      scenes_(std::make_unique<engine::SceneManager>(runtime)) {
    // The package's own scenes (the login scene the launcher opens before any bundle is current).
    scenes_->AddSource(std::make_shared<engine::FolderSceneSource>(engine::Application::Get().dataPath + "/scenes"));
}

FrameServices::~FrameServices() = default;

std::unique_ptr<FrameServices> WireFrameServices(engine::Runtime& runtime) {
    using engine::FramePhase;
    using engine::HookAt;
    // After the destroy pass and the scene loads (order 0), in this order.
    constexpr int kPrefsOrder = 100;
    constexpr int kQuitOrder = 200;
    runtime.AddPhaseHook(
        FramePhase::Destroy, [] { engine::Prefs::Get().SaveIfDirty(); }, kPrefsOrder, HookAt::AfterWork);
    runtime.AddPhaseHook(
        FramePhase::Destroy,
        [&runtime] {
            if (engine::Application::Get().QuitRequested()) runtime.Quit();
        },
        kQuitOrder, HookAt::AfterWork);
    runtime.appPaused.Add([](bool paused) {
        if (paused) engine::Prefs::Get().Save();
    });
    runtime.appQuitting.Add([] { engine::Prefs::Get().Save(); });
    return std::make_unique<FrameServices>(runtime);
}

}  // namespace boot
