#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/tables/ConfigCell.h"
#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigRowSequence.h"

// A configuration table: a JSON array of arrays whose first inner array names the columns and
// whose others are the data rows. Cells are kept in one flat store (texts in one buffer, nested
// arrays and objects as JSON trees), and rows are found by id through an index built while the
// document is read. Data-row positions are 0-based. Every row read refills the table's one row
// object and returns it.
class ConfigTable {
  public:
    static constexpr std::string_view IdColumnName = "id";

    ConfigTable();
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    // Number of data rows; 0 for a table without a document.
    int RowCount() const;
    // Position of the id column (the first header cell "id"); 0 until a load finds one.
    int32_t IdColumn() const { return idColumn_; }
    // Whether the last load found a header cell "id".
    bool HasIdColumn() const { return hasIdColumn_; }
    // Bytes the table holds for its cells, texts and rows (capacity, not use).
    size_t StorageBytes() const;
    // The id of a data row, converted as ConfigRow::GetInt does; 0 for a position out of range,
    // and 0 with a logged error for an id cell that does not convert.
    int32_t GetIdAt(int position);
    // The row with this id (the last one when several share it), or none. When any id cell of the
    // table does not convert, every lookup is logged and gives none.
    const ConfigRow* GetRowById(int32_t id);
    // The row at a position, or none (logged) when the position is out of range, the row is
    // shorter than the header or the header does not name every column once.
    const ConfigRow* GetRowAt(int position);
    // The data rows in file order.
    ConfigRowSequence Rows() { return ConfigRowSequence(*this); }

  private:
    friend class ConfigRow;
    friend class ConfigRowSequence;
    friend class ConfigTableLoader;

    enum class LoadOutcome { Loaded, NoIdColumn, NullDocument, Unreadable };

    struct StoredCell {
        ConfigCellKind kind = ConfigCellKind::Null;
        uint32_t length = 0;  // text length
        union {
            int64_t i;
            double d;
            bool b;
            uint64_t offset;  // text offset, or node index
        };
        StoredCell() : i(0) {}
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    struct Store;

    // Reads a table document (UTF-8, a leading byte-order mark skipped) into this table in one pass.
    // Logs the null-document error, the row-width errors and the missing id column; on
    // Unreadable the table is unchanged and *error says why.
    LoadOutcome Load(std::string_view bytes, std::string& error);
    LoadOutcome LoadDocument(std::string_view bytes, std::string& error);
    void Commit(Store&& store);

    int RowWidth(int position) const;
    ConfigCell CellAt(int position, int column) const;
    static ConfigCell ViewOf(const StoredCell& cell, std::string_view text,
                             const std::vector<ConfigJson>& nodes);
    int ColumnIndex(std::string_view name) const;

    std::vector<StoredCell> cells_;   // header then data rows, row after row
    std::vector<uint32_t> rowStart_;  // start of each element of the document in cells_, plus the end
    std::string text_;                // all texts, back to back
    std::vector<ConfigJson> nodes_;   // nested arrays and objects
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> columns_;
    std::unordered_map<int32_t, int> idIndex_;
    std::string headerError_;  // why rows cannot be read by column name, when they cannot
    std::string idError_;      // the first id cell that does not convert, when there is one
    int32_t idColumn_ = 0;
    bool hasIdColumn_ = false;
    ConfigRow row_;
};
