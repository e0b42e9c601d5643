#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/tables/ConfigCell.h"
#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigRowSequence.h"

namespace simdjson::dom {
class document;
}

// A column of a table found by name once, so that reads through it skip the name lookup. A handle
// stays usable across loads: after the table has read another document it finds its column by
// name again.
class ConfigColumn {
  public:
    ConfigColumn() = default;
    const std::string& Name() const { return name_; }

  private:
    friend class ConfigTable;
    friend class ConfigRow;
    std::string name_;
    int index_ = -1;          // -1: no such column
    uint64_t generation_ = 0;  // the load the index belongs to
};

// A configuration table: a JSON array of arrays whose first inner array names the columns and
// whose others are the data rows. The table keeps the parsed document as its flat store (the
// parser's tape: one word per value, texts beside it; nested arrays and objects stay on the tape
// and become JSON trees only when asked for), with the start of each row and an id index.
// Data-row positions are 0-based. Every row read refills the table's one row object and returns
// it.
class ConfigTable {
  public:
    static constexpr std::string_view IdColumnName = "id";

    ConfigTable();
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;
    ~ConfigTable();

    // Number of data rows; 0 for a table without a document.
    int RowCount() const;
    // Position of the id column (the first header cell "id"); 0 until a load finds one.
    int32_t IdColumn() const { return idColumn_; }
    // Whether the last load found a header cell "id".
    bool HasIdColumn() const { return hasIdColumn_; }
    // The column of that name, for reads that skip the name lookup.
    ConfigColumn Column(std::string_view name) const;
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

    // Bytes the table holds for its cells, texts, rows and index (capacity, not use).
    size_t StorageBytes() const;

  private:
    friend class ConfigCell;
    friend class ConfigRow;
    friend class ConfigRowSequence;
    friend class ConfigTableLoader;

    enum class LoadOutcome { Loaded, NoIdColumn, NullDocument, Unreadable };

    // A cell read from the tape.
    struct StoredCell {
        union {
            int64_t i;
            uint64_t u;  // an integer beyond the signed range (a double to the table's readers)
            double d;
            bool b;
        };
        std::string_view text;
        ConfigCellKind kind = ConfigCellKind::Null;
        bool isUnsigned = false;
        StoredCell() : i(0) {}
    };

    // The parsed document the cells are read from: the parser's tape (one 64-bit word per value,
    // its type in the top byte; a number's value in the next word; an array or object followed by
    // its children and a closing word) and its texts.
    struct Tape {
        const uint64_t* words = nullptr;
        const uint8_t* texts = nullptr;
        StoredCell Cell(size_t at) const;
        // The word after the value at `at`.
        size_t After(size_t at) const;
        // The values of the array (or the keys and values of the object) that starts at `at`.
        size_t Count(size_t at) const;
        // The `n`th value inside the array that starts at `at`.
        size_t Child(size_t at, size_t n) const;
    };

    // Id to the last data row carrying it: open addressing over a power-of-two table.
    class IdIndex {
      public:
        // The ids of data rows 0, 1, ...
        void Build(const int32_t* ids, size_t count);
        int32_t Find(int32_t id) const;  // -1 when absent
        size_t Bytes() const { return slots_.capacity() * sizeof(Slot); }

      private:
        struct Slot {
            int32_t id;
            int32_t next;  // the row + 1; 0: empty
        };
        size_t Home(int32_t id) const {
            return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> shift_;
        }
        void Put(int32_t id, int32_t row);
        std::vector<Slot> slots_;
        int shift_ = 32;
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ColumnMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    struct Store {
        std::unique_ptr<simdjson::dom::document> document;
        std::vector<uint32_t> rowStart;  // where each element of the document starts on the tape
        IdIndex idIndex;
        ColumnMap columns;
        std::string headerError;
        std::string idError;
    };

    struct Builder;

    // Reads a table document (UTF-8, a leading byte-order mark skipped) into this table.
    // Logs the null-document error, the row-width errors and the missing id column; on
    // Unreadable the table is unchanged and *error says why (a document too large for memory
    // included).
    LoadOutcome Load(std::string_view bytes, std::string& error);
    void Commit(Store&& store);

    int RowWidth(int position) const;
    // The tape position of a cell of a data row (a column below the row's width). The positions
    // of a row's cells up to a column are found when first asked for and kept until another
    // row's are.
    uint32_t CellIndex(int position, int column) const;
    ConfigCell CellAt(uint32_t index) const;
    int ColumnIndex(std::string_view name) const;
    int ColumnIndex(const ConfigColumn& column) const;

    // The JSON value of the cell at a tape position, and the cached tree of a node.
    ConfigJson JsonOf(uint32_t cell) const;
    const ConfigJson& NodeOf(uint32_t cell) const;
    // The elements of an array cell as plain values.
    std::vector<ConfigJson> ListOf(uint32_t cell) const;

    std::unique_ptr<simdjson::dom::document> document_;
    Tape tape_;
    std::vector<uint32_t> rowStart_;  // header first
    IdIndex idIndex_;
    ColumnMap columns_;
    mutable std::unordered_map<uint32_t, std::unique_ptr<ConfigJson>> nodes_;  // trees made so far
    mutable std::vector<uint32_t> rowCells_;  // the first cell positions of one row
    mutable int rowCellsOf_ = -1;             // that row, or -1
    std::string headerError_;  // why rows cannot be read by column name, when they cannot
    std::string idError_;      // the first id cell that does not convert, when there is one
    uint64_t generation_ = 0;  // counts the documents read
    int32_t idColumn_ = 0;
    bool hasIdColumn_ = false;
    ConfigRow row_;
};
