/*
 * Records immediate-mode labels and buttons in the newest recorder, which a render-phase hook
 * empties before each pass. The static draw calls go through Drawing, which finds that recorder
 * and turns them down outside the render phase. Queued clicks are kept apart from the record, so
 * they survive the clearing until a button of the same text takes them.
 */
#include "engine/render/GuiPass.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/world/Runtime.h"

namespace engine {

namespace {
GuiPass* g_current = nullptr;
}  // namespace

GuiPass::GuiPass(Runtime& runtime) : runtime_(runtime), previous_(g_current) {
    hook_ = runtime_.AddPhaseHook(
        FramePhase::Render,
        [this] {
            labels_.clear();
            buttons_.clear();
            frame_ = runtime_.GetClock().frameCount;
        },
        kClearOrder);
    g_current = this;
}

GuiPass::~GuiPass() {
    runtime_.RemovePhaseHook(hook_);
    if (g_current == this) g_current = previous_;
}

GuiPass* GuiPass::CurrentOrNull() {
    return g_current;
}

GuiPass* GuiPass::Drawing(const std::string& what) {
    GuiPass* pass = g_current;
    if (!pass) return nullptr;
    if (!pass->runtime_.InFrame() || pass->runtime_.Phase() != FramePhase::Render) {
        Log::Error("[GUI] a " + what + " can only be drawn during the GUI pass");
        return nullptr;
    }
    return pass;
}

void GuiPass::Label(const Rect& rect, std::string text, const GuiStyle& style) {
    if (GuiPass* pass = Drawing("label: " + text))
        pass->labels_.push_back({rect, std::move(text), style.fontSize, style.textColor});
}

bool GuiPass::Button(const Rect& rect, std::string text, const GuiStyle& style) {
    GuiPass* pass = Drawing("button: " + text);
    if (!pass) return false;
    // One call takes at most one click: with "OK" queued twice, the first two OK buttons return
    // true and a third returns false. The search needs the text, so it comes before the move
    // below.
    auto click = std::find(pass->clicks_.begin(), pass->clicks_.end(), text);
    const bool clicked = click != pass->clicks_.end();
    if (clicked) pass->clicks_.erase(click);
    pass->buttons_.push_back({rect, std::move(text), style.fontSize, style.textColor});
    return clicked;
}

}  // namespace engine
