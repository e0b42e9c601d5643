#include "config/tables/ConfigTable.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "config/tables/ConfigConvert.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/io/JsonDomParser.h"
#include "engine/text/Format.h"

namespace {

// The parser's tape, as its format documents it: the type of a value in the top byte of its word
// and a payload below (for an array or object, the word after its closing word in the low 32
// bits and the number of its elements, or members, saturated at 2^24 - 1 above them; for a
// text, where it stands in the text buffer, behind its 32-bit length).
using TapeType = simdjson::internal::tape_type;
constexpr uint64_t kPayload = simdjson::internal::JSON_VALUE_MASK;
constexpr uint64_t kCountMask = simdjson::internal::JSON_COUNT_MASK;

TapeType TypeOf(uint64_t word) {
    return static_cast<TapeType>(word >> 56);
}

// A table's document is fresh memory that the parse fills front to back once: where the system
// offers large pages, a fault every 2 MiB instead of every 4 KiB (without them, the faults were
// about half of a 25 MB table's load where this was measured). Advice only; below a few
// megabytes, none.
void AdviseLargePages(void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kLarge = size_t{2} << 20;
    if (bytes < 2 * kLarge) return;
    const auto page = static_cast<uintptr_t>(4096);
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace

// --- the tape ---------------------------------------------------------------------------------

ConfigTable::StoredCell ConfigTable::Tape::Cell(size_t at) const {
    StoredCell cell;
    const uint64_t word = words[at];
    switch (TypeOf(word)) {
        case TapeType::INT64:
            cell.kind = ConfigCellKind::Int;
            cell.u = words[at + 1];
            break;
        case TapeType::UINT64:
            cell.kind = ConfigCellKind::Double;
            cell.isUnsigned = true;
            cell.u = words[at + 1];
            break;
        case TapeType::DOUBLE:
            cell.kind = ConfigCellKind::Double;
            std::memcpy(&cell.d, &words[at + 1], sizeof cell.d);
            break;
        case TapeType::STRING: {
            const uint8_t* text = texts + (word & kPayload);
            uint32_t length;
            std::memcpy(&length, text, sizeof length);
            cell.kind = ConfigCellKind::Text;
            cell.text = std::string_view(reinterpret_cast<const char*>(text + sizeof length), length);
            break;
        }
        case TapeType::TRUE_VALUE:
        case TapeType::FALSE_VALUE:
            cell.kind = ConfigCellKind::Bool;
            cell.b = TypeOf(word) == TapeType::TRUE_VALUE;
            break;
        case TapeType::START_ARRAY:
            cell.kind = ConfigCellKind::Array;
            break;
        case TapeType::START_OBJECT:
            cell.kind = ConfigCellKind::Object;
            break;
        default:  // null
            break;
    }
    return cell;
}

size_t ConfigTable::Tape::After(size_t at) const {
    switch (TypeOf(words[at])) {
        case TapeType::START_ARRAY:
        case TapeType::START_OBJECT:
            return static_cast<uint32_t>(words[at]);
        case TapeType::INT64:
        case TapeType::UINT64:
        case TapeType::DOUBLE:
            return at + 2;
        default:
            return at + 1;
    }
}

size_t ConfigTable::Tape::Count(size_t at) const {
    const uint64_t word = words[at];
    size_t count = (word >> 32) & kCountMask;
    if (count == kCountMask) {  // saturated: counted one by one
        count = 0;
        for (size_t child = at + 1, close = After(at) - 1; child < close; child = After(child))
            ++count;
        return count;
    }
    return TypeOf(word) == TapeType::START_OBJECT ? 2 * count : count;
}

size_t ConfigTable::Tape::Child(size_t at, size_t n) const {
    size_t child = at + 1;
    for (; n > 0; --n)
        child = After(child);
    return child;
}

// --- the id index -----------------------------------------------------------------------------

void ConfigTable::IdIndex::Build(const int32_t* ids, size_t count) {
    size_t size = 16;
    while (size < count * 2)
        size *= 2;
    slots_.clear();
    slots_.reserve(size);
    AdviseLargePages(slots_.data(), size * sizeof(Slot));
    slots_.assign(size, Slot{0, 0});
    shift_ = 32 - std::countr_zero(size);
    // In row order, after the rows are read (filled during the parse, the table lost the caches
    // to the document streaming past), each slot fetched a few rows ahead of its insertion.
    constexpr size_t kAhead = 16;
    for (size_t row = 0; row < count; ++row) {
        if (row + kAhead < count) __builtin_prefetch(&slots_[Home(ids[row + kAhead])], 1);
        Put(ids[row], static_cast<int32_t>(row));
    }
}

void ConfigTable::IdIndex::Put(int32_t id, int32_t row) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.next == 0) {
            slot = {id, row + 1};
            return;
        }
        if (slot.id == id) {  // a later row with the same id replaces the earlier one
            slot.next = row + 1;
            return;
        }
    }
}

