#include "tween/tweens/uTweenScrollbar.h"

#include <cmath>

#include "engine/base/Error.h"

namespace Brenlow {

uTweenScrollbar* uTweenScrollbar::Begin(engine::Scrollbar* bar, float from, float to, float duration,
                                        float delay) {
    if (!bar) throw engine::Error("uTweenScrollbar.Begin: the scroll bar is none");
    return BeginValue<uTweenScrollbar>(bar->Owner(), from, to, duration, delay);
}

engine::Scrollbar* uTweenScrollbar::cacheScrollbar() {
    scrollbar_ = Owner().Get<engine::Scrollbar>();
    if (!scrollbar_) engine::Log::Error("'uTweenScrollbar' can't find 'Scrollbar'");
    return scrollbar_.Get();
}

void uTweenScrollbar::SetScrollbarValue(float value) {
    if (NeedCarry ? value >= 1 : value > 1) value -= std::floor(value);
    if (engine::Scrollbar* bar = cacheScrollbar()) bar->SetSize(value);
}

}  // namespace Brenlow
