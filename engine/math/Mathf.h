#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers in single precision, as game code expects them. Angles are in degrees unless a
// name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 360.0f / (PI * 2.0f);
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Two vectors are equal when their squared distance is below this: (1e-5)^2 as a float.
    static constexpr float VectorEqualSqrDistance = 9.9999994e-11f;
    // A vector no longer than this normalises to zero.
    static constexpr float NormalizeMinLength = 1e-5f;

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter arc; the result is not wrapped into [0, 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // +1 for zero and positive values (game code relies on Sign(0) being +1), -1 otherwise.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Relative tolerance of 1e-6 of the larger magnitude, with a floor of 8 * Epsilon so that
    // values near zero compare (almost) exactly rather than being swallowed by an absolute margin.
    static bool Approximately(float a, float b) {
        const float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
    }

    // Rounding to nearest with ties to even, in single precision (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
    static float Round(float f) { return std::nearbyint(f); }
    // Integer results saturate at the ends of the int range; NaN gives 0.
    static int RoundToInt(float f) { return SaturatingToInt(std::nearbyint(f)); }
    static int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
    static int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

    // Hermite interpolation from `from` to `to` with zero slope at both ends; t is clamped.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped smoothing towards target. velocity is the caller's state; maxSpeed may be
    // Infinity; deltaTime is normally the frame's scaled time step. The result never passes the
    // target: when it would, it is the target and velocity becomes 0.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // SmoothDamp along the shorter arc between two angles; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // Powers of two among positive ints (0 and negatives are not powers of two).
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value; 0 for value <= 0 and for values above 2^30, which have
    // none in the int range.
    static int NextPowerOfTwo(int value);
    // The nearest power of two (ties go up); 0 for value <= 0; at most 2^30.
    static int ClosestPowerOfTwo(int value);

  private:
    static int SaturatingToInt(float whole) {
        if (std::isnan(whole)) return 0;
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
};

}  // namespace engine
