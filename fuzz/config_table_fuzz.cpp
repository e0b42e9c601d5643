// fuzz-libs: config engine
// fuzz-options: -max_len=16384
// fuzz-fixtures: table-wide-header.json globalvars-deep.json
// Configuration tables from outside bytes: load, then read every row, cell and id the way the
// game's readers do; the same bytes loaded in place from a string with room behind them; and
// streamed through the shared table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto table = ConfigTableLoader::LoadTable(bytes)) {
        const int rows = table->RowCount();
        for (int position = -1; position <= rows; ++position) {
            const int32_t id = table->GetIdAt(position);
            if (const ConfigRow* byId = table->GetRowById(id)) (void)byId->GetInt("id");
            const ConfigRow* row = table->GetRowAt(position);
            if (!row) continue;
            for (const char* column : {"id", "string", "name", "step_index", "", "x"}) {
                (void)row->GetValue(column);
                (void)row->GetInt(column);
                (void)row->Get<std::string>(column);
                (void)row->Get<double>(column);
                (void)row->Get<ConfigArray>(column);
                (void)row->GetList(column);
                (void)row->Contains(column);
            }
        }
        for (const ConfigRow& row : table->Rows())
            (void)row.GetInt("id");
    }
    // The bytes as the file reader leaves them (room behind them): read in place, not copied.
    std::string read(bytes);
    read.reserve(read.size() + 64);
    if (auto table = ConfigTableLoader::LoadTable(read))
        for (const ConfigRow& row : table->Rows())
            (void)row.GetList("step_index");
    for (const ConfigRow& row : ConfigTableLoader::ReadRows(std::string(bytes)))
        (void)row.Get<std::string_view>("string");
    return 0;
}
