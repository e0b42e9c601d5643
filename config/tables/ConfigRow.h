#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/tables/ConfigCell.h"

class ConfigTable;
class ConfigColumn;

// One data row of a configuration table seen through its column names. A table has one row object
// that every row read refills, so a row is valid until the next row read on the same table.
// Every read takes a column name or a column handle of the table (ConfigTable::Column), which
// skips the name lookup.
class ConfigRow {
  public:
    ConfigRow(const ConfigRow&) = delete;
    ConfigRow& operator=(const ConfigRow&) = delete;

    // The cell as kind T, or none. T is ConfigCell (any value), std::string_view or std::string
    // (text), int64_t, double, bool, ConfigArray or ConfigObject. A missing column or a null cell
    // gives none without a log line; a cell of another kind logs "Cast {0} to {1} : {2}" and gives
    // none. Nothing is converted.
    template <typename T>
    std::optional<T> Get(std::string_view column) const {
        return As<T>(CellOf(IndexOf(column)));
    }
    template <typename T>
    std::optional<T> Get(const ConfigColumn& column) const {
        return As<T>(CellOf(IndexOf(column)));
    }

    // The cell unchanged, or none for a missing column or a null cell.
    std::optional<ConfigCell> GetValue(std::string_view column) const { return Get<ConfigCell>(column); }
    std::optional<ConfigCell> GetValue(const ConfigColumn& column) const { return Get<ConfigCell>(column); }
    // The cell as a 32-bit integer; 0 for a missing column or a null cell. A cell that does not
    // convert (a text that is no integer, a node, a number out of range) is logged and gives 0.
    int32_t GetInt(std::string_view column) const { return IntOf(IndexOf(column), column); }
    int32_t GetInt(const ConfigColumn& column) const;
    // The cell, which must be an array node, as a new list of plain values; none otherwise (logged
    // as the column name followed by " Can't convert to array.").
    std::optional<std::vector<ConfigJson>> GetList(std::string_view column) const {
        return ListOf(IndexOf(column), column);
    }
    std::optional<std::vector<ConfigJson>> GetList(const ConfigColumn& column) const;
    // Whether the row has that column (every header name).
    bool Contains(std::string_view column) const { return position_ >= 0 && IndexOf(column) >= 0; }
    bool Contains(const ConfigColumn& column) const { return position_ >= 0 && IndexOf(column) >= 0; }

  private:
    friend class ConfigTable;
    explicit ConfigRow(const ConfigTable& table) : table_(&table) {}
    void Clear() { position_ = -1; }
    void Bind(int position) { position_ = position; }
    int IndexOf(std::string_view column) const;
    int IndexOf(const ConfigColumn& column) const;
    std::optional<ConfigCell> CellOf(int column) const;
    int32_t IntOf(int column, std::string_view name) const;
    std::optional<std::vector<ConfigJson>> ListOf(int column, std::string_view name) const;
    static void LogCast(const ConfigCell& cell, const char* requested);
    template <typename T>
    static std::optional<T> As(const std::optional<ConfigCell>& cell);

    const ConfigTable* table_;
    int position_ = -1;
};

template <typename T>
std::optional<T> ConfigRow::As(const std::optional<ConfigCell>& cell) {
    if (!cell || cell->IsNull()) return std::nullopt;
    if constexpr (std::is_same_v<T, ConfigCell>) {
        return cell;
    } else {
        ConfigCellKind wanted;
        if constexpr (std::is_same_v<T, int64_t>) {
            wanted = ConfigCellKind::Int;
        } else if constexpr (std::is_same_v<T, double>) {
            wanted = ConfigCellKind::Double;
        } else if constexpr (std::is_same_v<T, bool>) {
            wanted = ConfigCellKind::Bool;
        } else if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, std::string>) {
            wanted = ConfigCellKind::Text;
        } else if constexpr (std::is_same_v<T, ConfigArray>) {
            wanted = ConfigCellKind::Array;
        } else {
            static_assert(std::is_same_v<T, ConfigObject>, "unsupported cell kind");
            wanted = ConfigCellKind::Object;
        }
        if (cell->Kind() != wanted) {
            LogCast(*cell, ConfigCellKindName(wanted));
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, int64_t>) {
            return cell->AsInt();
        } else if constexpr (std::is_same_v<T, double>) {
            return cell->AsDouble();
        } else if constexpr (std::is_same_v<T, bool>) {
            return cell->AsBool();
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            return cell->AsText();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(cell->AsText());
        } else {
            return T{&cell->AsNode()};
        }
    }
}
