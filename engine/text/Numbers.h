#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Invariant-culture number parsing, independent of the process locale. White space (space, tab,
// line breaks, vertical tab, form feed) may surround the number; nothing else may.

// An optional "+" or "-" and decimal digits. False for anything else and on overflow.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
// An optional sign, digits with an optional "." and an optional exponent ("1.5e-3", ".5", "7."),
// or the symbols "NaN", "Infinity", "-Infinity" (any case). A value too large for a double gives
// an infinity and one too small gives zero, as IEEE parsing does. Digit groups ("1,000") and
// hexadecimal are refused.
bool TryParseDouble(std::string_view text, double& out);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double value);
// Rounds to the given number of decimals (0 to 15), halves to even on the scaled value; the value
// is returned unchanged when it is too large to carry that many decimals (1e16 or more) or not finite.
double RoundHalfToEven(double value, int decimals);

// Ties-to-even conversions. The Try forms fail for NaN and for a result outside the type's range;
// the plain forms saturate at the bounds and give 0 for NaN.
bool TryToInt32TiesToEven(double value, int32_t& out);
bool TryToInt64TiesToEven(double value, int64_t& out);
int32_t ToInt32TiesToEven(double value);
int64_t ToInt64TiesToEven(double value);

}  // namespace engine