int32_t ConfigTable::IdIndex::Find(int32_t id) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.next == 0) return -1;
        if (slot.id == id) return slot.next - 1;
    }
}

// --- reading a document -----------------------------------------------------------------------

// The pass over the rows of a parsed document: where each row starts, the header's columns and
// id column, the id of every row and the rows of another width. Cells are not copied: the table
// reads them from the tape.
struct ConfigTable::Builder {
    Store store;
    Tape tape;
    int32_t previousIdColumn = 0;
    std::vector<std::pair<int, int>> widthErrors;
    std::vector<int32_t> ids;  // of the data rows in order, up to the first that does not convert
    int headerWidth = 0;
    int foundId = -1;
    std::string headerCastError;

    LoadOutcome Walk(std::string& error);
    // The id column is the first header cell "id"; header cells up to it must be texts or null.
    void Header(size_t row);
    void Id(int index, size_t row, int width);
};

ConfigTable::LoadOutcome ConfigTable::Builder::Walk(std::string& error) {
    const size_t close = tape.After(1) - 1;  // the document's closing word
    // The tape counts the rows (up to 2^24 - 1); beyond, they are counted as they come.
    const size_t rows = tape.Count(1);
    store.rowStart.reserve(rows);
    ids.reserve(rows);
    int index = 0;
    for (size_t row = 2, previous = 2; row < close; previous = row, row = tape.After(row), ++index) {
        // Each row's word says where the next one starts, so the rows are visited one miss after
        // another unless the words a few rows ahead (rows are alike) are fetched early.
        __builtin_prefetch(&tape.words[std::min(row + 8 * (row - previous), close)]);
        if (TypeOf(tape.words[row]) != TapeType::START_ARRAY) {
            error = engine::Format("element {0} of the document is not an array", {index});
            return LoadOutcome::Unreadable;
        }
        store.rowStart.push_back(static_cast<uint32_t>(row));
        if (index == 0) {
            Header(row);
            continue;
        }
        const int width = static_cast<int>(tape.Count(row));
        if (width != headerWidth) widthErrors.emplace_back(index, width);
        if (store.idError.empty()) Id(index, row, width);
    }
    if (index == 0) {
        error = "the document has no header row";
        return LoadOutcome::Unreadable;
    }
    store.idIndex.Build(ids.data(), ids.size());
    return LoadOutcome::Loaded;
}

