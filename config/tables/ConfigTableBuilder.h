#pragma once
// The part of a table load that the parser's walk (ConfigTableWalk.inl) hands its values to,
// defined once in ConfigTable.cpp, outside the files built for particular processors.
#include <simdjson.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/tables/ConfigTable.h"

// What the pass over a document fills besides the cells: the header's columns and id column, the
// id index, the rows of another width, and the store sized from the first rows read.
struct ConfigTable::Builder {
    Store store;
    size_t documentSize = 0;
    int32_t previousIdColumn = 0;
    std::vector<std::pair<int, int>> widthErrors;
    int headerWidth = 0;
    int foundId = -1;
    std::string headerCastError;
    size_t firstRowAt = 0;
    std::deque<std::vector<StoredCell>> scratch;  // the children being read, one list per depth

    // false when the store cannot index another row
    bool BeginRow(int index, size_t at);

    // Sizes the store for rows like the sampled ones up to the end of the document, never beyond
    // what the document can hold (a cell takes at least two of its bytes).
    void Reserve(size_t at);

    void EndRow(int index, int width);

    std::optional<int32_t> IdOf(const StoredCell& c, std::string& why) const;

    // What the walk does to the store, here rather than in the walk, whose files are built for
    // particular processors.
    void Text(std::string_view s, StoredCell& cell);
    void Cell(const StoredCell& cell);
    void OpenNested(size_t depth);
    void Child(size_t depth, const StoredCell& cell);
    // The children read at a depth become one run of the nested store; false when too many.
    bool CloseNested(size_t depth, ConfigCellKind kind, StoredCell& cell);
    void Fail(simdjson::error_code code, std::string& error) const;
    void NotATable(std::string& error) const;
    void NotARow(int index, std::string& error) const;
    void NoHeader(std::string& error) const;

    // The id column is the first header cell "id"; header cells up to it must be texts or null.
    void Header(int width);
};

template <>
ConfigTable::LoadOutcome ConfigTable::Walk<ConfigTable::Walker::Haswell>(const char* padded, size_t length,
                                                                        size_t capacity, Builder& builder,
                                                                        std::string& error);
template <>
ConfigTable::LoadOutcome ConfigTable::Walk<ConfigTable::Walker::Fallback>(const char* padded, size_t length,
                                                                         size_t capacity, Builder& builder,
                                                                         std::string& error);
