#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/DateTime.h"
#include "engine/base/Error.h"

namespace engine {

// One argument of the composite formatter. Scripts pass numbers as doubles; a double that holds a
// whole number prints without a fraction, as the game's texts expect.
class FormatArg {
  public:
    using Value = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, DateTime>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(int v) : value_(int64_t{v}) {}
    FormatArg(long v) : value_(int64_t{v}) {}
    FormatArg(long long v) : value_(int64_t{v}) {}
    FormatArg(unsigned v) : value_(uint64_t{v}) {}
    FormatArg(unsigned long v) : value_(uint64_t{v}) {}
    FormatArg(unsigned long long v) : value_(uint64_t{v}) {}
    FormatArg(float v) : value_(double{v}), isFloat_(true) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(const DateTime& v) : value_(v) {}

    const Value& value() const { return value_; }
    // A float (single precision) prints in its own shortest round-trip form.
    bool isFloat() const { return isFloat_; }

  private:
    Value value_;
    bool isFloat_ = false;
};

// A malformed format ("{", "{x}", an index past the arguments, an unknown specifier).
class FormatError : public Error {
  public:
    explicit FormatError(const std::string& what) : Error(what) {}
};

// Composite formatting: "{i}", "{i,align}", "{i:fmt}", "{{" and "}}" as literal braces.
// Specifiers: custom numeric ("0", "00", "0.00", "#,##0", "0%", "0.0E+00", sections split by
// ";"), standard "F"/"Fn", "N"/"Nn", "D"/"Dn", "X"/"Xn", "x"/"xn", "G"/"Gn", "E"/"En", "P"/"Pn",
// "R" (n at most 99), and date-time formats for DateTime arguments (DateTime::TryToString).
// A positive alignment pads on the left, a negative one on the right, counting UTF-16 units.
// Booleans print "True"/"False"; a missing (null) argument prints ""; texts, booleans and null
// ignore a specifier. Hexadecimal of a negative integer that fits 32 bits is its 32-bit two's
// complement ("{0:X}" of -1 is "FFFFFFFF"), of a larger negative one the 64-bit form.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
               std::string* error = nullptr);
// Throws FormatError on a malformed format.
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// The default text of one value ("True", "3", "0.5", ""). Doubles use their shortest round-trip
// digits, with an exponent from 1E+15 up and below 1E-04 ("1E+20", "1E-07"); floats theirs
// (0.1f prints "0.1"), with an exponent from 1E+07 up; NaN and the infinities print "NaN",
// "Infinity", "-Infinity".
std::string ToText(const FormatArg& arg);

}  // namespace engine
