/*
 * Keeps one waiting indicator for overlapping waits by counting them. GetInstance makes the shared
 * manager and starts loading the panel; until OnPanelCreated has run, ShowUI ignores its calls.
 * ShowUI and HideUI change the two counts and then decide whether ShowPanel or HidePanel is due.
 * ClosedUI closes the panel and gives up the shared slot, so the next GetInstance starts afresh.
 */
#include "login/panels/UI_Waiting_Panel_Manager.h"

#include "engine/base/StaticState.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "login/LoginScriptEvents.h"
#include "login/panels/FloatDelayCtrl.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

std::shared_ptr<UI_Waiting_Panel_Manager>& UI_Waiting_Panel_Manager::Instance() {
    static std::shared_ptr<UI_Waiting_Panel_Manager> instance;
    return instance;
}

UI_Waiting_Panel_Manager* UI_Waiting_Panel_Manager::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_shared<UI_Waiting_Panel_Manager>();
        // Loaded only after the slot is filled: LoadPanel takes its weak pointer from there, which
        // would be empty inside the constructor.
        instance->LoadPanel();
    }
    return instance.get();
}

void UI_Waiting_Panel_Manager::ResetForTesting() {
    Instance().reset();
}

void UI_Waiting_Panel_Manager::LoadPanel() {
    _panelReady = false;
    // Weak, so that a load under way does not keep a dropped manager alive.
    std::weak_ptr<UI_Waiting_Panel_Manager> self = Instance();
    ClientFramework::PanelManager::CreatePanel(
        kPanelPath,
        [self](engine::SceneObject* panel) {
            auto manager = self.lock();
            if (!manager || manager->_closed) {
                // Closed while its panel was being made: the late panel goes at once, so no
                // indicator is left on screen without a manager.
                if (panel) ClientFramework::PanelManager::ClosePanelUI(panel, false);
                return;
            }
            manager->OnPanelCreated(panel);
        },
        false);
}

void UI_Waiting_Panel_Manager::OnPanelCreated(engine::SceneObject* panel) {
    // A null panel leaves _panelReady false, and ShowUI goes on ignoring waits.
    if (!panel) return;
    _panelReady = true;
    _panelRoot.Reset(panel);
    engine::Transform* bg = panel->GetTransform().FindChildPath("Image_BG");
    engine::Transform* button = panel->GetTransform().FindChildPath("Button_Recover");
    _imageBG.Reset(bg ? &bg->Owner() : nullptr);
    _buttonRecover.Reset(button ? &button->Owner() : nullptr);
    panel->SetActive(false);
    if (auto* o = _imageBG.Get()) o->SetActive(false);
    if (auto* o = _buttonRecover.Get()) o->SetActive(false);
}

void UI_Waiting_Panel_Manager::ShowPanel(float delay, bool hideText) {
    engine::SceneObject* root = _panelRoot.Get();
    if (!root) return;
    root->SetActive(true);
    if (auto* counter = root->Get<FloatDelayCtrl>()) counter->StartTimeCounter(delay, hideText);
    _netConnectingState = NetConnectingState::Shown;
}

void UI_Waiting_Panel_Manager::HidePanel() {
    engine::SceneObject* root = _panelRoot.Get();
    engine::SceneObject* button = _buttonRecover.Get();
    engine::SceneObject* bg = _imageBG.Get();
    // All three parts are needed; if one is missing, neither the event nor the state change
    // happens.
    if (!root || !button || !bg) return;
    LoginScriptEvents::OnGlobalEvent({std::string("OnWaittingPanelVisible"), false});
    _netConnectingState = NetConnectingState::Hidden;
    root->SetActive(false);
    button->SetActive(false);
    bg->SetActive(false);
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType kind) {
    if (_panelReady) ShowUI(kind, _showDelay);
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType kind, float delay) {
    // Before the panel exists there is nothing to show, so the wait is not counted either.
    if (!_panelReady) return;
    if (auto* button = _buttonRecover.Get()) button->SetActive(true);
    // Silence stops only the showing; the wait is counted all the same, so HideUI stays in step.
    const bool silent = _silentMode || _forceSilentMode;
    // Mind the names: NETCONNECTING waits are counted in _normalCount and NORMALWAITTING waits in
    // _floatCount.
    if (kind == FloatType::NETCONNECTING) {
        _normalCount += 1;
        if (_normalCount >= 1 && !silent) ShowPanel(delay, false);
    } else if (kind == FloatType::NORMALWAITTING) {
        _floatCount += 1;
        // An open NETCONNECTING wait takes precedence: its indicator keeps the text, and this wait
        // is only counted.
        if (_floatCount >= 1 && !silent && _normalCount <= 0) ShowPanel(delay, true);
    }
}

