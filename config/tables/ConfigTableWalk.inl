// The body of ConfigTable::Walk, compiled once per parser implementation (ConfigTableWalk*.cpp):
// `od` names the on-demand namespace of the implementation that file is built for. Every value is visited and parsed, so a malformed value
// anywhere fails the document as a full parse would; nested arrays and objects go to the nested
// store, the cells of the rows to the builder.

// Reads values into cells; everything that touches the store goes through the builder, so that
// this code uses nothing but the parser.
struct Nested {
    Builder& builder;

    simdjson::error_code Value(od::value value, StoredCell& cell, size_t depth) {
        od::json_type type;
        if (auto e = value.type().get(type)) return e;
        switch (type) {
            case od::json_type::number: {
                od::number number;
                if (auto e = value.get_number().get(number)) return e;
                switch (number.get_number_type()) {
                    case od::number_type::signed_integer:
                        cell.kind = ConfigCellKind::Int;
                        cell.i = number.get_int64();
                        break;
                    case od::number_type::unsigned_integer:
                        // Beyond the signed range: read as the nearest double, kept exact in trees.
                        cell.kind = ConfigCellKind::Double;
                        cell.isUnsigned = true;
                        cell.u = number.get_uint64();
                        break;
                    default:
                        cell.kind = ConfigCellKind::Double;
                        cell.d = number.get_double();
                        break;
                }
                return simdjson::SUCCESS;
            }
            case od::json_type::string: {
                std::string_view s;
                if (auto e = value.get_string().get(s)) return e;
                builder.Text(s, cell);
                return simdjson::SUCCESS;
            }
            case od::json_type::boolean: {
                bool b;
                if (auto e = value.get_bool().get(b)) return e;
                cell.kind = ConfigCellKind::Bool;
                cell.b = b;
                return simdjson::SUCCESS;
            }
            case od::json_type::null: {
                bool isNull;
                if (auto e = value.is_null().get(isNull)) return e;
                return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
            }
            case od::json_type::array: {
                od::array array;
                if (auto e = value.get_array().get(array)) return e;
                builder.OpenNested(depth);
                for (auto element : array) {
                    od::value child;
                    if (auto e = std::move(element).get(child)) return e;
                    StoredCell childCell;
                    if (auto e = Value(child, childCell, depth + 1)) return e;
                    builder.Child(depth, childCell);
                }
                return builder.CloseNested(depth, ConfigCellKind::Array, cell) ? simdjson::SUCCESS
                                                                               : simdjson::CAPACITY;
            }
            case od::json_type::object: {
                od::object object;
                if (auto e = value.get_object().get(object)) return e;
                builder.OpenNested(depth);
                for (auto result : object) {
                    od::field field;
                    if (auto e = std::move(result).get(field)) return e;
                    std::string_view key;
                    if (auto e = field.unescaped_key().get(key)) return e;
                    StoredCell keyCell, valueCell;
                    builder.Text(key, keyCell);
                    if (auto e = Value(field.value(), valueCell, depth + 1)) return e;
                    builder.Child(depth, keyCell);
                    builder.Child(depth, valueCell);
                }
                return builder.CloseNested(depth, ConfigCellKind::Object, cell) ? simdjson::SUCCESS
                                                                                : simdjson::CAPACITY;
            }
        }
        return simdjson::INCORRECT_TYPE;
    }
};

auto fail = [&](simdjson::error_code code) {
    builder.Fail(code, error);
    return LoadOutcome::Unreadable;
};
static od::parser parser;  // kept for the run with its buffers
od::document document;
if (auto e = parser.iterate(simdjson::padded_string_view(padded, length, capacity)).get(document)) return fail(e);
od::json_type rootType;
if (auto e = document.type().get(rootType)) return fail(e);
if (rootType == od::json_type::null) {
    bool isNull = false;
    if (auto e = document.is_null().get(isNull)) return fail(e);
    if (!isNull) return fail(simdjson::N_ATOM_ERROR);
    const char* location = nullptr;
    if (!document.current_location().get(location)) return fail(simdjson::TRAILING_CONTENT);
    return LoadOutcome::NullDocument;
}
od::array top;
if (rootType != od::json_type::array || document.get_array().get(top)) {
    builder.NotATable(error);
    return LoadOutcome::Unreadable;
}
Nested nested{builder};
int index = 0;
for (auto element : top) {
    od::value row;
    if (auto e = std::move(element).get(row)) return fail(e);
    od::json_type type;
    if (auto e = row.type().get(type)) return fail(e);
    od::array cells;
    if (type != od::json_type::array || row.get_array().get(cells)) {
        builder.NotARow(index, error);
        return LoadOutcome::Unreadable;
    }
    if (!builder.BeginRow(index, static_cast<size_t>(row.raw_json_token().data() - padded))) {
        return fail(simdjson::CAPACITY);
    }
    int width = 0;
    for (auto item : cells) {
        od::value value;
        if (auto e = std::move(item).get(value)) return fail(e);
        StoredCell cell;
        if (auto e = nested.Value(value, cell, 0)) return fail(e);
        builder.Cell(cell);
        ++width;
    }
    builder.EndRow(index, width);
    ++index;
}
// Nothing may follow the table: an unbalanced or concatenated document is no table.
const char* location = nullptr;
if (!document.current_location().get(location)) return fail(simdjson::TRAILING_CONTENT);
if (index == 0) {
    builder.NoHeader(error);
    return LoadOutcome::Unreadable;
}
return LoadOutcome::Loaded;
