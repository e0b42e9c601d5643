#include "engine/math/Random.h"

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// PCG-XSH-RR 64/32 with a fixed stream.
class Pcg32 {
  public:
    explicit Pcg32(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

  private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

Pcg32& Source() {
    static Pcg32 source = [] {
        std::random_device device;
        return Pcg32((uint64_t(device()) << 32) | device());
    }();
    return source;
}

}  // namespace

void Random::InitState(int seed) {
    Source().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

uint32_t Random::NextBits() {
    return Source().Next();
}

float Random::value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float t = value();
    // Weighted sum rather than a + (b - a) * t: exact at both ends and no overflow of b - a.
    const float r = a * (1.0f - t) + b * t;
    return Mathf::Clamp(r, std::fmin(a, b), std::fmax(a, b));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint32_t span = static_cast<uint32_t>(int64_t{b} - int64_t{a});
    // Reject the low values that would make r % span uneven.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do {
        r = NextBits();
    } while (r < threshold);
    return static_cast<int>(int64_t{a} + r % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
