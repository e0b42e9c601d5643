/*
 * A plain value type for RGBA colour arithmetic, usable in constant expressions apart from the two
 * interpolations and equality. The operators treat the four components alike, alpha included, and
 * do not clamp. Equality goes through the conversion to Vector4 and so takes over its tolerance.
 * The named colours are declared inside the struct and defined below it, where the type is
 * complete.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// A colour as four 32-bit floats, nominally 0..1 (values outside are kept). Equality is
// approximate, as for Vector4.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives transparent black, the same as clear, whereas the constructor with three components
    // sets alpha to 1.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color white, black, red, green, blue, clear, yellow, grey, cyan, magenta;

    static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }
    // Extrapolates when t lies outside 0..1: from 0 to 1 with t = 1.5 gives 1.5, where Lerp stops
    // at 1.
    static Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Alpha is subtracted too: white - red gives (0, 1, 1, 0), which is fully transparent.
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise (tinting).
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
// The slightly warm yellow (1, 235/255, 4/255) that content was tuned against, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace engine
