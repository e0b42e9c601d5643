/*
 * Runs screen fades through one shared service and its fade panel. The first GetInst creates the
 * service and asks for the panel; until that arrives, Fade stores the request, and
 * OnFadePanelCreated sends it through Fade again. CloseUI drops what is queued, closes the panel
 * and gives up the shared instance, so the next GetInst starts with a new service and panel.
 */
#include "login/panels/UI_FadeInOut_Manager.h"

#include "engine/base/StaticState.h"
#include "engine/world/SceneObject.h"
#include "login/panels/FadePanel.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

std::shared_ptr<UI_FadeInOut_Manager>& UI_FadeInOut_Manager::Instance() {
    static std::shared_ptr<UI_FadeInOut_Manager> instance;
    return instance;
}

void UI_FadeInOut_Manager::ResetForTesting() {
    Instance().reset();
}

UI_FadeInOut_Manager* UI_FadeInOut_Manager::GetInst() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_shared<UI_FadeInOut_Manager>();
        // Weak, so that a pending panel request does not keep a dropped service alive.
        std::weak_ptr<UI_FadeInOut_Manager> self = instance;
        ClientFramework::PanelManager::CreatePanel(
            kPanelPath,
            [self](engine::SceneObject* panel) {
                auto service = self.lock();
                if (!service || service->m_Closed) {
                    // The service was closed while its panel was being made: a late panel would
                    // leave the screen black with nothing to uncover it, so it goes at once.
                    if (panel)
                        if (auto* fade = panel->Get<FadePanel>()) fade->CloseUI();
                    return;
                }
                service->OnFadePanelCreated(panel);
            },
            false);
    }
    return instance.get();
}

void UI_FadeInOut_Manager::FadeIn(float duration, LuaFunc luaFunc, std::function<void()> action) {
    Fade(true, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Manager::FadeOut(float duration, LuaFunc luaFunc, std::function<void()> action) {
    Fade(false, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Manager::Fade(bool toBlack, float duration, LuaFunc luaFunc, std::function<void()> action) {
    float& pending = toBlack ? m_PendingFadeInTime : m_PendingFadeOutTime;
    if (FadePanel* panel = m_FadePanel.Get()) {
        if (toBlack)
            panel->FadeIn(duration, std::move(luaFunc), std::move(action));
        else
            panel->FadeOut(duration, std::move(luaFunc), std::move(action));
        // On a replay this clears the stored time, so the request is no longer pending.
        pending = -1;
        return;
    }
    // Queued: a new request's callbacks replace the earlier one's.
    pending = duration;
    if (m_PendingLuaFunc) {
        m_PendingLuaFunc->Dispose();
        m_PendingLuaFunc.reset();
    }
    m_PendingLuaFunc = std::move(luaFunc);
    m_PendingAction = std::move(action);
}

void UI_FadeInOut_Manager::OnFadePanelCreated(engine::SceneObject* object) {
    m_FadePanel.Reset(object ? object->Get<FadePanel>() : nullptr);
    // -1 marks no request, so a fade of length 0 still counts as one.
    if (m_PendingFadeInTime >= 0)
        FadeIn(m_PendingFadeInTime, m_PendingLuaFunc, m_PendingAction);
    else if (m_PendingFadeOutTime >= 0)
        FadeOut(m_PendingFadeOutTime, m_PendingLuaFunc, m_PendingAction);
}

void UI_FadeInOut_Manager::CloseUI() {
    if (m_PendingLuaFunc) {
        m_PendingLuaFunc->Dispose();
        m_PendingLuaFunc.reset();
    }
    m_PendingAction = nullptr;
    // The panel callback needs this flag: lastClosed below keeps the closed service alive, so its
    // weak pointer can still lock.
    m_Closed = true;
    if (FadePanel* panel = m_FadePanel.Get()) {
        m_FadePanel.Reset(nullptr);
        panel->CloseUI();
    }
    auto& instance = Instance();
    // A service made by a script's New is not the shared one and leaves that alone.
    if (instance.get() == this) {
        static std::shared_ptr<UI_FadeInOut_Manager> lastClosed;
        // Dropping the last share here would destroy this object in the middle of its own method.
        // The static holds it until the next close replaces it.
        lastClosed = std::move(instance);
        instance.reset();
    }
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kUI_FadeInOut_ManagerRegistered =
    engine::StaticState::Register("UI_FadeInOut_Manager", [] { UI_FadeInOut_Manager::ResetForTesting(); });
}  // namespace
