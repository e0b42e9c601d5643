/*
 * Keeps one controller that opens the queue panel and passes text and close requests on to it.
 * ShowQueue reuses a panel that is already there; otherwise it asks the panel manager for one and
 * finishes in the callback. A close that comes in between is remembered in a flag and carried out
 * when the panel arrives.
 */
#include "login/panels/LoginQueuePanel.h"

#include <memory>

#include "engine/base/StaticState.h"
#include "engine/world/SceneObject.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace {
std::unique_ptr<LoginQueuePanelController>& Slot() {
    static std::unique_ptr<LoginQueuePanelController> instance;
    return instance;
}
}  // namespace

LoginQueuePanelController& LoginQueuePanelController::GetInst() {
    if (!Slot()) Slot() = std::make_unique<LoginQueuePanelController>();
    return *Slot();
}

void LoginQueuePanelController::ResetForTesting() {
    Slot().reset();
}

void LoginQueuePanelController::ShowQueue(const std::string& sContentStr,
                                          LoginQueuePanel::ClickHandler kFunc) {
    if (LoginQueuePanel* panel = m_Panel.Get()) {
        panel->ShowContent(sContentStr, std::move(kFunc));
        return;
    }
    m_Opening = true;
    // A new show cancels a close remembered from an earlier one. Both flags are set before
    // CreatePanel, so they are right whenever the callback runs.
    m_CloseWhenCreated = false;
    ClientFramework::PanelManager::CreatePanel(
        kPanelPath,
        [this, sContentStr, kFunc = std::move(kFunc)](engine::SceneObject* object) {
            // ResetForTesting may have destroyed this controller meanwhile, so the pointer is
            // compared before any member is touched.
            if (Slot().get() != this) return;
            m_Opening = false;
            m_Panel.Reset(object ? object->Get<LoginQueuePanel>() : nullptr);
            LoginQueuePanel* panel = m_Panel.Get();
            if (!panel) return;
            if (m_CloseWhenCreated) {
                // The queue ended while its panel was being made: it must not stay open.
                m_CloseWhenCreated = false;
                panel->CloseUI();
                return;
            }
            panel->ShowContent(sContentStr, kFunc);
        },
        false);
}

void LoginQueuePanelController::UpdateQueueText(const std::string& text) {
    if (LoginQueuePanel* panel = m_Panel.Get()) panel->UpdateContent(text);
}

void LoginQueuePanelController::CloseQueue() {
    if (LoginQueuePanel* panel = m_Panel.Get()) {
        panel->CloseUI();
        return;
    }
    // With no panel open or on its way there is nothing to close.
    if (m_Opening) m_CloseWhenCreated = true;
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kLoginQueuePanelControllerRegistered = engine::StaticState::Register(
    "LoginQueuePanelController", [] { LoginQueuePanelController::ResetForTesting(); });
}  // namespace
