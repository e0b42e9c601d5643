#pragma once
#include <cstdint>
#include <span>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one shared pseudo-random source of the process (PCG32: 64-bit state, 32-bit output). It is
// seeded from the operating system at first use; InitState makes a run reproducible. Main thread
// only. Not for cryptography: keys, IVs and random seeds for ciphers come from OpenSSL.
class Random {
  public:
    static void InitState(int seed);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [a, b], both ends included (a and b may come in either order).
    static float Range(float a, float b);
    // Uniform in [a, b), upper end excluded; a when b <= a.
    static int Range(int a, int b);

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // Fisher-Yates from the front: for each i from 0 to count - 2, swap item i with the item at
    // Range(i, count).
    template <class T>
    static void Shuffle(std::span<T> items) {
        const int count = static_cast<int>(items.size());
        for (int i = 0; i + 1 < count; ++i) {
            using std::swap;
            swap(items[i], items[Range(i, count)]);
        }
    }

  private:
    static uint32_t NextBits();
};

}  // namespace engine
