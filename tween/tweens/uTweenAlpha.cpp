/*
 * Applies a tweened alpha either to the object's canvas group or to a list of graphics. StartStep
 * picks the route, each sample arrives through SetValue, and both the group and the list are
 * looked up on first use and then kept in handles.
 */
#include "tween/tweens/uTweenAlpha.h"

namespace Brenlow {

uTweenAlpha* uTweenAlpha::Begin(engine::SceneObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenAlpha>(Require(go, "uTweenAlpha"), from, to, duration, delay);
}

void uTweenAlpha::SetValue(const float& v) {
    // Stored before anything is written, so value() reports it even when no target is left.
    alphaValue = v;
    if (useCanvasGroup) {
        // A canvas group destroyed since the start takes nothing (the graphics are not used instead).
        if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(v);
        return;
    }
    for (const auto& h : GetGraphics()) {
        if (engine::Graphic* graphic = h.Get()) {
            // Only the alpha changes; red, green and blue are read back and kept.
            engine::Color c = graphic->GetColor();
            c.a = v;
            graphic->SetColor(c);
        }
    }
}

void uTweenAlpha::StartStep() {
    uTweener::StartStep();
    useCanvasGroup = Owner().Get<engine::CanvasGroup>() != nullptr;
}

engine::CanvasGroup* uTweenAlpha::GetCanvasGroup() {
    if (engine::CanvasGroup* held = cachedCanvasGroup_.Get()) return held;
    cachedCanvasGroup_ = Owner().Get<engine::CanvasGroup>();
    return cachedCanvasGroup_.Get();
}

const std::vector<engine::Handle<engine::Graphic>>& uTweenAlpha::GetGraphics() {
    // Built once: graphics added later, or a later change of includeChildren, do not alter the
    // list. An empty result is also kept and not searched for again.
    if (!cachedGraphics_) {
        cachedGraphics_.emplace();
        auto graphics = includeChildren ? Owner().FindAllInChildren<engine::Graphic>(false)
                                        : Owner().GetAll<engine::Graphic>();
        for (engine::Graphic* g : graphics)
            cachedGraphics_->emplace_back(g);
    }
    return *cachedGraphics_;
}

}  // namespace Brenlow
