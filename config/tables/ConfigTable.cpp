#include "config/tables/ConfigTable.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "config/tables/ConfigConvert.h"
#include "config/tables/ConfigTableLoader.h"
#include "config/tables/JsonElementEnds.h"
#include "engine/base/Log.h"
#include "engine/io/JsonDomParser.h"
#include "engine/io/MemoryAdvice.h"
#include "engine/text/Format.h"

namespace {

// The parser's tape, as its format documents it: the type of a value in the top byte of its word
// and a payload below (for an array or object, the word after its closing word in the low 32
// bits and the number of its elements, or members, saturated at 2^24 - 1 above them; for a
// text, where it stands in the text buffer, behind its 32-bit length). A number's value is the
// next word.
using TapeType = simdjson::internal::tape_type;
constexpr uint64_t kPayload = simdjson::internal::JSON_VALUE_MASK;
constexpr uint64_t kCountMask = simdjson::internal::JSON_COUNT_MASK;

TapeType TypeOf(uint64_t word) {
    return static_cast<TapeType>(word >> 56);
}

struct Tape {
    uint64_t* words = nullptr;
    const uint8_t* texts = nullptr;

    std::string_view Text(size_t at) const {
        const uint8_t* text = texts + (words[at] & kPayload);
        uint32_t length;
        std::memcpy(&length, text, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(text + sizeof length), length);
    }
    // The word after the value at `at`.
    size_t After(size_t at) const {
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
    // The values of the array that starts at `at`.
    size_t Count(size_t at) const {
        const size_t count = (words[at] >> 32) & kCountMask;
        if (count < kCountMask) return count;
        size_t counted = 0;  // saturated: counted one by one
        for (size_t child = at + 1, close = After(at) - 1; child < close; child = After(child))
            ++counted;
        return counted;
    }
};

// The parse's working memory: a padded copy of the input (or of a piece of it), the parser's index
// of the document's structure and the parsed document (its tape and texts), from which the table's
// store is filled. What a parse allocated is kept for the next one up to kKeptBytes of input, and
// given back after the load above that.
//
// A large document is parsed in pieces of whole rows, every piece as an array of its own: the tape
// of a whole document takes two to three times the document's bytes and its index of the
// structure one or two times more, which beside the document itself and the table being filled
// was most of a large table's peak of memory.
class Working {
  public:
    static constexpr size_t kKeptBytes = ConfigTable::kReadInPiecesAbove;

    // Parses the bytes into the document; the error of a failed parse. `room` is how many bytes
    // behind the input may be read: with enough for the parser's padding it reads them in place,
    // otherwise from a padded copy.
    simdjson::error_code Parse(std::string_view bytes, size_t room) {
        const char* input = bytes.data();
        if (room < simdjson::SIMDJSON_PADDING) {
            char* copy = Copy(bytes.size());
            if (!copy) return simdjson::MEMALLOC;
            std::memcpy(copy, bytes.data(), bytes.size());
            input = copy;
        }
        return ParseOwn(input, bytes.size());
    }
    // Parses "[" + piece + "]": elements of a larger array's content as an array of their own.
    simdjson::error_code ParsePiece(std::string_view piece) {
        const size_t length = piece.size() + 2;
        char* copy = Copy(length);
        if (!copy) return simdjson::MEMALLOC;
        copy[0] = '[';
        std::memcpy(copy + 1, piece.data(), piece.size());
        copy[length - 1] = ']';
        return ParseOwn(copy, length);
    }
    Tape TheTape() { return {document_.tape.get(), document_.string_buf.get()}; }
    // After a load: gives back what a large input needed.
    void Trim() {
        if (parser_.capacity() <= kKeptBytes && document_.capacity() <= kKeptBytes &&
            copyCapacity_ <= kKeptBytes + simdjson::SIMDJSON_PADDING)
            return;
        document_ = simdjson::dom::document();
        parser_ = simdjson::dom::parser();
        copy_.reset();
        copyCapacity_ = 0;
    }

