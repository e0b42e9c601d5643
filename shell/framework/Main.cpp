/*
 * Boots the client: a Main component fires the facade's start-up when it starts, and LazyMain
 * switches two objects on after a delay. CreateGameManagerObj leads to the same start-up, either
 * directly or through a new Main.
 */
#include "shell/framework/Main.h"

#include "engine/world/Routine.h"
#include "engine/world/Runtime.h"
#include "shell/DebugLog.h"
#include "shell/FileLogDebug.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"

namespace ClientFramework {

void Main::InitClass() {
    // The initialiser of a function-local static runs once, so the logging switches are set on the
    // first call and left alone afterwards.
    static const bool done = [] {
        DebugLog::SetEnableState(true, false);
        FileLogDebug::SetIsEditorState(false, true);
        return true;
    }();
    (void)done;
}

Main::Main() {
    InitClass();
}

void Main::OnStart() {
    GameFacade::Instance().StartUp();
}

void Main::CreateGameManagerObj() {
    // Needed besides the constructor's call, because the branch that finds the object builds no
    // Main.
    InitClass();
    if (engine::Runtime::Current().FindActive(ManagerNames::GameManager)) {
        GameFacade::Instance().StartUp();
        return;
    }
    engine::SceneObject::Create(ManagerNames::GameManager)->Add<Main>();
}

}  // namespace ClientFramework

namespace {
// The handles are passed by value, so the coroutine keeps its own copies after OnStart has
// returned. Each is tested after the wait, when it is about to be used.
engine::Routine Activate(engine::Handle<engine::SceneObject> first,
                         engine::Handle<engine::SceneObject> second) {
    engine::WaitSeconds wait(2.0f);
    co_await wait;
    if (first) first->SetActive(true);
    if (second) second->SetActive(true);
}
}  // namespace

void LazyMain::OnStart() {
    StartRoutine(Activate(skillObj, gameManager));
}
