#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "shell/ShellPorts.h"

namespace engine {
class SceneObject;
}

// The waiting indicator "UI_NetConnecting_Panel": callers open a wait of a kind with ShowUI and
// end it with HideUI; overlapping waits share one indicator, which appears only after a delay and
// disappears with the last wait. Silent and force-silent modes suppress it. Main thread only.
class UI_Waiting_Panel_Manager {
  public:
    static constexpr const char* kPanelPath = "UI_NetConnecting_Panel";
    enum class NetConnectingState : int32_t { None = 0, Shown = 1, Hidden = 2, Reserved = 3 };

    // The shared manager; a new one starts loading its panel.
    static UI_Waiting_Panel_Manager* GetInstance();
    static bool Exists() { return static_cast<bool>(Instance()); }
    // The shared manager, none before GetInstance made it.
    static std::shared_ptr<UI_Waiting_Panel_Manager> Shared() { return Instance(); }
    // A bare manager that loads no panel (scripts' New).
    UI_Waiting_Panel_Manager() = default;

    void ShowUI(FloatType kind);
    void ShowUI(FloatType kind, float delay);
    void HideUI(FloatType kind);
    void ShowImageBG();
    void SetSilentMode(bool flag);
    void SetForceSilentMode(bool flag);
    void CheckAndHideFloatUI();
    void ClearState();
    void ClosedUI();

    NetConnectingState _netConnectingState = NetConnectingState::None;

    // What tests read.
    int32_t NormalCount() const { return _normalCount; }
    int32_t FloatCount() const { return _floatCount; }
    bool PanelReady() const { return _panelReady; }
    engine::SceneObject* PanelRoot() const { return _panelRoot.Get(); }
    static void ResetForTesting();

  private:
    void LoadPanel();
    void OnPanelCreated(engine::SceneObject* panel);
    void ShowPanel(float delay, bool hideText);
    void HidePanel();
    static std::shared_ptr<UI_Waiting_Panel_Manager>& Instance();

    engine::Handle<engine::SceneObject> _panelRoot;
    engine::Handle<engine::SceneObject> _imageBG;
    engine::Handle<engine::SceneObject> _buttonRecover;
    int32_t _floatCount = 0;
    int32_t _normalCount = 0;
    bool _panelReady = false;
    bool _silentMode = false;
    float _showDelay = 0.5f;
    bool _forceSilentMode = false;
    bool _closed = false;
};
