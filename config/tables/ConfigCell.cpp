/*
 * Builds small tagged views of table cells and converts them to integers, JSON values and log
 * text. Each factory sets the kind and the fields that belong to it, and the conversions switch on
 * that kind before touching a field. Scalars are answered from the cell itself, with ConfigConvert
 * doing the range and parsing work, while arrays and objects hold only a table pointer and a cell
 * index and go back to the table when their content is asked for.
 */
#include "config/tables/ConfigCell.h"

#include "config/tables/ConfigConvert.h"
#include "config/tables/ConfigTable.h"

const char* ConfigCellKindName(ConfigCellKind kind) {
    switch (kind) {
        case ConfigCellKind::Null:
            return "Null";
        case ConfigCellKind::Int:
            return "Int64";
        case ConfigCellKind::Double:
            return "Double";
        case ConfigCellKind::Text:
            return "String";
        case ConfigCellKind::Bool:
            return "Boolean";
        case ConfigCellKind::Array:
            return "Array";
        case ConfigCellKind::Object:
            return "Object";
    }
    return "Unknown";
}

ConfigCell ConfigCell::Int(int64_t v) {
    ConfigCell c;
    c.kind_ = ConfigCellKind::Int;
    c.int_ = v;
    return c;
}

ConfigCell ConfigCell::Double(double v) {
    ConfigCell c;
    c.kind_ = ConfigCellKind::Double;
    c.double_ = v;
    return c;
}

ConfigCell ConfigCell::Bool(bool v) {
    ConfigCell c;
    c.kind_ = ConfigCellKind::Bool;
    c.bool_ = v;
    return c;
}

// Keeps the view without copying, so the bytes behind it must outlive the cell.
ConfigCell ConfigCell::Text(std::string_view v) {
    ConfigCell c;
    c.kind_ = ConfigCellKind::Text;
    c.text_ = v;
    return c;
}

ConfigCell ConfigCell::Node(ConfigCellKind kind, const ConfigTable& table, uint32_t cell) {
    ConfigCell c;
    c.kind_ = kind;
    c.table_ = &table;
    c.cell_ = cell;
    return c;
}

// Only a cell made by Node has a table to ask; for the others table_ stays null, so check the kind
// first.
const ConfigJson& ConfigCell::AsNode() const {
    return table_->NodeOf(cell_);
}

std::optional<int32_t> ConfigCell::ToInt32(std::string* error) const {
    switch (kind_) {
        case ConfigCellKind::Null:
            return 0;
        case ConfigCellKind::Int:
            return ConfigConvert::ToInt32(int_, error);
        case ConfigCellKind::Double:
            return ConfigConvert::RoundToInt32(double_, error);
        case ConfigCellKind::Text:
            return ConfigConvert::ParseInt32(text_, error);
        case ConfigCellKind::Bool:
            return bool_ ? 1 : 0;
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            break;
    }
    if (error) *error = std::string("Unable to cast ") + ConfigCellKindName(kind_) + " to Int32.";
    return std::nullopt;
}

ConfigJson ConfigCell::ToJson() const {
    switch (kind_) {
        case ConfigCellKind::Null:
            return nullptr;
        case ConfigCellKind::Int:
            return int_;
        case ConfigCellKind::Double:
            return double_;
        case ConfigCellKind::Text:
            return std::string(text_);
        case ConfigCellKind::Bool:
            return bool_;
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            // Decodes a fresh tree on each call, whereas AsNode returns the one the table keeps.
            return table_->JsonOf(cell_);
    }
    return nullptr;
}

std::string ConfigCell::ToText() const {
    switch (kind_) {
        case ConfigCellKind::Null:
            return "";
        case ConfigCellKind::Int:
            return std::to_string(int_);
        case ConfigCellKind::Double:
            return ConfigConvert::DoubleToText(double_);
        case ConfigCellKind::Text:
            return std::string(text_);
        case ConfigCellKind::Bool:
            return bool_ ? "True" : "False";
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            // The replace handler stops dump from throwing on invalid UTF-8, so a log line cannot
            // fail on that; -1 asks for compact output.
            return table_->JsonOf(cell_).dump(-1, ' ', false, ConfigJson::error_handler_t::replace);
    }
    return "";
}
