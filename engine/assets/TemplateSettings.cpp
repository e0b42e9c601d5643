#include "engine/assets/TemplateSettings.h"

#include <cmath>

namespace engine {
namespace {

using nlohmann::json;

// nlohmann compares a signed and an unsigned integer after a cast, so 2^64 - 1 would equal -1.
bool SameInteger(const json& a, const json& b) {
    auto negative = [](const json& j) { return !j.is_number_unsigned() && j.get<int64_t>() < 0; };
    if (!a.is_number_integer() || !b.is_number_integer() || negative(a) != negative(b)) return false;
    return negative(a) ? a.get<int64_t>() == b.get<int64_t>() : a.get<uint64_t>() == b.get<uint64_t>();
}

}  // namespace

// The field's own width is not known here, so the whole number is applied and read back: a field
// that cannot hold it gives back another number, and gets its old value again.
IntegerSetting SetIntegerField(const ComponentField& field, Component& c, const json& value) {
    if (!value.is_number() || !field.write || !field.read) return IntegerSetting::NotAnInteger;
    const json before = field.write(c);
    if (!before.is_number_integer()) return IntegerSetting::NotAnInteger;
    json whole = value;
    if (value.is_number_float()) {
        // A whole number written with a point (4.0, 1e3) is that number. A fraction is refused:
        // cut to a whole number it would set another value than the one written, without a word.
        // Beyond the 64-bit range no integer field can hold the number.
        const double d = value.get<double>();
        if (!(d >= -9223372036854775808.0 && d < 18446744073709551616.0)) return IntegerSetting::CannotHold;
        if (std::trunc(d) != d) return IntegerSetting::CannotHold;
        whole = d < 0 ? json(static_cast<int64_t>(d)) : json(static_cast<uint64_t>(d));
    }
    field.read(c, whole);
    if (SameInteger(field.write(c), whole)) return IntegerSetting::Set;
    field.read(c, before);
    return IntegerSetting::CannotHold;
}

}  // namespace engine
