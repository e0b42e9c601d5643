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
#include "config/tables/PodBuffer.h"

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
    int index_ = -1;           // -1: no such column
    uint64_t generation_ = 0;  // the load the index belongs to
};

// A configuration table: a JSON array of arrays whose first inner array names the columns and
// whose others are the data rows. The table keeps what reads need in a compact store: one kind byte
// and one 32-bit slot per cell (a small integer or a float-sized double, or where a wide number, a
// text or a nested value stands), the wide numbers, the texts, the first cell of every row and an
// id index. Nested arrays and objects are kept as compact byte streams and become JSON trees only
// when asked for. Data-row positions are 0-based. Every row read refills the table's one row object
// and returns it.
class ConfigTable {
  public:
    static constexpr std::string_view IdColumnName = "id";
    // A document larger than this is parsed in pieces of whole rows, of about kPieceBytes each, so
    // that the parse needs little memory beside the document and the table.
    static constexpr size_t kReadInPiecesAbove = size_t{1} << 20;
    static constexpr size_t kPieceBytes = size_t{128} << 10;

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

    // Bytes the table holds for its cells, texts, nested values, rows and index (capacity, not use).
    size_t StorageBytes() const;

  private:
    friend class ConfigCell;
    friend class ConfigRow;
    friend class ConfigRowSequence;
    friend class ConfigTableLoader;

    enum class LoadOutcome { Loaded, NoIdColumn, NullDocument, Unreadable };

    // What a cell holds in the store: a 32-bit integer, or a double that a float holds exactly, in
    // its slot; a 64-bit integer, an integer beyond the signed range (a double to the table's
    // readers) or another double in `wide`, its slot the place there; a text or nested value, its
    // slot the place of its bytes; atoms alone.
    enum class Stored : uint8_t { Null, Int, Long, UInt, Double, Float, Text, True, False, Array, Object };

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
        size_t Home(int32_t id) const { return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> shift_; }
        void Put(int32_t id, int32_t row);
        std::vector<Slot> slots_;
        int shift_ = 32;
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ColumnMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    // The cells of every element of the document (the header first), row after row.
    struct Store {
        PodBuffer<Stored> kinds;
        PodBuffer<uint32_t> slots;     // one per kind
        PodBuffer<uint64_t> wide;      // 64-bit integers and doubles
        PodBuffer<char> texts;         // each text behind its length (a varint)
        PodBuffer<char> nodes;         // nested arrays and objects, each a byte stream
        PodBuffer<uint32_t> rowStart;  // the first cell of each element, and the cell count after them
        IdIndex idIndex;
        ColumnMap columns;
        std::string headerError;
        std::string idError;
    };

    struct Builder;

    // Reads a table document (UTF-8, a leading byte-order mark skipped) into this table.
    // Logs the null-document error, the row-width errors and the missing id column; on
    // Unreadable the table is unchanged and *error says why (a document too large for memory
    // included). `room` is how many bytes behind the document its buffer holds (read in place
    // when there are enough for the parser, else copied).
    LoadOutcome Load(std::string_view bytes, std::string& error, size_t room = 0);
    void Commit(Store&& store);

    int HeaderWidth() const;
    int RowWidth(int position) const;
    // The store index of a cell of a data row (a column below the row's width).
    uint32_t CellIndex(int position, int column) const;
    ConfigCell CellAt(uint32_t index) const;
    int ColumnIndex(std::string_view name) const;
    int ColumnIndex(const ConfigColumn& column) const;
    static uint32_t SlotIn(const Store& store, uint32_t index);
    static std::string_view TextIn(const Store& store, uint32_t index);
    static std::string_view NodeIn(const Store& store, uint32_t index);
    static ConfigCell CellIn(const Store& store, uint32_t index, const ConfigTable& table);

    // The JSON value of a cell, and the cached tree of a node.
    ConfigJson JsonOf(uint32_t cell) const;
    const ConfigJson& NodeOf(uint32_t cell) const;
    // The elements of an array cell as plain values.
    std::vector<ConfigJson> ListOf(uint32_t cell) const;

    Store store_;
    mutable std::unordered_map<uint32_t, std::unique_ptr<ConfigJson>> nodes_;  // trees made so far
    uint64_t generation_ = 0;                                                  // counts the documents read
    int32_t idColumn_ = 0;
    bool hasIdColumn_ = false;
    ConfigRow row_;
};
