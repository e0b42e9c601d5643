#pragma once
#include <optional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// Fades the graphics of its object (and, with includeChildren, of its active descendants when
// the list is first built), or its canvas group when the object had one as the tween started.
class uTweenAlpha : public uTweenValue<float> {
  public:
    static uTweenAlpha* Begin(engine::SceneObject* go, float from, float to, float duration = 1,
                              float delay = 0);

    bool includeChildren = false;
    bool useCanvasGroup = false;
    float alphaValue = 0;

    // The last alpha written (not the graphics' live alpha); a write applies it.
    float value() const override { return alphaValue; }
    void SetValue(const float& v) override;

  protected:
    void StartStep() override;
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }

  private:
    engine::CanvasGroup* GetCanvasGroup();
    const std::vector<engine::Handle<engine::Graphic>>& GetGraphics();
    std::optional<std::vector<engine::Handle<engine::Graphic>>> cachedGraphics_;
    engine::Handle<engine::CanvasGroup> cachedCanvasGroup_;
};

}  // namespace Brenlow