void ConfigTable::Builder::Id(int index, size_t row, int width) {
    const int idColumn = foundId >= 0 ? foundId : previousIdColumn;
    std::string why;
    std::optional<int32_t> id;
    if (idColumn < width) {
        const size_t at = idColumn == 0 ? row + 1 : tape.Child(row, static_cast<size_t>(idColumn));
        // The common case first: an integer id in range.
        if (TypeOf(tape.words[at]) == TapeType::INT64) {
            const auto value = static_cast<int64_t>(tape.words[at + 1]);
            if (value >= INT32_MIN && value <= INT32_MAX) {
                ids.push_back(static_cast<int32_t>(value));
                return;
            }
        }
        const StoredCell c = tape.Cell(at);
        switch (c.kind) {
            case ConfigCellKind::Int:
                id = ConfigConvert::ToInt32(c.i, &why);
                break;
            case ConfigCellKind::Text:
                id = ConfigConvert::ParseInt32(c.text, &why);
                break;
            case ConfigCellKind::Double:
                id = ConfigConvert::RoundToInt32(c.isUnsigned ? static_cast<double>(c.u) : c.d, &why);
                break;
            case ConfigCellKind::Bool:
                id = c.b ? 1 : 0;
                break;
            case ConfigCellKind::Null:
                id = 0;
                break;
            case ConfigCellKind::Array:
            case ConfigCellKind::Object:
                why = std::string("Unable to cast ") + ConfigCellKindName(c.kind) + " to Int32.";
                break;
        }
    } else {
        why = "the row has no id cell";
    }
    if (id) {
        ids.push_back(*id);
    } else {
        store.idError = engine::Format("id cell of row {0}: {1}", {index, why});
    }
}

void ConfigTable::Builder::Header(size_t row) {
    int i = 0;
    for (size_t at = row + 1, close = tape.After(row) - 1; at < close; at = tape.After(at), ++i) {
        const StoredCell c = tape.Cell(at);
        if (c.kind == ConfigCellKind::Text) {
            if (foundId < 0 && c.text == IdColumnName) foundId = i;
            if (!store.columns.emplace(std::string(c.text), i).second && store.headerError.empty()) {
                store.headerError = engine::Format("the header names column \"{0}\" twice", {std::string(c.text)});
            }
        } else {
            if (c.kind != ConfigCellKind::Null && foundId < 0 && headerCastError.empty()) {
                headerCastError = engine::Format("header cell {0} is not a text", {i});
            }
            if (store.headerError.empty()) {
                store.headerError = engine::Format("header cell {0} is not a column name", {i});
            }
        }
    }
    headerWidth = i;
}

ConfigTable::ConfigTable() : row_(*this) {}
ConfigTable::~ConfigTable() = default;

ConfigTable::LoadOutcome ConfigTable::Load(std::string_view bytes, std::string& error) {
    bytes = ConfigConvert::SkipBom(bytes);
    if (ConfigConvert::IsBlank(bytes)) {
        engine::Log::Error(ConfigTableLoader::NullDocumentError);
        return LoadOutcome::NullDocument;
    }
    if (bytes.size() >= std::numeric_limits<uint32_t>::max()) {
        error = "the document is too large";
        return LoadOutcome::Unreadable;
    }
    // A document too large for memory is a failed load like any other.
    try {
        // A full parse with the parser's fastest implementation for this processor (chosen at run
        // time), which refuses what is no JSON document: trailing content, unbalanced brackets, a
        // malformed value anywhere. The parser keeps its working buffers and its padded copy of
        // the input for the run; the parsed document is the table's.
        static simdjson::dom::parser parser = engine::JsonDomParser();
        auto document = std::make_unique<simdjson::dom::document>();
        if (auto e = document->allocate(bytes.size())) {
            error = simdjson::error_message(e);
            return LoadOutcome::Unreadable;
        }
        // The tape has room for a word per byte of the document, the texts for more than its
        // bytes; the parse fills what it needs from the front.
        AdviseLargePages(document->tape.get(), bytes.size() * sizeof(uint64_t));
        AdviseLargePages(document->string_buf.get(), bytes.size());
        simdjson::dom::element root;
        if (auto e = parser.parse_into_document(*document, bytes.data(), bytes.size()).get(root)) {
            error = simdjson::error_message(e);
            return LoadOutcome::Unreadable;
        }
        if (root.is_null()) {
            engine::Log::Error(ConfigTableLoader::NullDocumentError);
            return LoadOutcome::NullDocument;
        }
        if (!root.is_array()) {
            error = "the document is not an array of arrays";
            return LoadOutcome::Unreadable;
        }
        Builder builder;
        builder.tape = {document->tape.get(), document->string_buf.get()};
        builder.previousIdColumn = idColumn_;
        const LoadOutcome outcome = builder.Walk(error);
        if (outcome != LoadOutcome::Loaded) return outcome;

        for (auto [row, width] : builder.widthErrors) {
            engine::Log::Error(engine::Format("表格第{0}行数据出错，标题数：{1}，列数：{2}",
                                              {row, builder.headerWidth, width}));
        }
        if (!builder.headerCastError.empty()) {
            error = builder.headerCastError;
            return LoadOutcome::Unreadable;
        }
        const int foundId = builder.foundId;
        builder.store.document = std::move(document);
        Commit(std::move(builder.store));
        hasIdColumn_ = foundId >= 0;
        if (foundId < 0) {
            engine::Log::Error("数据表中没有id列！！");
            return LoadOutcome::NoIdColumn;
        }
        idColumn_ = foundId;
        return LoadOutcome::Loaded;
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the document";
        return LoadOutcome::Unreadable;
    }
}

