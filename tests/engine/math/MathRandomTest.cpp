/*
 * Draws from a seeded generator and compares the results with fixed rules and with a second run of
 * the same draws. The generator's state sits behind static functions, so each test seeds it with
 * InitState before it draws. What a call returns depends on the calls made since that seed, so
 * adding or reordering draws inside a test changes every later value in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "engine/math/Random.h"

using namespace engine;

TEST(MathRandom, SeedMakesSequencesReproducible) {
    // Mixes three kinds of draw, so reseeding has to reset whatever each of them uses.
    auto draw = [](int seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(Random::value());
        for (int i = 0; i < 8; ++i)
            out.push_back(float(Random::Range(0, 1000)));
        out.push_back(Random::onUnitSphere().x);
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_EQ(draw(-7), draw(-7));
    EXPECT_NE(draw(42), draw(43));
}

TEST(MathRandom, IntRangeExcludesTheUpperEnd) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(-2, 3));
    // Comparing whole sets checks both directions: nothing outside the range turned up, and each
    // of the five values did.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed ends give the first argument back, not a value between 2 and 5.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The full int span does not overflow.
    for (int i = 0; i < 100; ++i) {
        const int r = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
    }
}

TEST(MathRandom, FloatRangeIncludesBothEnds) {
    // value() is 24 random bits over 2^24 - 1, so both 0 and 1 come up; this seed's stream has
    // both within its first 1.2 million draws (another generator needs another seed).
    Random::InitState(270);
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < 1'200'000 && !(sawZero && sawOne); ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero = sawZero || v == 0.0f;
        sawOne = sawOne || v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    float lo = 10, hi = -10;
    for (int i = 0; i < 10000; ++i) {
        const float r = Random::Range(-2.0f, 3.0f);
        lo = std::min(lo, r), hi = std::max(hi, r);
        const float reversed = Random::Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 3.0f);
    // About 20 of 10000 draws over a width of 5 should land within 0.01 of each end.
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_TRUE(std::isfinite(Random::Range(-3e38f, 3e38f)));  // b - a would overflow
}

TEST(MathRandom, GeometricSamples) {
    Random::InitState(9);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-6f);
    }
}

TEST(MathRandom, ShuffleSwapsFrontToBack) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    Random::InitState(7);
    Random::Shuffle(std::span<int>(items));

    // The same draws, replayed by hand: position i swaps with Range(i, count).
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    Random::InitState(7);
    // Ten items take nine draws, as the last has no partner left. Range(i, 10) may return i, which
    // leaves that item in place.
    for (int i = 0; i < 9; ++i)
        std::swap(expected[i], expected[Random::Range(i, 10)]);
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), expected.begin()));

    std::vector<int> one{5};
    Random::Shuffle(std::span<int>(one));
    EXPECT_EQ(one, std::vector<int>{5});
}
