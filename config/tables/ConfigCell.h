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

class ConfigTable;

// A nested array or object of a cell as a JSON tree, built by its table when first asked for.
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
// while its table keeps the document it came from. Nested arrays and objects stay in the table's
// flat store until a tree of one is asked for.
class ConfigCell {
  public:
    ConfigCell() = default;
    static ConfigCell Int(int64_t v);
    static ConfigCell Double(double v);
    static ConfigCell Bool(bool v);
    static ConfigCell Text(std::string_view v);
    // An array or object: the table's cell at that index.
    static ConfigCell Node(ConfigCellKind kind, const ConfigTable& table, uint32_t cell);

    ConfigCellKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ConfigCellKind::Null; }
    // Each accessor expects its kind.
    int64_t AsInt() const { return int_; }
    double AsDouble() const { return double_; }
    bool AsBool() const { return bool_; }
    std::string_view AsText() const { return text_; }
    // The tree of a node, built once and kept by the table.
    const ConfigJson& AsNode() const;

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
    const ConfigTable* table_ = nullptr;
    uint32_t cell_ = 0;
};
