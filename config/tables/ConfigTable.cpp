#include "config/tables/ConfigTable.h"

#include "config/tables/ConfigTableBuilder.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <utility>

#include "config/tables/ConfigConvert.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

namespace {

struct PaddedCopy {
    const char* data;
    size_t capacity;
};

// The parser reads past the end of its input: the document is copied into a buffer with room to
// spare, kept for the run.
PaddedCopy Padded(std::string_view bytes) {
    static std::unique_ptr<char[]> buffer;
    static size_t capacity = 0;
    const size_t needed = bytes.size() + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
        buffer.reset();
        buffer.reset(new char[needed]);
        capacity = needed;
    }
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    std::memset(buffer.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
    return {buffer.get(), capacity};
}

// Rows read before the store is sized from what they hold.
constexpr int kSampleRows = 64;

}  // namespace

// --- the id index -----------------------------------------------------------------------------

void ConfigTable::IdIndex::Reset(size_t expected) {
    size_t size = 16;
    while (size < expected * 2)
        size *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    shift_ = 32 - std::countr_zero(size);
    count_ = 0;
    for (const Slot& slot : old) {
        if (slot.row >= 0) Put(slot.id, slot.row);
    }
}

void ConfigTable::IdIndex::Put(int32_t id, int32_t row) {
    if ((count_ + 1) * 2 > slots_.size()) Reset(std::max<size_t>(count_ + 1, slots_.size()));
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.row < 0) {
            slot = {id, row};
            ++count_;
            return;
        }
        if (slot.id == id) {  // a later row with the same id replaces the earlier one
            slot.row = row;
            return;
        }
    }
}

int32_t ConfigTable::IdIndex::Find(int32_t id) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.row < 0) return -1;
        if (slot.id == id) return slot.row;
    }
}

// --- reading a document -----------------------------------------------------------------------

bool ConfigTable::Builder::BeginRow(int index, size_t at) {
    if (index == 1) firstRowAt = at;
    if (index == kSampleRows + 1 && at > firstRowAt) Reserve(at);
    if (store.cells.size() >= std::numeric_limits<uint32_t>::max()) return false;
    store.rowStart.push_back(static_cast<uint32_t>(store.cells.size()));
    return true;
}

void ConfigTable::Builder::Reserve(size_t at) {
    const double rowsLeft =
        static_cast<double>(documentSize - at) * kSampleRows / static_cast<double>(at - firstRowAt);
    const double bound = static_cast<double>(documentSize) / 2 + 1;
    auto grow = [&](auto& v, size_t sampled) {
        const double more = rowsLeft * static_cast<double>(sampled) / kSampleRows * 1.05;
        v.reserve(v.size() + static_cast<size_t>(std::min(more, bound)));
    };
    grow(store.cells, store.cells.size() - static_cast<size_t>(headerWidth));
    grow(store.nested, store.nested.size());
    grow(store.text, store.text.size());
    grow(store.rowStart, kSampleRows);
    store.idIndex.Reset(static_cast<size_t>(std::min(rowsLeft, bound)) + kSampleRows);
}

void ConfigTable::Builder::EndRow(int index, int width) {
    if (index == 0) {
        Header(width);
        return;
    }
    if (width != headerWidth) widthErrors.emplace_back(index, width);
    if (!store.idError.empty()) return;
    const int idColumn = foundId >= 0 ? foundId : previousIdColumn;
    std::string why;
    std::optional<int32_t> id;
    if (idColumn < width) {
        id = IdOf(store.cells[store.rowStart.back() + idColumn], why);
    } else {
        why = "the row has no id cell";
    }
    if (id) {
        store.idIndex.Put(*id, index - 1);
    } else {
        store.idError = engine::Format("id cell of row {0}: {1}", {index, why});
    }
}

std::optional<int32_t> ConfigTable::Builder::IdOf(const StoredCell& c, std::string& why) const {
    switch (c.kind) {
        case ConfigCellKind::Int:
            return ConfigConvert::ToInt32(c.i, &why);
        case ConfigCellKind::Text:
            return ConfigConvert::ParseInt32(std::string_view(store.text).substr(c.offset, c.length), &why);
        case ConfigCellKind::Double:
            return ConfigConvert::RoundToInt32(c.isUnsigned ? static_cast<double>(c.u) : c.d, &why);
        case ConfigCellKind::Bool:
            return c.b ? 1 : 0;
        case ConfigCellKind::Null:
            return 0;
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            break;
    }
    why = std::string("Unable to cast ") + ConfigCellKindName(c.kind) + " to Int32.";
    return std::nullopt;
}

void ConfigTable::Builder::Text(std::string_view s, StoredCell& cell) {
    cell.kind = ConfigCellKind::Text;
    cell.offset = store.text.size();
    cell.length = static_cast<uint32_t>(s.size());
    store.text.append(s);
}

void ConfigTable::Builder::Cell(const StoredCell& cell) {
    store.cells.push_back(cell);
}

void ConfigTable::Builder::OpenNested(size_t depth) {
    while (scratch.size() <= depth)
        scratch.emplace_back();
    scratch[depth].clear();
}

void ConfigTable::Builder::Child(size_t depth, const StoredCell& cell) {
    scratch[depth].push_back(cell);
}

bool ConfigTable::Builder::CloseNested(size_t depth, ConfigCellKind kind, StoredCell& cell) {
    const std::vector<StoredCell>& children = scratch[depth];
    if (children.size() >= std::numeric_limits<uint32_t>::max()) return false;
    cell.kind = kind;
    cell.offset = store.nested.size();
    cell.length = static_cast<uint32_t>(children.size());
    store.nested.insert(store.nested.end(), children.begin(), children.end());
    return true;
}

