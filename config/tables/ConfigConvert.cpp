/*
 * Turns numbers, texts and JSON values into 32-bit integers or text. The JSON overload of ToInt32
 * picks a converter by the value's stored type and hands on to the integer, rounding or parsing
 * helpers, which report through Fail: it returns none and fills in the reason if the caller passed
 * a place for it. SkipBom and IsBlank prepare raw document bytes before a parse; the mark is not
 * white space, so it has to be skipped first.
 */
#include "config/tables/ConfigConvert.h"

#include <limits>

#include "engine/text/Format.h"
#include "engine/text/Numbers.h"

namespace {

constexpr const char* kOverflow = "Value was either too large or too small for an Int32.";

template <typename T>
std::optional<T> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> ConfigConvert::ParseInt32(std::string_view text, std::string* error) {
    int32_t value = 0;
    if (!engine::TryParseInt32(text, value))
        return Fail<int32_t>(error, "\"" + std::string(text) + "\" is not a 32-bit integer");
    return value;
}

std::optional<int32_t> ConfigConvert::RoundToInt32(double value, std::string* error) {
    int32_t result = 0;
    if (!engine::TryToInt32TiesToEven(value, result)) return Fail<int32_t>(error, kOverflow);
    return result;
}

std::optional<int32_t> ConfigConvert::ToInt32(int64_t value, std::string* error) {
    // The test has to come before the cast, which would otherwise wrap: 2147483648 would become
    // -2147483648.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return Fail<int32_t>(error, kOverflow);
    }
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ConfigConvert::ToInt32(const ConfigJson& value, std::string* error) {
    switch (value.type()) {
        case ConfigJson::value_t::number_integer:
            return ToInt32(value.get<int64_t>(), error);
        // The JSON parser stores non-negative integers as unsigned, so an ordinary 7 read from a
        // file arrives here.
        case ConfigJson::value_t::number_unsigned: {
            uint64_t u = value.get<uint64_t>();
            // Compared as unsigned because, read as int64_t, 18446744073709551615 would be -1 and
            // pass the range check.
            if (u > uint64_t{std::numeric_limits<int32_t>::max()}) return Fail<int32_t>(error, kOverflow);
            return static_cast<int32_t>(u);
        }
        case ConfigJson::value_t::number_float:
            return RoundToInt32(value.get<double>(), error);
        case ConfigJson::value_t::string:
            return ParseInt32(value.get_ref<const std::string&>(), error);
        case ConfigJson::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        // Null fails here, unlike a null ConfigCell, which converts to 0.
        default:
            return Fail<int32_t>(error, std::string("Unable to cast ") + value.type_name() + " to Int32.");
    }
}

std::string ConfigConvert::DoubleToText(double value) {
    return engine::ToText(engine::FormatArg(value));
}

std::optional<std::string> ConfigConvert::ToText(const ConfigJson& value) {
    switch (value.type()) {
        case ConfigJson::value_t::null:
            return std::nullopt;
        case ConfigJson::value_t::string:
            return value.get<std::string>();
        case ConfigJson::value_t::boolean:
            return std::string(value.get<bool>() ? "True" : "False");
        // dump would print 7.0 with its fraction; DoubleToText gives "7".
        case ConfigJson::value_t::number_float:
            return DoubleToText(value.get<double>());
        default:
            return value.dump(-1, ' ', false, ConfigJson::error_handler_t::replace);
    }
}

std::string_view ConfigConvert::SkipBom(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

// Empty input has no character to reject and counts as blank.
bool ConfigConvert::IsBlank(std::string_view bytes) {
    for (char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}
