#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

// Vertex colours as the mesh helpers convert them: a float channel is clamped to 0..1, times 255,
// its fraction dropped; an 8-bit channel reads back divided by 255.
namespace vertexcolors {

inline uint8_t ToByte(float c) {
    const float clamped = c < 0 ? 0 : (c > 1 ? 1 : c);
    return static_cast<uint8_t>(clamped * 255.0f);
}
inline engine::Color32 ToColor32(const engine::Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
inline engine::Color ToColor(const engine::Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace vertexcolors
