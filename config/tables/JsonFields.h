#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/ConfigJson.h"

// Member reads for the parse steps of the JSON configurations. A read that fails throws
// std::runtime_error naming the key, which JsonConfigBase::Parse turns into a failed load.
class JsonFields {
  public:
    static const ConfigJson& AsObject(const ConfigJson& value, std::string_view what);
    static const ConfigJson& AsArray(const ConfigJson& value, std::string_view what);
    // The member, or nullptr when the object has no such key.
    static const ConfigJson* Find(const ConfigJson& object, std::string_view key);
    static const ConfigJson& Require(const ConfigJson& object, std::string_view key);

    // Required members of a fixed kind.
    static int32_t RequireInt(const ConfigJson& object,
                              std::string_view key);  // a number, as a 32-bit integer
    static std::string RequireString(const ConfigJson& object, std::string_view key);
    static std::vector<std::string> RequireStrings(const ConfigJson& object, std::string_view key);
    static std::vector<int32_t> RequireInts(const ConfigJson& object, std::string_view key);
    // A string member that may be missing or null (none then).
    static std::optional<std::string> OptionalString(const ConfigJson& object, std::string_view key);

    // Members of a document read into an object: a missing member keeps the field's value.
    static void Read(const ConfigJson& object, std::string_view key, bool& field);
    static void Read(const ConfigJson& object, std::string_view key, int32_t& field);
    // Strings as they stand, numbers and booleans as their text; null gives none (empty text).
    static void Read(const ConfigJson& object, std::string_view key, std::optional<std::string>& field);
    static void Read(const ConfigJson& object, std::string_view key, std::string& field);

    // The number as a 32-bit integer; anything else fails.
    static int32_t ToInt(const ConfigJson& value, std::string_view what);
    static std::vector<std::string> ToStrings(const ConfigJson& value, std::string_view what);
};
