#pragma once
#include <functional>
#include <memory>

#include "engine/base/Object.h"
#include "shell/ScriptValue.h"

class FadePanel;
namespace engine {
class SceneObject;
}

// The screen fade service: opens the fade panel asynchronously, queues a request that arrives
// before the panel and replays it when the panel is there. Main thread only.
class UI_FadeInOut_Manager {
  public:
    static constexpr const char* kPanelPath = "UI_FadeInOut_Panel";
    using LuaFunc = std::shared_ptr<shell::ScriptFunction>;

    static UI_FadeInOut_Manager* GetInst();
    static bool IsExist() { return static_cast<bool>(Instance()); }
    // The shared service, none before GetInst made it.
    static std::shared_ptr<UI_FadeInOut_Manager> Shared() { return Instance(); }
    // A service that is not the shared one and opens no panel (scripts' New).
    UI_FadeInOut_Manager() = default;

    void FadeIn(float duration, LuaFunc luaFunc, std::function<void()> action);
    void FadeOut(float duration, LuaFunc luaFunc, std::function<void()> action);
    void CloseUI();

    // What tests read.
    FadePanel* Panel() const { return m_FadePanel.Get(); }
    float PendingFadeInTime() const { return m_PendingFadeInTime; }
    float PendingFadeOutTime() const { return m_PendingFadeOutTime; }
    static void ResetForTesting();

  private:
    void Fade(bool toBlack, float duration, LuaFunc luaFunc, std::function<void()> action);
    void OnFadePanelCreated(engine::SceneObject* panel);
    static std::shared_ptr<UI_FadeInOut_Manager>& Instance();

    engine::Handle<FadePanel> m_FadePanel;
    float m_PendingFadeInTime = -1;
    float m_PendingFadeOutTime = -1;
    LuaFunc m_PendingLuaFunc;
    std::function<void()> m_PendingAction;
    bool m_Closed = false;
};
