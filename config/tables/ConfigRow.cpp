/*
 * Reads single cells of the row that the table last bound. A column name or handle becomes an
 * index, position and index become a cell, and the cell is then converted or checked for its kind.
 * A missing column travels as index -1 and ends as no cell, so the readers need no check of their
 * own.
 */
#include "config/tables/ConfigRow.h"

#include "config/tables/ConfigTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

int ConfigRow::IndexOf(std::string_view column) const {
    return table_->ColumnIndex(column);
}

int ConfigRow::IndexOf(const ConfigColumn& column) const {
    return table_->ColumnIndex(column);
}

std::optional<ConfigCell> ConfigRow::CellOf(int column) const {
    // The column is not compared with the row's width: GetRowAt binds no row narrower than the
    // header, and column indexes come from the header.
    if (position_ < 0 || column < 0) return std::nullopt;
    return table_->CellAt(table_->CellIndex(position_, column));
}

void ConfigRow::LogCast(const ConfigCell& cell, const char* requested) {
    engine::Log::Error(
        engine::Format("Cast {0} to {1} : {2}", {ConfigCellKindName(cell.Kind()), requested, cell.ToText()}));
}

int32_t ConfigRow::GetInt(const ConfigColumn& column) const {
    return IntOf(IndexOf(column), column.Name());
}

int32_t ConfigRow::IntOf(int column, std::string_view name) const {
    std::optional<ConfigCell> cell = CellOf(column);
    if (!cell) return 0;
    if (cell->Kind() == ConfigCellKind::Int) {  // the common case, without a reason to fill
        const int64_t v = cell->AsInt();
        // A wider value, such as 3000000000, falls through so that ToInt32 supplies the reason for
        // the log.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    }
    std::string why;
    std::optional<int32_t> value = cell->ToInt32(&why);
    if (!value) {
        engine::Log::Error(engine::Format("[ConfigRow.GetInt]{0}: {1}", {std::string(name), why}));
        return 0;
    }
    return *value;
}

std::optional<std::vector<ConfigJson>> ConfigRow::GetList(const ConfigColumn& column) const {
    return ListOf(IndexOf(column), column.Name());
}

std::optional<std::vector<ConfigJson>> ConfigRow::ListOf(int column, std::string_view name) const {
    // A cell of another kind is logged as a cast first, as Get does.
    const std::optional<ConfigCell> cell = CellOf(column);
    // As<ConfigCell> turns a null cell into none, so null and missing take the same way out.
    if (!As<ConfigCell>(cell) || cell->Kind() != ConfigCellKind::Array) {
        if (cell && !cell->IsNull()) LogCast(*cell, ConfigCellKindName(ConfigCellKind::Array));
        engine::Log::Error(std::string(name) + " Can't convert to array.");
        return std::nullopt;
    }
    // Decoded straight from the table's byte stream, without building or using the tree that
    // AsNode caches.
    return table_->ListOf(table_->CellIndex(position_, column));
}
