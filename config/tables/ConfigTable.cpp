#include "config/tables/ConfigTable.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "config/tables/ConfigConvert.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

namespace dom = simdjson::dom;

namespace {

// One parser serves every table read; it keeps its buffers between documents.
dom::parser& Parser() {
    static dom::parser parser;
    return parser;
}

// A nested array or object as a JSON tree.
ConfigJson ToJson(dom::element element) {
    switch (element.type()) {
        case dom::element_type::ARRAY: {
            ConfigJson array = ConfigJson::array();
            for (dom::element child : dom::array(element))
                array.push_back(ToJson(child));
            return array;
        }
        case dom::element_type::OBJECT: {
            ConfigJson object = ConfigJson::object();
            for (dom::key_value_pair field : dom::object(element))
                object[std::string(field.key)] = ToJson(field.value);
            return object;
        }
        case dom::element_type::INT64:
            return int64_t(element);
        case dom::element_type::UINT64:
            return uint64_t(element);
        case dom::element_type::DOUBLE:
            return double(element);
        case dom::element_type::STRING:
            return std::string(std::string_view(element));
        case dom::element_type::BOOL:
            return bool(element);
        case dom::element_type::NULL_VALUE:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

struct ConfigTable::Store {
    std::vector<StoredCell> cells;
    std::vector<uint32_t> rowStart;
    std::string text;
    std::vector<ConfigJson> nodes;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> columns;
    std::unordered_map<int32_t, int> idIndex;
    std::string headerError;
    std::string idError;

    void Add(dom::element element) {
        StoredCell cell;
        switch (element.type()) {
            case dom::element_type::INT64:
                cell.kind = ConfigCellKind::Int;
                cell.i = int64_t(element);
                break;
            case dom::element_type::UINT64:
                // Beyond the signed range: kept as the nearest double.
                cell.kind = ConfigCellKind::Double;
                cell.d = static_cast<double>(uint64_t(element));
                break;
            case dom::element_type::DOUBLE:
                cell.kind = ConfigCellKind::Double;
                cell.d = double(element);
                break;
            case dom::element_type::STRING: {
                std::string_view s(element);
                cell.kind = ConfigCellKind::Text;
                cell.offset = text.size();
                cell.length = static_cast<uint32_t>(s.size());
                text.append(s);
                break;
            }
            case dom::element_type::BOOL:
                cell.kind = ConfigCellKind::Bool;
                cell.b = bool(element);
                break;
            case dom::element_type::NULL_VALUE:
                break;
            case dom::element_type::ARRAY:
            case dom::element_type::OBJECT:
                cell.kind = element.type() == dom::element_type::ARRAY ? ConfigCellKind::Array
                                                                       : ConfigCellKind::Object;
                cell.offset = nodes.size();
                nodes.push_back(ToJson(element));
                break;
        }
        cells.push_back(cell);
    }
};

ConfigTable::ConfigTable() : row_(*this) {}

int ConfigTable::RowCount() const {
    return rowStart_.size() < 2 ? 0 : static_cast<int>(rowStart_.size()) - 2;
}

int ConfigTable::RowWidth(int position) const {
    return static_cast<int>(rowStart_[position + 2] - rowStart_[position + 1]);
}

ConfigCell ConfigTable::ViewOf(const StoredCell& cell, std::string_view text,
                               const std::vector<ConfigJson>& nodes) {
    switch (cell.kind) {
        case ConfigCellKind::Null:
            return {};
        case ConfigCellKind::Int:
            return ConfigCell::Int(cell.i);
        case ConfigCellKind::Double:
            return ConfigCell::Double(cell.d);
        case ConfigCellKind::Bool:
            return ConfigCell::Bool(cell.b);
        case ConfigCellKind::Text:
            return ConfigCell::Text(text.substr(cell.offset, cell.length));
        case ConfigCellKind::Array:
        case ConfigCellKind::Object:
            return ConfigCell::Node(nodes[cell.offset]);
    }
    return {};
}

ConfigCell ConfigTable::CellAt(int position, int column) const {
    return ViewOf(cells_[rowStart_[position + 1] + column], text_, nodes_);
}

int ConfigTable::ColumnIndex(std::string_view name) const {
    auto it = columns_.find(name);
    return it == columns_.end() ? -1 : it->second;
}

ConfigTable::LoadOutcome ConfigTable::Load(std::string_view bytes, std::string& error) {
    // A document too large for memory is a failed load like any other.
    try {
        return LoadDocument(bytes, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the document";
        return LoadOutcome::Unreadable;
    }
}

size_t ConfigTable::StorageBytes() const {
    return cells_.capacity() * sizeof(StoredCell) + rowStart_.capacity() * sizeof(uint32_t) + text_.capacity();
}

ConfigTable::LoadOutcome ConfigTable::LoadDocument(std::string_view bytes, std::string& error) {
    bytes = ConfigConvert::SkipBom(bytes);
    if (ConfigConvert::IsBlank(bytes)) {
        engine::Log::Error(ConfigTableLoader::NullDocumentError);
        return LoadOutcome::NullDocument;
    }
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = "the document is too large";
        return LoadOutcome::Unreadable;
    }
    dom::element root;
    if (auto code = Parser().parse(bytes.data(), bytes.size()).get(root)) {
        error = simdjson::error_message(code);
        return LoadOutcome::Unreadable;
    }
    if (root.is_null()) {
        engine::Log::Error(ConfigTableLoader::NullDocumentError);
        return LoadOutcome::NullDocument;
    }
    dom::array top;
    if (root.get_array().get(top)) {
        error = "the document is not an array of arrays";
        return LoadOutcome::Unreadable;
    }
    if (top.size() == 0) {
        error = "the document has no header row";
        return LoadOutcome::Unreadable;
    }

    Store store;
    store.rowStart.reserve(top.size() + 1);
    store.idIndex.reserve(top.size());
    std::vector<std::pair<int, int>> widthErrors;
    int headerWidth = 0;
    int foundId = -1;
    std::string headerCastError;
    int index = 0;
    for (dom::element element : top) {
        dom::array cells;
        if (element.get_array().get(cells)) {
            error = engine::Format("element {0} of the document is not an array", {index});
            return LoadOutcome::Unreadable;
        }
        store.rowStart.push_back(static_cast<uint32_t>(store.cells.size()));
        int width = 0;
        for (dom::element cell : cells) {
            store.Add(cell);
            ++width;
        }
        if (index == 0) {
            headerWidth = width;
            // Rows are usually as wide as the header, but a document cannot hold more cells than
            // half its bytes (a value and a separator each), nor texts longer than itself.
            store.cells.reserve(std::min(top.size() * static_cast<size_t>(width > 0 ? width : 1),
                                         bytes.size() / 2 + 1));
            store.text.reserve(bytes.size() / 2);
            // The id column is the first header cell "id"; header cells up to it must be texts or null.
            for (int i = 0; i < width; ++i) {
                const StoredCell& c = store.cells[i];
                if (c.kind == ConfigCellKind::Text) {
                    std::string_view name = std::string_view(store.text).substr(c.offset, c.length);
                    if (foundId < 0 && name == IdColumnName) foundId = i;
                    if (!store.columns.emplace(std::string(name), i).second && store.headerError.empty()) {
                        store.headerError =
                            engine::Format("the header names column \"{0}\" twice", {std::string(name)});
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
        } else {
            if (width != headerWidth) widthErrors.emplace_back(index, width);
            int idColumn = foundId >= 0 ? foundId : idColumn_;
            if (store.idError.empty()) {
                std::string why;
                std::optional<int32_t> id;
                if (idColumn < width) {
                    id = ViewOf(store.cells[store.rowStart.back() + idColumn], store.text, store.nodes)
                             .ToInt32(&why);
                } else {
                    why = "the row has no id cell";
                }
                if (id) {
                    store.idIndex[*id] = index - 1;
                } else {
                    store.idError = engine::Format("id cell of row {0}: {1}", {index, why});
                }
            }
        }
        ++index;
    }
    store.rowStart.push_back(static_cast<uint32_t>(store.cells.size()));

    for (auto [row, width] : widthErrors) {
        engine::Log::Error(
            engine::Format("表格第{0}行数据出错，标题数：{1}，列数：{2}", {row, headerWidth, width}));
    }
    if (!headerCastError.empty()) {
        error = headerCastError;
        return LoadOutcome::Unreadable;
    }
    Commit(std::move(store));
    hasIdColumn_ = foundId >= 0;
    if (foundId < 0) {
        engine::Log::Error("数据表中没有id列！！");
        return LoadOutcome::NoIdColumn;
    }
    idColumn_ = foundId;
    return LoadOutcome::Loaded;
}

void ConfigTable::Commit(Store&& store) {
    row_.Clear();
    cells_ = std::move(store.cells);
    rowStart_ = std::move(store.rowStart);
    text_ = std::move(store.text);
    nodes_ = std::move(store.nodes);
    columns_ = std::move(store.columns);
    idIndex_ = std::move(store.idIndex);
    headerError_ = std::move(store.headerError);
    idError_ = std::move(store.idError);
}

int32_t ConfigTable::GetIdAt(int position) {
    if (position < 0 || position >= RowCount()) return 0;
    if (idColumn_ >= RowWidth(position)) {
        engine::Log::Error(engine::Format("[ConfigTable.GetIdAt]row {0} has no id cell", {position + 1}));
        return 0;
    }
    std::string why;
    std::optional<int32_t> id = CellAt(position, idColumn_).ToInt32(&why);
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
    auto it = idIndex_.find(id);
    if (it == idIndex_.end()) return nullptr;
    return GetRowAt(it->second);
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