// Example with one wait of each kind, both counts 1: ending NETCONNECTING takes _normalCount to 0
// and shows the indicator again without text; ending NORMALWAITTING then takes _floatCount to 0
// and hides it.
void UI_Waiting_Panel_Manager::HideUI(FloatType kind) {
    if (kind == FloatType::NORMALWAITTING) {
        _floatCount -= 1;
        if (_floatCount > 0 || _normalCount > 0) return;
        HidePanel();
        _floatCount = 0;
    } else if (kind == FloatType::NETCONNECTING) {
        _normalCount -= 1;
        if (_normalCount > 0) return;
        if (_floatCount >= 1)
            ShowPanel(_showDelay, true);
        else
            HidePanel();
        // One HideUI too many takes the count from 0 to -1; setting it back keeps the next ShowUI
        // from starting below zero.
        _normalCount = 0;
    }
}

void UI_Waiting_Panel_Manager::ShowImageBG() {
    if (auto* root = _panelRoot.Get()) root->SetActive(true);
    if (auto* button = _buttonRecover.Get()) button->SetActive(true);
}

void UI_Waiting_Panel_Manager::SetSilentMode(bool flag) {
    // Before the panel is ready the call is dropped, flag included.
    if (!_panelReady || flag == _silentMode) return;
    _silentMode = flag;
    if (_normalCount >= 1) {
        if (flag)
            HidePanel();
        else
            ShowPanel(_showDelay, false);
    }
}

void UI_Waiting_Panel_Manager::SetForceSilentMode(bool flag) {
    if (flag == _forceSilentMode) return;
    // Kept even before the panel exists; the calls below then find no root and return.
    _forceSilentMode = flag;
    if (flag)
        HidePanel();
    else
        ShowPanel(_showDelay, false);
}

void UI_Waiting_Panel_Manager::CheckAndHideFloatUI() {
    if (_normalCount > 0 || _floatCount >= 1) {
        HidePanel();
        _normalCount = 0;
        _floatCount = 0;
    }
}

void UI_Waiting_Panel_Manager::ClearState() {
    _normalCount = 0;
    _floatCount = 0;
}

void UI_Waiting_Panel_Manager::ClosedUI() {
    _netConnectingState = NetConnectingState::Hidden;
    // Tells a load still under way to close its panel on arrival.
    _closed = true;
    if (auto* root = _panelRoot.Get()) ClientFramework::PanelManager::ClosePanelUI(root, false);
    _panelRoot.Reset(nullptr);
    auto& instance = Instance();
    // A bare manager made by scripts is not in the slot, and closing it leaves the shared one
    // alone.
    if (instance.get() == this) {
        // The caller may still hold this manager: it lives until the caller's call returns.
        auto keep = std::move(instance);
        instance.reset();
        static std::shared_ptr<UI_Waiting_Panel_Manager> lastClosed;
        lastClosed = std::move(keep);
    }
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kUI_Waiting_Panel_ManagerRegistered = engine::StaticState::Register(
    "UI_Waiting_Panel_Manager", [] { UI_Waiting_Panel_Manager::ResetForTesting(); });
}  // namespace