void ConfigTable::Builder::Fail(simdjson::error_code code, std::string& error) const {
    error = simdjson::error_message(code);
}

void ConfigTable::Builder::NotATable(std::string& error) const {
    error = "the document is not an array of arrays";
}

void ConfigTable::Builder::NotARow(int index, std::string& error) const {
    error = engine::Format("element {0} of the document is not an array", {index});
}

void ConfigTable::Builder::NoHeader(std::string& error) const {
    error = "the document has no header row";
}

void ConfigTable::Builder::Header(int width) {
    headerWidth = width;
    for (int i = 0; i < width; ++i) {
        const StoredCell& c = store.cells[i];
        if (c.kind == ConfigCellKind::Text) {
            std::string_view name = std::string_view(store.text).substr(c.offset, c.length);
            if (foundId < 0 && name == IdColumnName) foundId = i;
            if (!store.columns.emplace(std::string(name), i).second && store.headerError.empty()) {
                store.headerError = engine::Format("the header names column \"{0}\" twice", {std::string(name)});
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
    // The vector instructions of the parser's fast implementation, when the processor has them.
    static const bool haswell = [] {
        const std::string name = simdjson::get_active_implementation()->name();
        return name == "haswell" || name == "icelake";
    }();
    // A document too large for memory is a failed load like any other.
    try {
        Builder builder;
        builder.documentSize = bytes.size();
        builder.previousIdColumn = idColumn_;
        const PaddedCopy padded = Padded(bytes);
        const LoadOutcome outcome =
            haswell ? Walk<Walker::Haswell>(padded.data, bytes.size(), padded.capacity, builder, error)
                    : Walk<Walker::Fallback>(padded.data, bytes.size(), padded.capacity, builder, error);
        if (outcome == LoadOutcome::NullDocument) engine::Log::Error(ConfigTableLoader::NullDocumentError);
        if (outcome != LoadOutcome::Loaded) return outcome;
        Store& store = builder.store;
        store.rowStart.push_back(static_cast<uint32_t>(store.cells.size()));

        for (auto [row, width] : builder.widthErrors) {
            engine::Log::Error(engine::Format("表格第{0}行数据出错，标题数：{1}，列数：{2}",
                                              {row, builder.headerWidth, width}));
        }
        if (!builder.headerCastError.empty()) {
            error = builder.headerCastError;
            return LoadOutcome::Unreadable;
        }
        const int foundId = builder.foundId;
        Commit(std::move(store));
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
    cells_ = std::move(store.cells);
    nested_ = std::move(store.nested);
    rowStart_ = std::move(store.rowStart);
    text_ = std::move(store.text);
    idIndex_ = std::move(store.idIndex);
    columns_ = std::move(store.columns);
    headerError_ = std::move(store.headerError);
    idError_ = std::move(store.idError);
    nodes_.clear();
    ++generation_;
}

size_t ConfigTable::StorageBytes() const {
    return (cells_.capacity() + nested_.capacity()) * sizeof(StoredCell) +
           rowStart_.capacity() * sizeof(uint32_t) + text_.capacity() + idIndex_.Bytes();
}

// --- reading cells ----------------------------------------------------------------------------

int ConfigTable::RowCount() const {
    return rowStart_.size() < 2 ? 0 : static_cast<int>(rowStart_.size()) - 2;
}

int ConfigTable::RowWidth(int position) const {
    return static_cast<int>(rowStart_[position + 2] - rowStart_[position + 1]);
}

ConfigCell ConfigTable::CellAt(uint32_t index) const {
    const StoredCell& cell = cells_[index];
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
            return ConfigCell::Text(TextOf(cell));
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            return ConfigCell::Node(cell.kind, *this, index);
    }
    return {};
}

ConfigJson ConfigTable::JsonOf(const StoredCell& cell) const {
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
            return std::string(TextOf(cell));
        case ConfigCellKind::Array: {
            ConfigJson array = ConfigJson::array();
            for (uint32_t k = 0; k < cell.length; ++k)
                array.push_back(JsonOf(nested_[cell.offset + k]));
            return array;
        }
        case ConfigCellKind::Object: {
            ConfigJson object = ConfigJson::object();
            for (uint32_t k = 0; k + 1 < cell.length; k += 2)
                object[std::string(TextOf(nested_[cell.offset + k]))] = JsonOf(nested_[cell.offset + k + 1]);
            return object;
        }
    }
    return nullptr;
}

const ConfigJson& ConfigTable::NodeOf(uint32_t cell) const {
    std::unique_ptr<ConfigJson>& node = nodes_[cell];
    if (!node) node = std::make_unique<ConfigJson>(JsonOf(cells_[cell]));
    return *node;
}

std::vector<ConfigJson> ConfigTable::ListOf(uint32_t cell) const {
    const StoredCell& array = cells_[cell];
    std::vector<ConfigJson> list;
    list.reserve(array.length);
    for (uint32_t k = 0; k < array.length; ++k)
        list.push_back(JsonOf(nested_[array.offset + k]));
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
    int headerWidth = static_cast<int>(rowStart_[1] - rowStart_[0]);
    if (RowWidth(position) < headerWidth) {
        engine::Log::Error(engine::Format("[ConfigTable.GetRowAt]row {0} has {1} cells for {2} columns",
                                          {position + 1, RowWidth(position), headerWidth}));
        return nullptr;
    }
    row_.Bind(position);
    return &row_;
}