void ConfigTable::Commit(Store&& store) {
    row_.Clear();
    document_ = std::move(store.document);
    tape_ = {document_->tape.get(), document_->string_buf.get()};
    rowStart_ = std::move(store.rowStart);
    idIndex_ = std::move(store.idIndex);
    columns_ = std::move(store.columns);
    headerError_ = std::move(store.headerError);
    idError_ = std::move(store.idError);
    nodes_.clear();
    rowCellsOf_ = -1;
    ++generation_;
}

size_t ConfigTable::StorageBytes() const {
    // The document's buffers as the parser sizes them for a document of its capacity.
    const size_t capacity = document_ ? document_->capacity() : 0;
    const size_t documentBytes = capacity ? (capacity + 3 + 64) * sizeof(uint64_t) + 5 * capacity / 3 + 128 : 0;
    return documentBytes + rowStart_.capacity() * sizeof(uint32_t) + rowCells_.capacity() * sizeof(uint32_t) +
           idIndex_.Bytes();
}

// --- reading cells ----------------------------------------------------------------------------

int ConfigTable::RowCount() const {
    return rowStart_.empty() ? 0 : static_cast<int>(rowStart_.size()) - 1;
}

int ConfigTable::RowWidth(int position) const {
    return static_cast<int>(tape_.Count(rowStart_[position + 1]));
}

uint32_t ConfigTable::CellIndex(int position, int column) const {
    if (position != rowCellsOf_) {
        rowCells_.clear();
        rowCells_.push_back(rowStart_[position + 1] + 1);
        rowCellsOf_ = position;
    }
    // Cells lie one after the other on the tape: the positions up to the column are found once.
    while (rowCells_.size() <= static_cast<size_t>(column))
        rowCells_.push_back(static_cast<uint32_t>(tape_.After(rowCells_.back())));
    return rowCells_[static_cast<size_t>(column)];
}

ConfigCell ConfigTable::CellAt(uint32_t index) const {
    const StoredCell cell = tape_.Cell(index);
    switch (cell.kind) {
        case ConfigCellKind::Null:
            return {};
        case ConfigCellKind::Int:
            return ConfigCell::Int(cell.i);
        case ConfigCellKind::Double:
            return ConfigCell::Double(cell.isUnsigned ? static_cast<double>(cell.u) : cell.d);
        case ConfigCellKind::Bool:
            return ConfigCell::Bool(cell.b);
        case ConfigCellKind::Text:
            return ConfigCell::Text(cell.text);
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            return ConfigCell::Node(cell.kind, *this, index);
    }
    return {};
}

