/*
 * Holds the longer scalar helpers: damped smoothing, where the angle version reduces to the plain
 * one, and power-of-two rounding by bit operations.
 */
#include "engine/math/Mathf.h"

#include <cstdint>

#include "engine/math/SmoothDamp.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime,
                                  [](float a, float b) { return a * b; });
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0 || value > (1 << 30)) return 0;
    // Subtracting 1 first lets an exact power map to itself; the shifts then fill every bit below
    // the highest. 5 gives 4 (100b), filled to 7, then 8; 8 gives 7, then 8.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value >= (1 << 30)) return 1 << 30;
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // Strict comparison sends ties up: 6 lies 2 from both 4 and 8 and gives 8.
    return value - previous < next - value ? previous : next;
}

}  // namespace engine
