#include "boot/ClientBoot.h"

#include "boot/ScriptBinder.h"
#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/Runtime.h"
#include "script/LuaManager.h"

namespace boot {

void InstallScriptBinding() {
    LuaManager::SetBinder(&ScriptBinder::Bind);
}

void WireFrameServices(engine::Runtime& runtime) {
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
}

}  // namespace boot
