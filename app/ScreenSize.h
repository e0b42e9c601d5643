#pragma once
#include <optional>
#include <string_view>

namespace client {

// A screen's or a window's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The largest side --window-size takes: a frame of that size is read back and shown several times
// over, and GL drivers refuse larger framebuffers.
constexpr int kMaxScreenSide = 8192;

// "WxH", each side a whole number from 1 to kMaxScreenSide; none for anything else.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

// The largest size of want's shape that fits inside bounds (the other side rounded down to a whole
// pixel): want itself when it fits, or when either has no area.
ScreenSize FitInside(ScreenSize want, ScreenSize bounds);

}  // namespace client