ConfigJson ConfigTable::JsonOf(uint32_t index) const {
    const StoredCell cell = tape_.Cell(index);
    switch (cell.kind) {
        case ConfigCellKind::Null:
            return nullptr;
        case ConfigCellKind::Int:
            return cell.i;
        case ConfigCellKind::Double:
            if (cell.isUnsigned) return cell.u;
            return cell.d;
        case ConfigCellKind::Bool:
            return cell.b;
        case ConfigCellKind::Text:
            return std::string(cell.text);
        case ConfigCellKind::Array: {
            ConfigJson array = ConfigJson::array();
            for (size_t at = index + 1, close = tape_.After(index) - 1; at < close; at = tape_.After(at))
                array.push_back(JsonOf(static_cast<uint32_t>(at)));
            return array;
        }
        case ConfigCellKind::Object: {
            ConfigJson object = ConfigJson::object();
            for (size_t at = index + 1, close = tape_.After(index) - 1; at < close;) {
                const size_t value = at + 1;  // a key takes one word
                object[std::string(tape_.Cell(at).text)] = JsonOf(static_cast<uint32_t>(value));
                at = tape_.After(value);
            }
            return object;
        }
    }
    return nullptr;
}

const ConfigJson& ConfigTable::NodeOf(uint32_t cell) const {
    std::unique_ptr<ConfigJson>& node = nodes_[cell];
    if (!node) node = std::make_unique<ConfigJson>(JsonOf(cell));
    return *node;
}

std::vector<ConfigJson> ConfigTable::ListOf(uint32_t cell) const {
    std::vector<ConfigJson> list;
    list.reserve(tape_.Count(cell));
    for (size_t at = cell + 1, close = tape_.After(cell) - 1; at < close; at = tape_.After(at))
        list.push_back(JsonOf(static_cast<uint32_t>(at)));
    return list;
}

int ConfigTable::ColumnIndex(std::string_view name) const {
    auto it = columns_.find(name);
    return it == columns_.end() ? -1 : it->second;
}

int ConfigTable::ColumnIndex(const ConfigColumn& column) const {
    return column.generation_ == generation_ ? column.index_ : ColumnIndex(column.name_);
}

ConfigColumn ConfigTable::Column(std::string_view name) const {
    ConfigColumn column;
    column.name_ = std::string(name);
    column.index_ = ColumnIndex(name);
    column.generation_ = generation_;
    return column;
}

// --- rows -------------------------------------------------------------------------------------

int32_t ConfigTable::GetIdAt(int position) {
    if (position < 0 || position >= RowCount()) return 0;
    if (idColumn_ >= RowWidth(position)) {
        engine::Log::Error(engine::Format("[ConfigTable.GetIdAt]row {0} has no id cell", {position + 1}));
        return 0;
    }
    std::string why;
    std::optional<int32_t> id = CellAt(CellIndex(position, idColumn_)).ToInt32(&why);
    if (!id) {
        engine::Log::Error(
            engine::Format("[ConfigTable.GetIdAt]id cell of row {0}: {1}", {position + 1, why}));
        return 0;
    }
    return *id;
}

const ConfigRow* ConfigTable::GetRowById(int32_t id) {
    if (!idError_.empty()) {
        engine::Log::Error(
            engine::Format("[ConfigTable.GetRowById]cannot look up id {0}: {1}", {id, idError_}));
        return nullptr;
    }
    const int32_t row = idIndex_.Find(id);
    if (row < 0) return nullptr;
    return GetRowAt(row);
}

const ConfigRow* ConfigTable::GetRowAt(int position) {
    row_.Clear();
    if (position < 0 || position >= RowCount()) {
        engine::Log::Error(engine::Format("[ConfigTable.GetRowAt]position {0} is outside the {1} data rows",
                                          {position, RowCount()}));
        return nullptr;
    }
    if (!headerError_.empty()) {
        engine::Log::Error(engine::Format("[ConfigTable.GetRowAt]cannot read rows: {0}", {headerError_}));
        return nullptr;
    }
    const int headerWidth = static_cast<int>(tape_.Count(rowStart_[0]));
    if (RowWidth(position) < headerWidth) {
        engine::Log::Error(engine::Format("[ConfigTable.GetRowAt]row {0} has {1} cells for {2} columns",
                                          {position + 1, RowWidth(position), headerWidth}));
        return nullptr;
    }
    row_.Bind(position);
    return &row_;
}
