#pragma once
#include <cstdint>
#include <ostream>

namespace engine {

// A rectangle of whole pixels: position and size as signed 32-bit integers, ends exclusive
// (xMax = x + width, yMax = y + height).
struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr int32_t xMax() const { return x + width; }
    constexpr int32_t yMax() const { return y + height; }
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
    friend std::ostream& operator<<(std::ostream& os, const RectInt& r) {
        return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    }
};

}  // namespace engine
