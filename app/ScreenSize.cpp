/*
 * Parses a size written as two numbers around an 'x', and shrinks a size to fit bounds while
 * keeping its shape.
 */
#include "app/ScreenSize.h"

#include <algorithm>
#include <charconv>

namespace client {

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole part must be digits: "800x600x2" splits at the first 'x', and "600x2" then
        // fails because parsing stops early.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        if (n < 1 || n > kMaxScreenSide) return std::nullopt;
        return n;
    };
    const std::optional<int> w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return ScreenSize{*w, *h};
}

ScreenSize FitInside(ScreenSize want, ScreenSize bounds) {
    if (want.width < 1 || want.height < 1 || bounds.width < 1 || bounds.height < 1) return want;
    if (want.width <= bounds.width && want.height <= bounds.height) return want;
    // The side that limits fills the bounds; the other is the same fraction of its length, rounded down.
    const long long w = want.width, h = want.height, bw = bounds.width, bh = bounds.height;
    // Compares bw/w with bh/h by cross-multiplying, in long long so the products don't overflow
    // int. 1920x1080 into 1280x1000: 1382400 <= 1920000, so width limits and the height becomes
    // 1080 * 1280 / 1920 = 720.
    if (bw * h <= bh * w) return {bounds.width, static_cast<int>(std::max(1LL, h * bw / w))};
    return {static_cast<int>(std::max(1LL, w * bh / h)), bounds.height};
}

}  // namespace client
