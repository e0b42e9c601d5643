#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/tables/ConfigJson.h"

// What a cell of a configuration table holds after parsing.
enum class ConfigCellKind : uint8_t { Null, Int, Double, Text, Bool, Array, Object };

// The kind's name in log lines ("Int64", "Double", "String", "Boolean", "Array", "Object", "Null").
const char* ConfigCellKindName(ConfigCellKind kind);

// A nested array or object of a cell, kept as a JSON tree by its table.
struct ConfigArray {
    const ConfigJson* node = nullptr;
    const ConfigJson& operator*() const { return *node; }
    const ConfigJson* operator->() const { return node; }
};
struct ConfigObject {
    const ConfigJson* node = nullptr;
    const ConfigJson& operator*() const { return *node; }
    const ConfigJson* operator->() const { return node; }
};

// A read-only view of one cell. Texts and nested nodes point into the table, so a cell is valid
// while its table keeps the document it came from.
class ConfigCell {
  public:
    ConfigCell() = default;
    static ConfigCell Int(int64_t v);
    static ConfigCell Double(double v);
    static ConfigCell Bool(bool v);
    static ConfigCell Text(std::string_view v);
    static ConfigCell Node(const ConfigJson& node);  // an array or object node

    ConfigCellKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ConfigCellKind::Null; }
    // Each accessor expects its kind.
    int64_t AsInt() const { return int_; }
    double AsDouble() const { return double_; }
    bool AsBool() const { return bool_; }
    std::string_view AsText() const { return text_; }
    const ConfigJson& AsNode() const { return *node_; }

    // The cell as a 32-bit integer, as table reads convert it: null gives 0, integers in range,
    // doubles rounded with halves to even, decimal texts, booleans as 1 and 0; nodes fail.
    std::optional<int32_t> ToInt32(std::string* error = nullptr) const;
    // The cell as an owned plain JSON value.
    ConfigJson ToJson() const;
    // The cell as text for log lines: texts as they stand, numbers in decimal, nodes as JSON.
    std::string ToText() const;

  private:
    ConfigCellKind kind_ = ConfigCellKind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double double_ = 0;
    std::string_view text_;
    const ConfigJson* node_ = nullptr;
};
