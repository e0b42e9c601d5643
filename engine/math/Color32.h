#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A colour as four bytes. Equality is exact.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel becomes round(clamp01(c) * 255), rounding to nearest with ties to even in single
    // precision (0.5 -> 127.5 -> 128); NaN becomes 0.
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Each channel c / 255.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) = default;

  private:
    static uint8_t ToByte(float c) {
        if (std::isnan(c)) return 0;
        return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(c) * 255.0f));
    }
};

}  // namespace engine
