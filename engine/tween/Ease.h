#pragma once
#include <cstdint>

namespace engine {

// The easing families of the tween runner: linear, then sine, quad, cubic, quart, quint, expo,
// circ, back, elastic and bounce, each as in, out and in-out.
enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int32_t kEaseCount = static_cast<int32_t>(Ease::InOutBounce) + 1;

// The eased factor of t in [0, 1]: 0 at 0 and 1 at 1 for every kind; back and elastic overshoot
// in between. A t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