  private:
    // The copy's buffer for `length` bytes, zeros behind them for the parser's padding.
    char* Copy(size_t length) {
        const size_t padded = length + simdjson::SIMDJSON_PADDING;
        if (padded > copyCapacity_) {
            copy_.reset();
            copyCapacity_ = 0;
            copy_.reset(static_cast<char*>(std::malloc(padded)));
            if (!copy_) return nullptr;
            copyCapacity_ = padded;
            engine::AdviseLargePages(copy_.get(), padded);
        }
        std::memset(copy_.get() + length, 0, simdjson::SIMDJSON_PADDING);
        return copy_.get();
    }
    simdjson::error_code ParseOwn(const char* input, size_t length) {
        if (length > parser_.capacity()) {
            // Nested no deeper than outside JSON may be.
            SIMDJSON_TRY(parser_.allocate(length, engine::kJsonDomMaxDepth));
            // The index of the structure: a 32-bit word for each of up to every byte.
            engine::AdviseLargePages(parser_.implementation->structural_indexes.get(),
                                     (length + 1) * sizeof(uint32_t));
        }
        if (length > document_.capacity()) {
            SIMDJSON_TRY(document_.allocate(length));
            // A tape word for each of up to every byte, more than a byte of text for each.
            engine::AdviseLargePages(document_.tape.get(), length * sizeof(uint64_t));
            engine::AdviseLargePages(document_.string_buf.get(), length);
        }
        // A full parse with the parser's fastest implementation for this processor (chosen at run
        // time), which refuses what is no JSON document: trailing content, unbalanced brackets, a
        // malformed value anywhere.
        return parser_.parse_into_document(document_, input, length, false).error();
    }

    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    simdjson::dom::parser parser_;  // sized (and given its depth limit) by the first parse
    simdjson::dom::document document_;
    std::unique_ptr<char, Free> copy_;
    size_t copyCapacity_ = 0;
};

Working& TheWorking() {
    static Working working;
    return working;
}

// Nested arrays and objects are kept as a byte stream of the tape's own type marks: '[' and '{'
// open, ']' and '}' close, an object's keys and texts are '"' with a varint length and the bytes,
// integers 'l' with a zigzag varint, 'u' and 'd' with their 8 bytes, 't', 'f' and 'n' alone.
constexpr size_t kMaxVarintBytes = 10;

char* PutVarint(char* out, uint64_t v) {
    while (v >= 0x80) {
        *out++ = static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
}

uint64_t GetVarint(const char*& at, const char* end) {
    uint64_t v = 0;
    for (int shift = 0; at < end && shift < 64; shift += 7) {
        const auto byte = static_cast<uint8_t>(*at++);
        v |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) break;
    }
    return v;
}

// Writes the tape's words from `at` to `end` (one nested value).
void EncodeNode(const Tape& tape, size_t at, size_t end, PodBuffer<char>& out) {
    // Each word gives at most 10 bytes (a mark and a number's 9); texts add their bytes.
    constexpr size_t kWordBytes = 10;
    size_t size = out.size();
    char* base = out.resize_for_overwrite(size + (end - at) * kWordBytes);
    char* p = base + size;
    const uint64_t* words = tape.words;
    while (at < end) {
        const uint64_t word = words[at];
        *p++ = static_cast<char>(word >> 56);
        switch (TypeOf(word)) {
            case TapeType::INT64: {
                const auto v = static_cast<int64_t>(words[at + 1]);
                p = PutVarint(p, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
                at += 2;
                break;
            }
            case TapeType::UINT64:
            case TapeType::DOUBLE:
                std::memcpy(p, &words[at + 1], sizeof(uint64_t));
                p += sizeof(uint64_t);
                at += 2;
                break;
            case TapeType::STRING: {
                const std::string_view text = tape.Text(at);
                p = PutVarint(p, text.size());
                // The room for this word's bytes and the later words', and the text's own.
                const size_t used = static_cast<size_t>(p - base);
                const size_t needed = used + text.size() + (end - at) * kWordBytes;
                if (needed > out.size()) {
                    base = out.resize_for_overwrite(std::max(needed, out.size() * 2));
                    p = base + used;
                }
                std::memcpy(p, text.data(), text.size());
                p += text.size();
                ++at;
                break;
            }
            default:  // brackets and atoms: the mark alone
                ++at;
                break;
        }
    }
    out.resize_for_overwrite(static_cast<size_t>(p - base));
}

// Reads a stream written by EncodeNode.
class NodeReader {
  public:
    explicit NodeReader(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    ConfigJson Value() {
        switch (static_cast<TapeType>(*at_++)) {
            case TapeType::START_ARRAY: {
                ConfigJson array = ConfigJson::array();
                while (!Closes(TapeType::END_ARRAY))
                    array.push_back(Value());
                return array;
            }
            case TapeType::START_OBJECT: {
                ConfigJson object = ConfigJson::object();
                while (!Closes(TapeType::END_OBJECT)) {
                    ++at_;  // the key's mark
                    std::string key(Text());
                    object[key] = Value();
                }
                return object;
            }
            case TapeType::INT64: {
                const uint64_t z = Varint();
                return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
            }
            case TapeType::UINT64:
                return Word();
            case TapeType::DOUBLE:
                return std::bit_cast<double>(Word());
            case TapeType::STRING:
                return std::string(Text());
            case TapeType::TRUE_VALUE:
                return true;
            case TapeType::FALSE_VALUE:
                return false;
            default:
                return nullptr;
        }
    }
    // The elements of the array the stream holds.
    std::vector<ConfigJson> Elements() {
        std::vector<ConfigJson> list;
        if (at_ == end_ || static_cast<TapeType>(*at_++) != TapeType::START_ARRAY) return list;
        while (!Closes(TapeType::END_ARRAY))
            list.push_back(Value());
        return list;
    }

  private:
    bool Closes(TapeType close) {
        if (at_ >= end_) return true;
        if (static_cast<TapeType>(*at_) != close) return false;
        ++at_;
        return true;
    }
    uint64_t Varint() { return GetVarint(at_, end_); }
    uint64_t Word() {
        uint64_t v;
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::string_view Text() {
        const size_t length = Varint();
        std::string_view text(at_, length);
        at_ += length;
        return text;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

// --- the id index -----------------------------------------------------------------------------

void ConfigTable::IdIndex::Build(const int32_t* ids, size_t count) {
    size_t size = 16;
    while (size < count * 2)
        size *= 2;
    slots_.clear();
    slots_.reserve(size);
    engine::AdviseLargePages(slots_.data(), size * sizeof(Slot));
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

// The pass over parsed documents that fills the store: the cells of every element of each (a whole
// document, or the pieces of one in order), scalars as they are and nested arrays and objects as
// byte streams; then the header's columns and id column, the rows of another width and the id of
// every row.
struct ConfigTable::Builder {
    explicit Builder(const ConfigTable& owner) : table(owner) {}

    const ConfigTable& table;
    Store store;
    int32_t previousIdColumn = 0;
    std::vector<std::pair<int, int>> widthErrors;
    int elements = 0;
    int headerWidth = 0;
    int foundId = -1;
    std::string headerCastError;

    // Reads the document parsed whole.
    LoadOutcome ReadWhole(Working& working, std::string_view bytes, size_t room, std::string& error);
    // Reads a large array in pieces; none when the document is to be read whole instead (it is no
    // array, or a piece is no array of whole elements).
    std::optional<LoadOutcome> ReadInPieces(Working& working, std::string_view bytes, std::string& error);
    // Appends the elements of a parsed array (the document, or a piece of it) as rows.
    LoadOutcome Append(const Tape& tape, std::string& error);
    // Room for the rest of a document of `documentBytes`, from what its first `readBytes` took.
    void Reserve(size_t readBytes, size_t documentBytes);
    // After the last elements: the buffers cut to what they hold.
    LoadOutcome Close(std::string& error);
    // The header, the rows of another width and the ids.
    void Finish();
    // The id column is the first header cell "id"; header cells up to it must be texts or null.
    void Header();
    void Ids();
};

ConfigTable::LoadOutcome ConfigTable::Builder::Append(const Tape& tape, std::string& error) {
    const size_t close = tape.After(1) - 1;  // the array's closing word
    const uint64_t* words = tape.words;
    PodBuffer<char>& nodes = store.nodes;
    PodBuffer<char>& texts = store.texts;
    PodBuffer<uint64_t>& wide = store.wide;
    for (size_t row = 2, next; row < close; row = next, ++elements) {
        if (TypeOf(words[row]) != TapeType::START_ARRAY) {
            error = engine::Format("element {0} of the document is not an array", {elements});
            return LoadOutcome::Unreadable;
        }
        next = static_cast<uint32_t>(words[row]);
        const size_t count = tape.Count(row);
        size_t n = store.kinds.size();
        if (n + count >= std::numeric_limits<uint32_t>::max()) {
            error = "the document is too large";
            return LoadOutcome::Unreadable;
        }
        Stored* kinds = store.kinds.resize_for_overwrite(n + count);
        uint32_t* slots = store.slots.resize_for_overwrite(n + count);
        store.rowStart.push_back(static_cast<uint32_t>(n));
        for (size_t at = row + 1, end = next - 1; at < end; ++n) {
            const uint64_t word = words[at];
            switch (TypeOf(word)) {
                case TapeType::INT64: {
                    const uint64_t value = words[at + 1];
                    const auto v = static_cast<int64_t>(value);
                    if (v >= INT32_MIN && v <= INT32_MAX) {
                        kinds[n] = Stored::Int;
                        slots[n] = static_cast<uint32_t>(value);
                    } else {
                        kinds[n] = Stored::Long;
                        slots[n] = static_cast<uint32_t>(wide.size());
                        wide.push_back(value);
                    }
                    at += 2;
                    break;
                }
                case TapeType::DOUBLE: {
                    // A double that a float holds exactly (1.5, 0.25, 100.0) takes its slot alone.
                    const auto value = std::bit_cast<double>(words[at + 1]);
                    const auto narrow = static_cast<float>(value);
                    if (std::bit_cast<uint64_t>(static_cast<double>(narrow)) == words[at + 1]) {
                        kinds[n] = Stored::Float;
                        slots[n] = std::bit_cast<uint32_t>(narrow);
                    } else {
                        kinds[n] = Stored::Double;
                        slots[n] = static_cast<uint32_t>(wide.size());
                        wide.push_back(words[at + 1]);
                    }
                    at += 2;
                    break;
                }
                case TapeType::UINT64:
                    kinds[n] = Stored::UInt;
                    slots[n] = static_cast<uint32_t>(wide.size());
                    wide.push_back(words[at + 1]);
                    at += 2;
                    break;
                case TapeType::STRING: {
                    // The text behind its length.
                    const std::string_view text = tape.Text(at);
                    const size_t place = texts.size();
                    char* base = texts.resize_for_overwrite(place + kMaxVarintBytes + text.size());
                    char* p = PutVarint(base + place, text.size());
                    std::memcpy(p, text.data(), text.size());
                    texts.resize_for_overwrite(static_cast<size_t>(p - base) + text.size());
                    kinds[n] = Stored::Text;
                    slots[n] = static_cast<uint32_t>(place);
                    ++at;
                    break;
                }
                case TapeType::TRUE_VALUE:
                case TapeType::FALSE_VALUE:
                    kinds[n] = TypeOf(word) == TapeType::TRUE_VALUE ? Stored::True : Stored::False;
                    slots[n] = 0;
                    ++at;
                    break;
                case TapeType::START_ARRAY:
                case TapeType::START_OBJECT: {
                    const size_t after = static_cast<uint32_t>(word);
                    kinds[n] = TypeOf(word) == TapeType::START_ARRAY ? Stored::Array : Stored::Object;
                    slots[n] = static_cast<uint32_t>(nodes.size());
                    EncodeNode(tape, at, after, nodes);
                    at = after;
                    break;
                }
                default:  // null
                    kinds[n] = Stored::Null;
                    slots[n] = 0;
                    ++at;
                    break;
            }
        }
        // Places are 32-bit: more texts or nested values than that is a document too large.
        if (texts.size() > std::numeric_limits<uint32_t>::max() ||
            nodes.size() > std::numeric_limits<uint32_t>::max() ||
            wide.size() > std::numeric_limits<uint32_t>::max()) {
            error = "the document is too large";
            return LoadOutcome::Unreadable;
        }
    }
    return LoadOutcome::Loaded;
}

void ConfigTable::Builder::Reserve(size_t readBytes, size_t documentBytes) {
    // The rest is expected to be like what was read, with a little more room; a buffer that still
    // runs out grows.
    const double scale =
        static_cast<double>(documentBytes) / static_cast<double>(std::max<size_t>(readBytes, 1)) * 1.05;
    auto room = [scale](size_t size) { return static_cast<size_t>(static_cast<double>(size) * scale) + 64; };
    store.kinds.reserve(room(store.kinds.size()));
    store.slots.reserve(room(store.slots.size()));
    store.wide.reserve(room(store.wide.size()));
    store.texts.reserve(room(store.texts.size()));
    store.nodes.reserve(room(store.nodes.size()));
    store.rowStart.reserve(room(store.rowStart.size()));
    // Each is filled front to back once.
    engine::AdviseLargePages(store.kinds.data(), store.kinds.capacity());
    engine::AdviseLargePages(store.slots.data(), store.slots.capacity() * sizeof(uint32_t));
    engine::AdviseLargePages(store.texts.data(), store.texts.capacity());
    engine::AdviseLargePages(store.nodes.data(), store.nodes.capacity());
}

ConfigTable::LoadOutcome ConfigTable::Builder::Close(std::string& error) {
    if (elements == 0) {
        error = "the document has no header row";
        return LoadOutcome::Unreadable;
    }
    store.rowStart.push_back(static_cast<uint32_t>(store.kinds.size()));
    store.kinds.shrink_to_fit();
    store.slots.shrink_to_fit();
    store.wide.shrink_to_fit();
    store.texts.shrink_to_fit();
    store.nodes.shrink_to_fit();
    store.rowStart.shrink_to_fit();
    return LoadOutcome::Loaded;
}

void ConfigTable::Builder::Finish() {
    Header();
    for (int index = 1; index < elements; ++index) {
        const auto width = static_cast<int>(store.rowStart[static_cast<size_t>(index) + 1] -
                                            store.rowStart[static_cast<size_t>(index)]);
        if (width != headerWidth) widthErrors.emplace_back(index, width);
    }
    Ids();
}

void ConfigTable::Builder::Header() {
    headerWidth = static_cast<int>(store.rowStart[1] - store.rowStart[0]);
    for (int i = 0; i < headerWidth; ++i) {
        const auto at = static_cast<uint32_t>(i);
        const Stored kind = store.kinds[at];
        if (kind == Stored::Text) {
            const std::string_view text = TextIn(store, at);
            if (foundId < 0 && text == IdColumnName) foundId = i;
            if (!store.columns.emplace(std::string(text), i).second && store.headerError.empty()) {
                store.headerError =
                    engine::Format("the header names column \"{0}\" twice", {std::string(text)});
            }
        } else {
            if (kind != Stored::Null && foundId < 0 && headerCastError.empty()) {
                headerCastError = engine::Format("header cell {0} is not a text", {i});
            }
            if (store.headerError.empty()) {
                store.headerError = engine::Format("header cell {0} is not a column name", {i});
            }
        }
    }
}

void ConfigTable::Builder::Ids() {
    const int idColumn = foundId >= 0 ? foundId : previousIdColumn;
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(elements));
    for (size_t index = 1; index < static_cast<size_t>(elements); ++index) {
        const uint32_t first = store.rowStart[index];
        const auto width = static_cast<int>(store.rowStart[index + 1] - first);
        std::string why;
        std::optional<int32_t> id;
        if (idColumn < width) {
            const uint32_t at = first + static_cast<uint32_t>(idColumn);
            // The common case first: an integer id in range.
            if (store.kinds[at] == Stored::Int) {
                ids.push_back(static_cast<int32_t>(SlotIn(store, at)));
                continue;
            }
            id = CellIn(store, at, table).ToInt32(&why);
        } else {
            why = "the row has no id cell";
        }
        if (!id) {
            store.idError = engine::Format("id cell of row {0}: {1}", {static_cast<int>(index), why});
            break;
        }
        ids.push_back(*id);
    }
    store.idIndex.Build(ids.data(), ids.size());
}

ConfigTable::ConfigTable() : row_(*this) {}
ConfigTable::~ConfigTable() = default;

namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

size_t SkipJsonSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsJsonSpace(text[at]))
        ++at;
    return at;
}

}  // namespace

ConfigTable::LoadOutcome ConfigTable::Builder::ReadWhole(Working& working, std::string_view bytes,
                                                         size_t room, std::string& error) {
    if (auto e = working.Parse(bytes, room)) {
        error = simdjson::error_message(e);
        return LoadOutcome::Unreadable;
    }
    const Tape tape = working.TheTape();
    switch (TypeOf(tape.words[1])) {
        case TapeType::NULL_VALUE:
            engine::Log::Error(ConfigTableLoader::NullDocumentError);
            return LoadOutcome::NullDocument;
        case TapeType::START_ARRAY:
            break;
        default:
            error = "the document is not an array of arrays";
            return LoadOutcome::Unreadable;
    }
    const LoadOutcome outcome = Append(tape, error);
    return outcome == LoadOutcome::Loaded ? Close(error) : outcome;
}

std::optional<ConfigTable::LoadOutcome> ConfigTable::Builder::ReadInPieces(Working& working,
                                                                           std::string_view bytes,
                                                                           std::string& error) {
    // Only an array is cut, and only where each piece parses as whole elements with a comma
    // between it and the next; anything else is read whole, which finds the fault as it always did.
    const size_t open = SkipJsonSpace(bytes, 0);
    size_t close = bytes.size();
    while (close > open && IsJsonSpace(bytes[close - 1]))
        --close;
    if (open + 2 > close || bytes[open] != '[' || bytes[close - 1] != ']') return std::nullopt;
    const std::string_view content = bytes.substr(open + 1, close - open - 2);
    size_t at = SkipJsonSpace(content, 0);
    if (at == content.size()) return std::nullopt;
    bool first = true;
    for (;;) {
        const size_t end = JsonElementEnd(content, at, kPieceBytes);
        if (working.ParsePiece(content.substr(at, end - at))) return std::nullopt;
        const Tape tape = working.TheTape();
        if (tape.After(1) == 3) return std::nullopt;  // no element: a comma too many
        std::string why;
        if (Append(tape, why) != LoadOutcome::Loaded) return std::nullopt;
        if (first) Reserve(end + open + 1, bytes.size());
        first = false;
        at = SkipJsonSpace(content, end);
        if (at == content.size()) break;
        if (content[at] != ',') return std::nullopt;
        at = SkipJsonSpace(content, at + 1);
    }
    return Close(error);
}

ConfigTable::LoadOutcome ConfigTable::Load(std::string_view bytes, std::string& error, size_t room) {
    bytes = ConfigConvert::SkipBom(bytes);
    if (ConfigConvert::IsBlank(bytes)) {
        engine::Log::Error(ConfigTableLoader::NullDocumentError);
        return LoadOutcome::NullDocument;
    }
    if (bytes.size() >= std::numeric_limits<uint32_t>::max()) {
        error = "the document is too large";
        return LoadOutcome::Unreadable;
    }
    Working& working = TheWorking();
    struct Trim {
        Working& working;
        ~Trim() { working.Trim(); }
    } trim{working};
    // A document too large for memory is a failed load like any other.
    try {
        auto builder = std::make_unique<Builder>(*this);
        std::optional<LoadOutcome> outcome;
        if (bytes.size() > kReadInPiecesAbove) outcome = builder->ReadInPieces(working, bytes, error);
        if (!outcome) {
            builder = std::make_unique<Builder>(*this);
            outcome = builder->ReadWhole(working, bytes, room, error);
        }
        if (*outcome != LoadOutcome::Loaded) return *outcome;
        builder->previousIdColumn = idColumn_;
        builder->Finish();

        for (auto [row, width] : builder->widthErrors) {
            engine::Log::Error(engine::Format("表格第{0}行数据出错，标题数：{1}，列数：{2}",
                                              {row, builder->headerWidth, width}));
        }
        if (!builder->headerCastError.empty()) {
            error = builder->headerCastError;
            return LoadOutcome::Unreadable;
        }
        const int foundId = builder->foundId;
        Commit(std::move(builder->store));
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
    store_ = std::move(store);
    nodes_.clear();
    ++generation_;
}

size_t ConfigTable::StorageBytes() const {
    return store_.kinds.capacity() + store_.slots.capacity() * sizeof(uint32_t) +
           store_.wide.capacity() * sizeof(uint64_t) + store_.texts.capacity() + store_.nodes.capacity() +
           store_.rowStart.capacity() * sizeof(uint32_t) + store_.idIndex.Bytes();
}

// --- reading cells ----------------------------------------------------------------------------

uint32_t ConfigTable::SlotIn(const Store& store, uint32_t index) {
    return store.slots[index];
}

std::string_view ConfigTable::TextIn(const Store& store, uint32_t index) {
    const char* text = store.texts.data() + SlotIn(store, index);
    const size_t length = GetVarint(text, store.texts.data() + store.texts.size());
    return std::string_view(text, length);
}

std::string_view ConfigTable::NodeIn(const Store& store, uint32_t index) {
    const size_t at = SlotIn(store, index);
    return std::string_view(store.nodes.data() + at, store.nodes.size() - at);
}

ConfigCell ConfigTable::CellIn(const Store& store, uint32_t index, const ConfigTable& table) {
    switch (store.kinds[index]) {
        case Stored::Null:
            return {};
        case Stored::Int:
            return ConfigCell::Int(static_cast<int32_t>(SlotIn(store, index)));
        case Stored::Long:
            return ConfigCell::Int(static_cast<int64_t>(store.wide[SlotIn(store, index)]));
        case Stored::UInt:
            return ConfigCell::Double(static_cast<double>(store.wide[SlotIn(store, index)]));
        case Stored::Double:
            return ConfigCell::Double(std::bit_cast<double>(store.wide[SlotIn(store, index)]));
        case Stored::Float:
            return ConfigCell::Double(static_cast<double>(std::bit_cast<float>(SlotIn(store, index))));
        case Stored::Text:
            return ConfigCell::Text(TextIn(store, index));
        case Stored::True:
            return ConfigCell::Bool(true);
        case Stored::False:
            return ConfigCell::Bool(false);
        case Stored::Array:
            return ConfigCell::Node(ConfigCellKind::Array, table, index);
        case Stored::Object:
            return ConfigCell::Node(ConfigCellKind::Object, table, index);
    }
    return {};
}

int ConfigTable::RowCount() const {
    return store_.rowStart.size() < 2 ? 0 : static_cast<int>(store_.rowStart.size()) - 2;
}

int ConfigTable::HeaderWidth() const {
    return static_cast<int>(store_.rowStart[1] - store_.rowStart[0]);
}

int ConfigTable::RowWidth(int position) const {
    const auto p = static_cast<size_t>(position);
    return static_cast<int>(store_.rowStart[p + 2] - store_.rowStart[p + 1]);
}

uint32_t ConfigTable::CellIndex(int position, int column) const {
    return store_.rowStart[static_cast<size_t>(position) + 1] + static_cast<uint32_t>(column);
}

ConfigCell ConfigTable::CellAt(uint32_t index) const {
    return CellIn(store_, index, *this);
}

ConfigJson ConfigTable::JsonOf(uint32_t index) const {
    switch (store_.kinds[index]) {
        case Stored::Null:
            return nullptr;
        case Stored::Int:
            return static_cast<int64_t>(static_cast<int32_t>(SlotIn(store_, index)));
        case Stored::Long:
            return static_cast<int64_t>(store_.wide[SlotIn(store_, index)]);
        case Stored::UInt:
            return store_.wide[SlotIn(store_, index)];
        case Stored::Double:
            return std::bit_cast<double>(store_.wide[SlotIn(store_, index)]);
        case Stored::Float:
            return static_cast<double>(std::bit_cast<float>(SlotIn(store_, index)));
        case Stored::Text:
            return std::string(TextIn(store_, index));
        case Stored::True:
            return true;
        case Stored::False:
            return false;
        case Stored::Array:
        case Stored::Object:
            return NodeReader(NodeIn(store_, index)).Value();
    }
    return nullptr;
}

const ConfigJson& ConfigTable::NodeOf(uint32_t cell) const {
    std::unique_ptr<ConfigJson>& node = nodes_[cell];
    if (!node) node = std::make_unique<ConfigJson>(JsonOf(cell));
    return *node;
}

std::vector<ConfigJson> ConfigTable::ListOf(uint32_t cell) const {
    return NodeReader(NodeIn(store_, cell)).Elements();
}

int ConfigTable::ColumnIndex(std::string_view name) const {
    auto it = store_.columns.find(name);
    return it == store_.columns.end() ? -1 : it->second;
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
    if (!store_.idError.empty()) {
        engine::Log::Error(
            engine::Format("[ConfigTable.GetRowById]cannot look up id {0}: {1}", {id, store_.idError}));
        return nullptr;
    }
    const int32_t row = store_.idIndex.Find(id);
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
    if (!store_.headerError.empty()) {
        engine::Log::Error(
            engine::Format("[ConfigTable.GetRowAt]cannot read rows: {0}", {store_.headerError}));
        return nullptr;
    }
    const int headerWidth = HeaderWidth();
    if (RowWidth(position) < headerWidth) {
        engine::Log::Error(engine::Format("[ConfigTable.GetRowAt]row {0} has {1} cells for {2} columns",
                                          {position + 1, RowWidth(position), headerWidth}));
        return nullptr;
    }
    row_.Bind(position);
    return &row_;
}
