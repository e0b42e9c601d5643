#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/tables/ConfigJson.h"

// The value conversions shared by configuration tables and documents. None throws: a failure gives
// none and, when asked for, a reason in *error.
class ConfigConvert {
  public:
    // A decimal integer with an optional sign and surrounding white space ("7", " -12 ").
    static std::optional<int32_t> ParseInt32(std::string_view text, std::string* error = nullptr);
    // Rounded to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static std::optional<int32_t> RoundToInt32(double value, std::string* error = nullptr);
    static std::optional<int32_t> ToInt32(int64_t value, std::string* error = nullptr);
    // Any JSON value as a 32-bit integer: integers in range, doubles rounded as above, decimal
    // texts, booleans as 1 and 0; null, arrays and objects fail.
    static std::optional<int32_t> ToInt32(const ConfigJson& value, std::string* error = nullptr);

    // The text of a value: a string as it stands, a number in decimal ("12", "1.5"), a boolean as
    // "True" or "False", an array or object as compact JSON; null gives none.
    static std::optional<std::string> ToText(const ConfigJson& value);
    // Shortest round-trip digits; a whole number prints without a fraction ("7", "1.5", "1E+20").
    static std::string DoubleToText(double value);

    // JSON bytes without a leading UTF-8 byte-order mark.
    static std::string_view SkipBom(std::string_view bytes);
    // Whether JSON bytes hold nothing but white space (such a document reads as none).
    static bool IsBlank(std::string_view bytes);
};
