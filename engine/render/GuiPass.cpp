#include "engine/render/GuiPass.h"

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

void GuiPass::Label(const Rect& rect, std::string text, const GuiStyle& style) {
    GuiPass* pass = g_current;
    if (!pass) return;
    if (!pass->runtime_.InFrame() || pass->runtime_.Phase() != FramePhase::Render) {
        Log::Error("[GUI] a label can only be drawn during the GUI pass: " + text);
        return;
    }
    pass->labels_.push_back({rect, std::move(text), style.fontSize, style.textColor});
}

}  // namespace engine
