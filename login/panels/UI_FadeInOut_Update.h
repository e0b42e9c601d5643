#pragma once
#include <functional>
#include <memory>

#include "engine/ui/Image.h"
#include "login/panels/FadePanel.h"
#include "shell/timers/KTimerManager.h"

// The fade panel's script: tweens the full-screen black image (set in the panel's template) and
// runs each request's callbacks from a one-shot timer of its duration. The image catches touches
// while a tween runs, so nothing under it can be pressed during a fade.
class UI_FadeInOut_Update : public FadePanel {
  public:
    void FadeIn(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                std::function<void()> action) override;
    void FadeOut(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                 std::function<void()> action) override;
    void CloseUI() override;

    // Advances the timers by the scaled frame time.
    void OnUpdate() override { UpdateTimers(); }
    void UpdateTimers();

    KTimerManager m_Timers;
    engine::Handle<engine::Image> m_Image_Black;

  private:
    // What one request runs when its duration has passed.
    struct Request {
        engine::Handle<UI_FadeInOut_Update> panel;
        std::shared_ptr<shell::ScriptFunction> _kluaFunc;
        std::function<void()> _kAction;
    };
    void Fade(engine::Color from, engine::Color to, float duration,
              std::shared_ptr<shell::ScriptFunction> luaFunc, std::function<void()> action);
};
