/*
 * Checks how the engine parses numbers from text, rounds them and converts them to integers, with
 * ties going to the even neighbour. The parsing tests load the output with 99 first, so a refused
 * text must both return false and leave the output as it was. The conversions come in two kinds:
 * the Try functions return false for NaN and for results out of range, while the plain ones clamp
 * to the nearest limit and turn NaN into 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/Numbers.h"

using namespace engine;

// White space around the number, one sign and leading zeros are accepted. A space inside, a second
// sign, a fraction, an exponent or a hex prefix makes the whole text invalid.
TEST(Numbers, ParsesIntegers) {
    struct Case {
        const char* text;
        // An empty optional means the text must be refused. The widths have their own columns
        // because 2147483648 fits only the 64-bit one.
        std::optional<int64_t> expected32;
        std::optional<int64_t> expected64;
    } cases[] = {
        {" 7 ", 7, 7},
        {"+7", 7, 7},
        {"-7", -7, -7},
        {"\t42\r\n", 42, 42},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648LL, -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"-2147483649", std::nullopt, -2147483649LL},
        {"9223372036854775807", std::nullopt, 9223372036854775807LL},
        {"-9223372036854775808", std::nullopt, -9223372036854775807LL - 1},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"7.0", std::nullopt, std::nullopt},
        {"+-7", std::nullopt, std::nullopt},
        {"- 7", std::nullopt, std::nullopt},
        {"7 7", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // No case expects 99, so value_or(99) below proves that a failed parse wrote nothing.
        int32_t v32 = 99;
        int64_t v64 = 99;
        EXPECT_EQ(TryParseInt32(c.text, v32), c.expected32.has_value()) << c.text;
        EXPECT_EQ(v32, c.expected32.value_or(99)) << c.text;
        EXPECT_EQ(TryParseInt64(c.text, v64), c.expected64.has_value()) << c.text;
        EXPECT_EQ(v64, c.expected64.value_or(99)) << c.text;
    }
}

// Magnitude is no reason to refuse: 1e400 parses to infinity and 1e-400 to 0, both with success.
TEST(Numbers, ParsesDoubles) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    } good[] = {
        {" 1.5 ", 1.5},  {"-.5", -0.5},       {"7.", 7.0},       {"+2.5E-1", 0.25},
        {"1e3", 1000.0}, {"0.1", 0.1},        {"1e400", inf},    {"-1e400", -inf},
        {"1e-400", 0.0}, {"-Infinity", -inf}, {"infinity", inf},
    };
    for (const auto& c : good) {
        double v = 0;
        ASSERT_TRUE(TryParseDouble(c.text, v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
    // NaN is unequal to itself, so it cannot sit in the table and needs isnan.
    double v = 0;
    ASSERT_TRUE(TryParseDouble("NaN", v));
    EXPECT_TRUE(std::isnan(v));
    // Only the full word is taken for infinity: "infinity" parses above, "inf" does not.
    for (const char* bad :
         {"", " ", ".", "1e", "e5", "inf", "nan(1)", "0x1p3", "1,000", "--1", "+-1", " 1 2", "1.5f"}) {
        double out = 99;
        EXPECT_FALSE(TryParseDouble(bad, out)) << bad;
        EXPECT_EQ(out, 99) << bad;
    }
}

// 4503599627370497 is 2^52 + 1, where doubles have no fraction left. Adding 0.5 and flooring would
// give ...498, so such values must pass through unchanged.
TEST(Numbers, RoundsHalfToEven) {
    struct Case {
        double value, expected;
    } cases[] = {{2.5, 2},       {3.5, 4},       {-2.5, -2},
                 {-3.5, -4},     {0.5, 0},       {1.5, 2},
                 {2.4999999, 2}, {2.5000001, 3}, {4503599627370497.0, 4503599627370497.0},
                 {-0.4, -0},     {1e300, 1e300}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
    // EXPECT_EQ holds 0.0 and -0.0 equal, so the sign of the zero needs its own check.
    EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.4)));
    EXPECT_TRUE(std::isinf(RoundHalfToEven(std::numeric_limits<double>::infinity())));

    // Two decimals on the scaled value, as the scripts' Float conversion needs.
    EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: they go to 12 and 38.
    EXPECT_EQ(RoundHalfToEven(0.375, 2), 0.38);
    EXPECT_EQ(RoundHalfToEven(2.675, 2), 2.68);  // 2.675 * 100 is exactly 267.5 in doubles
    // 1.005f lies just below 1.005, so the scaled value is under 100.5 and goes down to 100
    // without being a tie.
    EXPECT_EQ(static_cast<float>(RoundHalfToEven(static_cast<double>(1.005f), 2)), 1.0f);
    // Scaled by 100 this is 1e19, more than an int64_t holds, so the scaled value must not go
    // through one.
    EXPECT_EQ(RoundHalfToEven(1e17 + 0.0, 2), 1e17);
}

TEST(Numbers, ConvertsTiesToEven) {
    int32_t i32 = 0;
    int64_t i64 = 0;
    EXPECT_TRUE(TryToInt32TiesToEven(2.5, i32));
    EXPECT_EQ(i32, 2);
    EXPECT_TRUE(TryToInt32TiesToEven(-3.5, i32));
    EXPECT_EQ(i32, -4);
    // The range is judged after rounding: this value and -2147483648.5 lie outside the limits but
    // round onto them.
    EXPECT_TRUE(TryToInt32TiesToEven(2147483647.4, i32));
    EXPECT_EQ(i32, 2147483647);
    EXPECT_TRUE(TryToInt32TiesToEven(-2147483648.5, i32));
    EXPECT_EQ(i32, -2147483647 - 1);
    // 2147483647.5 is a tie whose even neighbour is 2147483648, one too many.
    for (double bad : {2147483647.5, -2147483648.6, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(TryToInt32TiesToEven(bad, i32)) << bad;
    EXPECT_FALSE(TryToInt64TiesToEven(9223372036854775807.0, i64));  // that double is 2^63
    // -2^63 is itself the lowest int64_t, so the lower bound is included while 2^63 is not.
    EXPECT_TRUE(TryToInt64TiesToEven(-9223372036854775808.0, i64));
    EXPECT_EQ(i64, std::numeric_limits<int64_t>::min());

    EXPECT_EQ(ToInt32TiesToEven(0.5), 0);
    EXPECT_EQ(ToInt32TiesToEven(1e10), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ToInt32TiesToEven(-1e10), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ToInt32TiesToEven(std::nan("")), 0);
    EXPECT_EQ(ToInt64TiesToEven(1e19), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ToInt64TiesToEven(-1e19), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ToInt64TiesToEven(5000000000.5), 5000000000);
}
