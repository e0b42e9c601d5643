/*
 * Checks the conversion between float colours and byte colours in both directions, then the
 * constants, interpolation and per-channel arithmetic of the float type. The conversion runs from
 * a table of edge values to all 256 byte values, so both the rounding and the lossless round trip
 * are held fixed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

using namespace engine;

TEST(MathColor, ToBytesRoundsClampedChannels) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0, 0},          {1, 255},        {0.5f, 128},  // 127.5: ties to even
                 {0.2f, 51},      {-0.3f, 0},      {1.7f, 255},       {0.998f, 254},
                 {2.5f / 255, 2}, {3.5f / 255, 4}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        const Color32 b(Color(c.in, c.in, c.in, c.in));
        EXPECT_EQ(b.r, c.out) << c.in;
        EXPECT_EQ(b.a, c.out) << c.in;
    }
    // Every byte survives the round trip through floats.
    for (int v = 0; v < 256; ++v) {
        const Color32 b(uint8_t(v), uint8_t(255 - v), uint8_t(v), uint8_t(v / 2));
        EXPECT_EQ(Color32(b.ToColor()), b) << v;
    }
    EXPECT_EQ(Color32(255, 128, 0, 64).ToColor(), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
}

TEST(MathColor, ConstantsLerpAndArithmetic) {
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::clear.a, 0);
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    // Per colour channel 0 + 2 * (0.5 - 0) = 1; alpha is 1 at both ends, so extrapolating leaves
    // it at 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::grey, 2), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // Sums are not clamped: alpha 1 + 1 stays 2.
    EXPECT_EQ(Color::cyan + Color::red, Color(1, 1, 1, 2));
}
