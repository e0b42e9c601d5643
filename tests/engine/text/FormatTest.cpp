/*
 * Checks the composite formatter through tables that pair a format and its arguments with the
 * exact text expected. ExpectCases runs a table through TryFormat, which returns false and gives
 * an error text on failure; Format returns the text or throws FormatError instead. The tables
 * cover default text, braces and alignment, custom and standard number formats and dates. The last
 * two tests give both functions malformed and random formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/text/Format.h"

using namespace engine;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Uses EXPECT and not ASSERT, so one wrong row doesn't hide the rows after it. The format is
// printed with a failure because the rows have no names.
void ExpectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_TRUE(TryFormat(c.format, c.args, out, &error)) << c.format << ": " << error;
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

}  // namespace

TEST(Format, DefaultTextForms) {
    const double inf = std::numeric_limits<double>::infinity();
    // Doubles print the shortest digits that read back as the same value, so 0.1 + 0.2 shows its
    // seventeen digits while 0.1f stays 0.1. The exponent form starts at 1E+15 for a double but at
    // 1E+07 for a float, and below 0.0001 for small values. The lowest int64 is written as a
    // subtraction because its positive digits don't fit the signed type.
    ExpectCases({
        {"{0}", {3}, "3"},
        {"{0}", {3.0}, "3"},
        {"{0}", {-12.0}, "-12"},
        {"{0}", {0.5}, "0.5"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {1e14}, "100000000000000"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {1.5e300}, "1.5E+300"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e-7}, "1E-07"},
        {"{0}", {-0.0}, "-0"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e6f}, "1000000"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0} {1} {2}", {std::nan(""), inf, -inf}, "NaN Infinity -Infinity"},
        {"{0}/{1}", {true, false}, "True/False"},
        {"[{0}]", {nullptr}, "[]"},
        {"{0}", {uint64_t{18446744073709551615ull}}, "18446744073709551615"},
        {"{0}", {int64_t{-9223372036854775807 - 1}}, "-9223372036854775808"},
        {"{0}", {DateTime(2024, 3, 7, 9, 5, 3)}, "2024/03/07 09:05:03"},
        {"{0}{1}{0}", {"a", "b"}, "aba"},
    });
}

TEST(Format, BracesAndAlignment) {
    // In {{{0}}} the first two braces make a literal one and the third opens the item; after the
    // item closes, the last two make the other literal. Alignment comes after formatting: 1.25
    // becomes 1.3 and is then padded to four. Text longer than its width is kept whole.
    ExpectCases({
        {"{{{0}}}", {7}, "{7}"},
        {"{{}}", {}, "{}"},
        {"no items", {}, "no items"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0 , 4 :0.0}]", {1.25}, "[ 1.3]"},
        {"[{0,2}]", {"toolong"}, "[toolong]"},
        // Width counts UTF-16 units: two Chinese characters are two.
        {"[{0,4}]", {"\xE4\xB8\xAD\xE6\x96\x87"}, "[  \xE4\xB8\xAD\xE6\x96\x87]"},
        {"[{0,3}]", {nullptr}, "[   ]"},
    });
}

TEST(Format, CustomNumericFormats) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result that rounds to
    // zero loses its minus sign. Two commas after the last digit divide by 1000 twice: 25000000
    // becomes 25. A percent sign multiplies by 100, but a quoted one is plain text. The section is
    // chosen with rounding in mind: -0.01 under 0.0;(0.0) rounds to zero and uses the first
    // section, not the one for negatives.
    ExpectCases({
        {"{1:0.00}", {"x", 3.14159}, "3.14"},
        {"{0:0.00}M/{1:0.00}M", {1.5, 20.125}, "1.50M/20.13M"},
        {"{0:0.00} M/s", {1048577.0 / 1048576}, "1.00 M/s"},
        {"{0:0} B/s", {512.5}, "513 B/s"},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {0.4}, "0"},
        {"{0:0}", {-0.4}, "0"},
        {"{0:0}", {123456789}, "123456789"},
        {"{0:00}{1}{2:00}{3}", {1, "D", 1, "H"}, "01D01H"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"{0:0.00}", {-0.001}, "0.00"},
        {"{0:0.00}", {0.1f}, "0.10"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#.#}", {0.0}, ""},
        {"{0:0.################}", {0.1 + 0.2}, "0.3"},
        {"{0:#,##0.0}", {1234567.25}, "1,234,567.3"},
        {"{0:#,##0.0}", {0}, "0.0"},
        {"{0:#,##0}", {-1234567}, "-1,234,567"},
        {"{0:0,,}M", {25000000}, "25M"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:'#'0'%'}", {5}, "#5%"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0.0E+00}", {12345.0}, "1.2E+04"},
        {"{0:0.00;(0.00)}", {-1.5}, "(1.50)"},
        {"{0:0.0;(0.0);zero}", {0}, "zero"},
        {"{0:0.0;(0.0)}", {-0.01}, "0.0"},
        {"{0:0.0}", {-0.5}, "-0.5"},
    });
}

TEST(Format, StandardNumericFormats) {
    // Negative hex values take the width of their type: -1 as an int gives eight digits, an int64
    // sixteen. Rounding follows the decimal digits: the double nearest to 1.0005 lies slightly
    // below it, yet F3 gives -1.001. Rounding can also add a digit group, as when 999.96 under N1
    // becomes 1,000.0. E writes at least three exponent digits and G two. G3 turns to the exponent
    // form for 12345 because it has more than three whole digits.
    ExpectCases({
        {"{0:X2}", {10}, "0A"},
        {"{0:X2}", {255}, "FF"},
        {"{0:X2}", {4096}, "1000"},
        {"{0:x2}", {255}, "ff"},
        {"{0:x2}", {0}, "00"},
        {"{0:x}", {-1}, "ffffffff"},
        {"{0:X}", {int64_t{-5000000000}}, "FFFFFFFED5FA0E00"},
        {"{0:X}", {uint64_t{0xFFFFFFFFFFFFFFFFull}}, "FFFFFFFFFFFFFFFF"},
        {"0x{0:X2},", {1}, "0x01,"},
        {"<color=#{0:x2}{1:x2}{2:x2}{3:x2}>{4}</color>",
         {255, 255, 255, 255, "hi"},
         "<color=#ffffffff>hi</color>"},
        {"{0:F}", {3.14159}, "3.14"},
        {"{0:F2}", {2.5}, "2.50"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F1}", {0.05}, "0.1"},
        {"{0:F3}", {-1.0005}, "-1.001"},
        {"{0:F}", {5}, "5.00"},
        {"{0:f1}", {1e21}, "1000000000000000000000.0"},
        {"{0:N}", {1234567.891}, "1,234,567.89"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:N1}", {999.96}, "1,000.0"},
        {"{0:D}", {7}, "7"},
        {"{0:D5}", {-42}, "-00042"},
        {"{0:d3}", {uint64_t{5}}, "005"},
        {"{0:E2}", {12345.678}, "1.23E+004"},
        {"{0:e}", {0}, "0.000000e+000"},
        {"{0:G}", {1e20}, "1E+20"},
        {"{0:g}", {1e20}, "1e+20"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G3}", {0.5}, "0.5"},
        {"{0:R}", {0.1}, "0.1"},
        {"{0:P1}", {0.256}, "25.6 %"},
        {"{0:F2} {0:0.00} {0:G}", {std::nan("")}, "NaN NaN NaN"},
        // Texts, booleans and null take no format.
        {"{0:X2}{1:0.00}{2:F}", {"ab", true, nullptr}, "abTrue"},
    });
    EXPECT_EQ(Format("{0:F2} {1:F2}", {std::nan(""), -std::numeric_limits<double>::infinity()}),
              "NaN -Infinity");
}

TEST(Format, DateTimeArguments) {
    const DateTime when(2024, 3, 7, 15, 30, 0);
    // Only the first colon in an item separates the format, so {0,12:HH:mm} has the format HH:mm,
    // and its five characters are padded with seven spaces. The remainder of 86401 by 86400 is 1,
    // which gives one second past midnight.
    ExpectCases({
        {"{0:yyyy-MM-dd}", {when}, "2024-03-07"},
        {"{0:HH:mm:ss}", {DateTime().AddSeconds(86401 % 86400)}, "00:00:01"},
        {"{0:hh:mm tt}", {when}, "03:30 PM"},
        {"{0:d}", {when}, "2024/03/07"},
        {"[{0,12:HH:mm}]", {when}, "[       15:30]"},
    });
}

TEST(Format, MalformedFormatsAreErrors) {
    // The types matter to the list below: D and X2 are refused for the double at index 1, R for
    // the integer at index 0, and index 3 is one past the end.
    const std::vector<FormatArg> args = {1, 2.5, DateTime(2024, 3, 7)};
    for (const char* bad :
         {"{",         "}",      "a}b",         "{0",       "{0,",       "{0:",
          "{x}",       "{ 0}",   "{-1}",        "{3}",      "{1000000}", "{99999999999999999999}",
          "{0,}",      "{0,-}",  "{0,1000000}", "{0:{}",    "{0:Q}",     "{1:Q5}",
          "{1:D}",     "{1:X2}", "{0:R}",       "{0:F100}", "{2:Q}",     "{2:ffffffff}",
          "{2:'open}", "{0}}"}) {
        // The output starts with text in it, so the check for an empty string shows that a failure
        // clears it. With {0}} the item itself is valid, so output already produced has to be
        // dropped as well.
        std::string out = "stale", error;
        EXPECT_FALSE(TryFormat(bad, args, out, &error)) << bad << " gave " << out;
        EXPECT_TRUE(out.empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_THROW(Format(bad, args), FormatError) << bad;
    }
    std::string error;
    std::string out;
    EXPECT_FALSE(TryFormat("{1}", std::vector<FormatArg>{1}, out, &error));
    EXPECT_NE(error.find("argument index 1 out of range"), std::string::npos) << error;
    EXPECT_FALSE(TryFormat("{0:Q}", std::vector<FormatArg>{1}, out, nullptr));  // no error text wanted
}

TEST(Format, RandomInputNeverCrashes) {
    // The fixed seed gives the same formats on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    const std::vector<FormatArg> args = {1, 2.5, "s", -7, DateTime(2024, 3, 7), nullptr, 0.1f};
    const std::string composite = "{}0:,x";
    const std::string numeric = "0#.,%;E+-e'\\\"x9";
    for (int i = 0; i < 20000; ++i) {
        std::string format;
        const int length = static_cast<int>(rng() % 14);
        for (int k = 0; k < length; ++k)
            format += composite[rng() % composite.size()];
        std::string out, error;
        const bool ok = TryFormat(format, args, out, &error);
        // The result and the error text must agree: an error is given exactly when formatting
        // fails.
        EXPECT_EQ(ok, error.empty()) << format;
        if (ok) {
            EXPECT_NO_THROW(Format(format, args)) << format;
        }

        // Custom numeric and date-time formats of random characters on every argument.
        std::string spec;
        const int specLength = 1 + static_cast<int>(rng() % 10);
        for (int k = 0; k < specLength; ++k)
            spec += numeric[rng() % numeric.size()];
        spec.erase(std::remove_if(spec.begin(), spec.end(), [](char c) { return c == '{' || c == '}'; }),
                   spec.end());
        // The index is taken within the argument list, so an item isn't refused for a missing
        // argument before its format is looked at.
        const std::string item = "{" + std::to_string(rng() % args.size()) + ":" + spec + "}";
        // The result isn't checked, as a random format may be valid or not; the call just has to
        // return without a crash or an exception.
        TryFormat(item, args, out, &error);
    }
}
