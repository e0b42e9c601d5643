#pragma once
#include "engine/ui/Slider.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// Fills a scroll bar: each sample rolls the value over and sets it as the bar's handle size.
class uTweenScrollbar : public uTweenValue<float> {
  public:
    static uTweenScrollbar* Begin(engine::Scrollbar* bar, float from, float to, float duration, float delay);

    bool NeedCarry = false;

    // The bar on this object, looked up on every read (logged when there is none).
    engine::Scrollbar* cacheScrollbar();
    // With NeedCarry a value of 1 or more, without it only one above 1, loses its whole part.
    void SetScrollbarValue(float value);

  protected:
    void OnSample(float factor, bool) override { SetScrollbarValue(from + (to - from) * factor); }

  private:
    engine::Handle<engine::Scrollbar> scrollbar_;
};

}  // namespace Brenlow
