#include "config/tables/ConfigRow.h"

#include "config/tables/ConfigTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

std::optional<ConfigCell> ConfigRow::Find(std::string_view column) const {
    if (position_ < 0) return std::nullopt;
    int index = table_->ColumnIndex(column);
    if (index < 0) return std::nullopt;
    return table_->CellAt(position_, index);
}

void ConfigRow::LogCast(const ConfigCell& cell, const char* requested) {
    engine::Log::Error(
        engine::Format("Cast {0} to {1} : {2}", {ConfigCellKindName(cell.Kind()), requested, cell.ToText()}));
}

int32_t ConfigRow::GetInt(std::string_view column) const {
    std::optional<ConfigCell> cell = Find(column);
    if (!cell) return 0;
    std::string why;
    std::optional<int32_t> value = cell->ToInt32(&why);
    if (!value) {
        engine::Log::Error(engine::Format("[ConfigRow.GetInt]{0}: {1}", {std::string(column), why}));
        return 0;
    }
    return *value;
}

std::optional<std::vector<ConfigJson>> ConfigRow::GetList(std::string_view column) const {
    std::optional<ConfigArray> array = Get<ConfigArray>(column);
    if (!array) {
        engine::Log::Error(std::string(column) + " Can't convert to array.");
        return std::nullopt;
    }
    return std::vector<ConfigJson>((*array)->begin(), (*array)->end());
}

bool ConfigRow::Contains(std::string_view column) const {
    return position_ >= 0 && table_->ColumnIndex(column) >= 0;
}
