/*
 * Fades a full-screen image between clear and black. FadeIn and FadeOut only choose the two
 * colours; Fade starts the colour tween and, beside it, a timer of the same duration that runs the
 * request's callbacks. The timer moves only through UpdateTimers, and CloseUI clears it.
 */
#include "login/panels/UI_FadeInOut_Update.h"

#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace {
constexpr engine::Color kClear(0, 0, 0, 0);
constexpr engine::Color kBlack(0, 0, 0, 1);
}  // namespace

// The alpha goes from 0 to 1, so the screen ends up black; FadeOut is the one that uncovers it.
void UI_FadeInOut_Update::FadeIn(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                                 std::function<void()> action) {
    Fade(kClear, kBlack, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Update::FadeOut(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                                  std::function<void()> action) {
    Fade(kBlack, kClear, duration, std::move(luaFunc), std::move(action));
}

void UI_FadeInOut_Update::Fade(engine::Color from, engine::Color to, float duration,
                               std::shared_ptr<shell::ScriptFunction> luaFunc, std::function<void()> action) {
    auto request = std::make_shared<Request>(
        Request{engine::Handle<UI_FadeInOut_Update>(this), std::move(luaFunc), std::move(action)});
    engine::Image* image = m_Image_Black.Get();
    // Without the image neither tween nor timer starts, and the callbacks are not run.
    if (!image) return;
    // One colour tween per image (its slot): a new request restarts from its own start colour, and
    // the tween it replaces ends without its completion.
    engine::Handle<engine::Image> black(image);
    auto tween = engine::TweenRunner::Current().To<engine::Color>(
        [black] { return black ? black->GetColor() : engine::Color(); },
        [black](const engine::Color& c) {
            if (engine::Image* i = black.Get()) i->SetColor(c);
        },
        to, duration);
    tween->From(from)
        .SetEase(engine::Ease::Linear)
        .SetTarget(image)
        .SetSlot("color")
        .OnComplete([black](engine::Tween&) {
            if (engine::Image* i = black.Get()) i->raycastTarget = false;
        });
    image->raycastTarget = true;
    m_Timers.DelayCall(duration, [request] {
        // The script function may have died during the fade, so it is checked only now; it runs
        // before the native action.
        if (request->_kluaFunc && request->_kluaFunc->IsAlive()) request->_kluaFunc->Call({});
        if (request->_kAction) request->_kAction();
    });
}

void UI_FadeInOut_Update::UpdateTimers() {
    m_Timers.Tick(engine::Clock::Delta());
}

void UI_FadeInOut_Update::CloseUI() {
    // Cleared before closing, so callbacks still waiting for their duration are dropped.
    m_Timers.Clear();
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), false);
}
