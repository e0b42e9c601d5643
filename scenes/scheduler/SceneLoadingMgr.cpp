/*
 * Covers the screen during a scene switch and uncovers it afterwards, in one of two styles. The
 * fade style waits for the fade manager's completion callback; the panel style activates an empty
 * scene, opens the panel and waits until it exists. Show and hide branch on the same style field,
 * so a hide undoes what its show did. The handle of the open panel is a static, cleared by
 * CloseLoadingPanel or through StaticState.
 */
#include "scenes/scheduler/SceneLoadingMgr.h"

#include "engine/base/Object.h"
#include "engine/base/StaticState.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "script/ui/PanelManager.h"
#include "ui/root/UIManager.h"

namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// file-level statics are set up.
engine::Handle<engine::SceneObject>& Panel() {
    static engine::Handle<engine::SceneObject> panel;
    return panel;
}
const bool kPanelRegistered =
    engine::StaticState::Register("SceneLoadingMgr", [] { Panel().Reset(nullptr); });

// Waits for a completion action that the fade manager runs.
engine::Routine Fade(bool in, float duration) {
    // Shared with the callback, which may run after this routine has been stopped and its locals
    // are gone.
    auto done = std::make_shared<bool>(false);
    UI_FadeInOut_Manager* fade = UI_FadeInOut_Manager::GetInst();
    auto finish = [done] { *done = true; };
    if (in)
        fade->FadeIn(duration, nullptr, finish);
    else
        fade->FadeOut(duration, nullptr, finish);
    engine::WaitUntil finished([done] { return *done; });
    co_await finished;
}

void CloseFade() {
    if (auto fade = UI_FadeInOut_Manager::Shared()) fade->CloseUI();
}

}  // namespace

engine::SceneObject* SceneLoadingMgr::LoadingPanel() {
    return Panel().Get();
}

void SceneLoadingMgr::CloseLoadingPanel() {
    engine::SceneObject* panel = Panel().Get();
    if (!panel) return;
    // Cleared before the close, so a call made from within it finds no panel and returns.
    Panel().Reset(nullptr);
    ClientFramework::PanelManager::ClosePanelUI(panel);
}

engine::Routine SceneLoadingMgr::ShowRoutine(std::shared_ptr<SceneLoadingMgr> self) {
    if (self->style == LoadingStyle::Fade) {
        // A fresh fade panel: one left open from before may be in the middle of its own fade.
        CloseFade();
        engine::Routine fade = Fade(true, self->fadeDuration);
        co_await fade;
        co_return;
    }
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        engine::Scene* loading = scenes->GetSceneByName(LoadingSceneName);
        if (!loading) loading = scenes->CreateScene(LoadingSceneName);
        if (loading) scenes->SetActiveScene(loading);
    }
    if (MessageBoxManager::Exists()) MessageBoxManager::GetInstance().CloseAndShowNext();
    // A panel still open serves this switch too.
    if (Panel().Get()) co_return;
    auto done = std::make_shared<bool>(false);
    ClientFramework::PanelManager::CreatePanel(
        LoadingPanelName,
        [done](engine::SceneObject* panel) {
            Panel().Reset(panel);
            *done = true;
        },
        false);
    engine::WaitUntil created([done] { return *done; });
    co_await created;
}

engine::Routine SceneLoadingMgr::HideRoutine(std::shared_ptr<SceneLoadingMgr> self) {
    if (self->style == LoadingStyle::Fade) {
        engine::Routine fade = Fade(false, self->fadeDuration);
        co_await fade;
        CloseFade();
        co_return;
    }
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull())
        scenes->UnloadScene(LoadingSceneName);
    CloseLoadingPanel();
    if (UIManager* ui = UIManager::GetInst()) ui->Reset();
}
