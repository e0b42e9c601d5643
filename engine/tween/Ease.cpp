#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the usual overshoot, about 10 %
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// The polynomial families: in, out and in-out of t^n.
float PolyIn(float t, int n) {
    return Pow(t, n);
}
float PolyOut(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float PolyInOut(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InQuint:
            return PolyIn(t, 5);
        case Ease::OutQuint:
            return PolyOut(t, 5);
        case Ease::InOutQuint:
            return PolyInOut(t, 5);
        case Ease::InExpo:
            return t == 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace engine
