/*
 * Reads members of parsed JSON objects with checks on their kind, throwing on the first mismatch.
 * The Require functions treat a missing key as a failure, while OptionalString and the Read
 * overloads go through Find and accept it. Conversions take the key along so that the error can
 * name it, and callers get either a complete value or an exception, not a partial list.
 */
#include "config/tables/JsonFields.h"

#include <stdexcept>

#include "config/tables/ConfigConvert.h"

namespace {

// Fail("count", "is missing") throws with the text "count" is missing, the key in quotes. Since it
// does not return, callers use the checked value straight after it.
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
    throw std::runtime_error("\"" + std::string(what) + "\" " + std::string(problem));
}

}  // namespace

const ConfigJson& JsonFields::AsObject(const ConfigJson& value, std::string_view what) {
    if (!value.is_object()) Fail(what, "is not an object");
    return value;
}

const ConfigJson& JsonFields::AsArray(const ConfigJson& value, std::string_view what) {
    if (!value.is_array()) Fail(what, "is not an array");
    return value;
}

const ConfigJson* JsonFields::Find(const ConfigJson& object, std::string_view key) {
    // The pointer refers into `object`, so it holds only while that tree lives unchanged. On a
    // value that is no object, nlohmann's find gives end(), which reads as a missing key.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const ConfigJson& JsonFields::Require(const ConfigJson& object, std::string_view key) {
    const ConfigJson* value = Find(object, key);
    if (!value) Fail(key, "is missing");
    return *value;
}

int32_t JsonFields::ToInt(const ConfigJson& value, std::string_view what) {
    // Checked before converting, so that a text such as "5" fails whatever the converter accepts.
    if (!value.is_number()) Fail(what, "is not a number");
    std::string error;
    std::optional<int32_t> result = ConfigConvert::ToInt32(value, &error);
    if (!result) Fail(what, error);
    return *result;
}

std::vector<std::string> JsonFields::ToStrings(const ConfigJson& value, std::string_view what) {
    std::vector<std::string> result;
    for (const ConfigJson& element : AsArray(value, what)) {
        if (!element.is_string()) Fail(what, "holds a value that is not a string");
        result.push_back(element.get<std::string>());
    }
    return result;
}

int32_t JsonFields::RequireInt(const ConfigJson& object, std::string_view key) {
    return ToInt(Require(object, key), key);
}

std::string JsonFields::RequireString(const ConfigJson& object, std::string_view key) {
    const ConfigJson& value = Require(object, key);
    if (!value.is_string()) Fail(key, "is not a string");
    return value.get<std::string>();
}

std::vector<std::string> JsonFields::RequireStrings(const ConfigJson& object, std::string_view key) {
    return ToStrings(Require(object, key), key);
}

std::vector<int32_t> JsonFields::RequireInts(const ConfigJson& object, std::string_view key) {
    std::vector<int32_t> result;
    // An element that fails is reported under the array's key, without its position; an empty
    // array gives an empty list.
    for (const ConfigJson& element : AsArray(Require(object, key), key))
        result.push_back(ToInt(element, key));
    return result;
}

std::optional<std::string> JsonFields::OptionalString(const ConfigJson& object, std::string_view key) {
    const ConfigJson* value = Find(object, key);
    // Null counts as missing here, but a number fails, unlike in the Read overloads for texts,
    // which convert it.
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) Fail(key, "is not a string");
    return value->get<std::string>();
}

void JsonFields::Read(const ConfigJson& object, std::string_view key, bool& field) {
    const ConfigJson* value = Find(object, key);
    if (!value) return;
    // A null member is present, so it fails here instead of keeping the field's value.
    if (!value->is_boolean()) Fail(key, "is not a boolean");
    field = value->get<bool>();
}

void JsonFields::Read(const ConfigJson& object, std::string_view key, int32_t& field) {
    const ConfigJson* value = Find(object, key);
    // The assignment follows the conversion, so a failed read leaves the field as it was.
    if (value) field = ToInt(*value, key);
}

void JsonFields::Read(const ConfigJson& object, std::string_view key, std::optional<std::string>& field) {
    const ConfigJson* value = Find(object, key);
    if (!value) return;
    // Structured means an array or object; null passes and replaces the field's earlier value with
    // none.
    if (value->is_structured()) Fail(key, "is not a text");
    field = ConfigConvert::ToText(*value);
}

void JsonFields::Read(const ConfigJson& object, std::string_view key, std::string& field) {
    std::optional<std::string> text;
    // Without this check a missing key would look like null, as both leave `text` none. A field
    // holding "a" keeps it when the key is missing and becomes empty when the member is null.
    if (!Find(object, key)) return;
    Read(object, key, text);
    field = text.value_or("");
}
