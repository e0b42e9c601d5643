/*
 * Parses integers and doubles from text and rounds doubles with ties going to the even neighbour.
 * The parsers trim blanks, check the sign themselves and leave the conversion to std::from_chars,
 * which ignores the locale. The Try functions report failure by returning false and leave their
 * output untouched. The two plain conversions to integers build on them and replace a failure with
 * a limit of the type, or with 0 for NaN.
 */
#include "engine/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/text/StringUtil.h"

namespace engine {
namespace numbers {

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Bytes
// outside ASCII never count as blanks.
bool IsWhite(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename T>
bool TryParseInteger(std::string_view text, T& out) {
    text = TrimWhite(text);
    if (text.empty()) return false;
    // from_chars takes a "-" but no "+"; a sign must be followed by digits only.
    std::string_view digits = text;
    // Only one sign is removed, so the digit check below rejects "+-5" and a sign on its own.
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char ch : digits) {
        if (!IsDigit(ch)) return false;
    }
    // The minus stays in the parsed text, so the smallest value of the type can be read directly;
    // its magnitude alone would not fit.
    const std::string_view parsed = text.front() == '-' ? text : digits;
    T value{};
    const auto result = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
    if (result.ec != std::errc() || result.ptr != parsed.data() + parsed.size()) return false;
    out = value;
    return true;
}

// For a number that from_chars found out of range: whether it is too large (rather than too
// small), from the position of its first significant digit and its exponent.
bool IsOverflow(std::string_view number) {
    // magnitude is the power of ten when the number is read as 0.d1d2...: "1e400" gives 1 + 400 =
    // 401 and counts as too large, "0.001e-400" gives -2 - 400 and counts as too small. Numbers
    // out of a double's range lie far from zero on this scale, so the sign decides. The text must
    // already have valid syntax and no sign.
    int64_t magnitude = 0;
    bool significant = false, afterPoint = false;
    size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char ch = number[i];
        if (ch == '.') {
            afterPoint = true;
        } else if (!significant && ch == '0') {
            if (afterPoint) --magnitude;
        } else if (!significant) {
            significant = true;
            if (!afterPoint) ++magnitude;
        } else if (!afterPoint) {
            ++magnitude;
        }
    }
    int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        // The cap keeps a very long exponent from overflowing while its direction stays clear.
        for (; i < number.size(); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

}  // namespace numbers

bool TryParseInt32(std::string_view text, int32_t& out) {
    return numbers::TryParseInteger(text, out);
}

bool TryParseInt64(std::string_view text, int64_t& out) {
    return numbers::TryParseInteger(text, out);
}

bool TryParseDouble(std::string_view text, double& out) {
    text = numbers::TrimWhite(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return false;
    if (ToLowerAscii(body) == "infinity") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // This compares the text with its sign, so "nan" is accepted in any case but "-nan" is not.
    if (ToLowerAscii(text) == "nan") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // from_chars would also take "inf", "nan" and a second sign; only digits or a point may lead.
    if (!numbers::IsDigit(body.front()) && body.front() != '.') return false;
    double value = 0;
    const auto result =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Tested before the error code, because an out-of-range number still has its whole text
    // consumed. It rejects trailing characters such as the "e" in "1e".
    if (result.ptr != body.data() + body.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value unchanged when the result is out of range, so it is filled in
        // here: infinity for too large, zero for too small. Neither is treated as a parse failure.
        value = numbers::IsOverflow(body) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    // floor makes rest run from 0 up to 1 for negative values too: -2.5 gives -3 and a rest of
    // 0.5, and as -3 is odd it moves up to -2. In the same way 2.5 stays at 2 and 3.5 becomes 4.
    double rounded = std::floor(value);
    const double rest = value - rounded;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    return std::copysign(rounded, value);  // -0.4 rounds to -0, as the value's sign says
}

double RoundHalfToEven(double value, int decimals) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    decimals = std::clamp(decimals, 0, 15);
    // Doubles this large have no fractional part, so there is nothing to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double power = kPowers[decimals];
    // The tie is judged on the scaled product: 2.125 with two decimals becomes 212.5, rounds to
    // the even 212 and returns 2.12.
    return RoundHalfToEven(value * power) / power;
}

bool TryToInt32TiesToEven(double value, int32_t& out) {
    if (std::isnan(value)) return false;
    const double rounded = RoundHalfToEven(value);
    // The range is checked after rounding, so 2147483647.4 passes while 2147483647.5 rounds up and
    // fails. It also rejects the infinities, and it must come before the cast, which is undefined
    // outside the range.
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    out = static_cast<int32_t>(rounded);
    return true;
}

bool TryToInt64TiesToEven(double value, int64_t& out) {
    if (std::isnan(value)) return false;
    const double rounded = RoundHalfToEven(value);
    // 2^63 itself is out of range; every double below it converts exactly.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) return false;
    out = static_cast<int64_t>(rounded);
    return true;
}

int32_t ToInt32TiesToEven(double value) {
    if (std::isnan(value)) return 0;
    int32_t out = 0;
    if (TryToInt32TiesToEven(value, out)) return out;
    // NaN has already returned, so a failure here means out of range, and the sign picks the
    // limit; infinities end up there too.
    return value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

int64_t ToInt64TiesToEven(double value) {
    if (std::isnan(value)) return 0;
    int64_t out = 0;
    if (TryToInt64TiesToEven(value, out)) return out;
    return value < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace engine
