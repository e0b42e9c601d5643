/*
 * Turns scalar values into protobuf wire bytes and back, and parses the text forms of defaults and
 * integers. WireTypeOf picks the encoding on both sides, so the writer's tags and the reader's
 * decoding agree. Integers travel in Scalar::bits as 64 bits, with 32-bit signed kinds
 * sign-extended; floating values use Scalar::real, and strings, bytes and messages use
 * Scalar::bytes as a view. Nested data needs paired calls: OpenLength with CloseLength when
 * writing, Enter with Leave when reading, the innermost pair closed first. Reading calls return
 * false on bad input, and those with an error argument also fill in a message.
 */
#include "engine/lua/modules/LuaProtoCodec.h"

#include <google/protobuf/wire_format_lite.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine::proto {

namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedOutputStream;

// Groups inside skipped fields may nest this deep.
constexpr int kMaxGroupDepth = 100;

// Offsets are counted from 0 inside the reader but reported from 1, so the first byte of the input
// shows as "1".
std::string Offset1(size_t offset) {
    return std::to_string(offset + 1);
}

// Gives -1 for anything that is no hex digit. ParseHashInteger also uses it for decimal by
// rejecting results that reach the base.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes defaults are stored C-escaped.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char c = text[++i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            // At most three octal digits belong to one escape: \1012 gives the byte 65 ('A')
            // followed by a plain '2'.
            for (int n = 0; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n, ++i)
                value = value * 8 + (text[i] - '0');
            // The digit loop stops one past the last digit and the outer loop steps once more, so
            // without this the character after the escape would be lost.
            --i;
            out.push_back(static_cast<char>(value));
        } else if (c == 'x' && i + 1 < text.size() && HexDigit(text[i + 1]) >= 0) {
            // Takes one or two hex digits, so \x41 gives 'A'. Here i stays on the last digit used,
            // so no step back is needed. An x with no hex digit after it goes to the branch below
            // and stays an 'x'.
            int value = 0;
            for (int n = 0; n < 2 && i + 1 < text.size() && HexDigit(text[i + 1]) >= 0; ++n)
                value = value * 16 + HexDigit(text[++i]);
            out.push_back(static_cast<char>(value));
        } else {
            static const char kFrom[] = "abfnrtv";
            static const char kTo[] = "\a\b\f\n\r\t\v";
            // The two tables run in parallel, and the search covers just the 7 letters, not the
            // terminator. Other characters, such as a quote or a second backslash, stand for
            // themselves.
            const char* at = std::char_traits<char>::find(kFrom, 7, c);
            out.push_back(at != nullptr ? kTo[at - kFrom] : c);
        }
    }
    return out;
}

// from_chars takes no leading '+', hence its removal, and does not depend on the locale. The whole
// text must be used up: "+1.5" parses, "1.5x" and an empty text fail.
bool ParseDouble(std::string_view text, double* out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Kinds not listed, FieldType::None among them, come out as Varint, which is why Mismatch tests
// for None itself before naming an expected wire type.
WireType WireTypeOf(FieldType type) {
    switch (type) {
        case FieldType::Double:
        case FieldType::Fixed64:
        case FieldType::SFixed64:
            return WireType::Fixed64;
        case FieldType::Float:
        case FieldType::Fixed32:
        case FieldType::SFixed32:
            return WireType::Fixed32;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
            return WireType::Bytes;
        case FieldType::Group:
            return WireType::GroupStart;
        default:
            return WireType::Varint;
    }
}

const char* WireTypeName(int wire) {
    // Indexed by the wire type number, so the order must stay as it is. A tag's three low bits can
    // also give 6 and 7, which have no name here.
    static const char* const kNames[] = {"varint", "64bit", "bytes", "gstart", "gend", "32bit"};
    return wire >= 0 && wire < 6 ? kNames[wire] : "invalid";
}

// DeclaredDefault uses this to choose between signed and unsigned parsing. Enum counts as signed
// because enum numbers may be negative.
bool IsSignedInteger(FieldType type) {
    switch (type) {
        case FieldType::Int32:
        case FieldType::SInt32:
        case FieldType::SFixed32:
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64:
        case FieldType::Enum:
            return true;
        default:
            return false;
    }
}

bool IsZero(FieldType type, const Scalar& value) {
    switch (type) {
        case FieldType::Double:
        case FieldType::Float:
            return value.real == 0;
        case FieldType::String:
        case FieldType::Bytes:
            return value.bytes.empty();
        case FieldType::Message:
            // A message is never zero, even when its bytes are empty.
            return false;
        default:
            return value.bits == 0;
    }
}

// --- WireWriter

void WireWriter::Varint(uint64_t value) {
    // Values below 128 fit in one byte without a continuation bit, so they skip the scratch
    // buffer.
    if (value < 0x80) {
        out_.push_back(static_cast<char>(value));
        return;
    }
    // A varint carries 7 bits per byte, so 64 bits need at most 10 bytes.
    uint8_t buffer[10];
    const uint8_t* end = CodedOutputStream::WriteVarint64ToArray(value, buffer);
    out_.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(end - buffer));
}

void WireWriter::Fixed32(uint32_t value) {
    uint8_t buffer[4];
    CodedOutputStream::WriteLittleEndian32ToArray(value, buffer);
    out_.append(reinterpret_cast<const char*>(buffer), 4);
}

void WireWriter::Fixed64(uint64_t value) {
    uint8_t buffer[8];
    CodedOutputStream::WriteLittleEndian64ToArray(value, buffer);
    out_.append(reinterpret_cast<const char*>(buffer), 8);
}

void WireWriter::Bytes(std::string_view bytes) {
    Varint(bytes.size());
    Raw(bytes);
}

// Reserves one byte for a length not known yet, which is enough for contents up to 127 bytes. The
// mark is an index rather than a pointer because out_ may reallocate while the contents are
// appended.
size_t WireWriter::OpenLength() {
    out_.push_back('\0');
    return out_.size() - 1;
}

// Fills in the length once the contents are written. With mark 5 and 300 bytes of contents the
// length needs 2 bytes: one is inserted at 6, moving the contents up, and AC 02 goes to 5 and 6.
// Marks of enclosing messages lie before this one and stay valid; marks after it would shift, so
// inner lengths must be closed first.
void WireWriter::CloseLength(size_t mark) {
    const size_t length = out_.size() - mark - 1;
    const size_t width = CodedOutputStream::VarintSize64(length);
    if (width > 1) out_.insert(mark + 1, width - 1, '\0');
    CodedOutputStream::WriteVarint64ToArray(length, reinterpret_cast<uint8_t*>(&out_[mark]));
}

void WireWriter::Value(FieldType type, const Scalar& value) {
    switch (type) {
        case FieldType::Int32:
        case FieldType::Enum:
            // Cut to 32 bits, then sign-extended, as the wire format wants: -1 becomes 64 set bits
            // and takes ten bytes, which readers of int64 also see as -1.
            Varint(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value.bits))));
            break;
        case FieldType::UInt32:
            // Drops the high half, so a value that was sign-extended on its way here does not
            // spill beyond 32 bits.
            Varint(static_cast<uint32_t>(value.bits));
            break;
        case FieldType::SInt32:
            // Zigzag maps small negative numbers to small varints: 0, -1, 1, -2 become 0, 1, 2, 3.
            Varint(WireFormatLite::ZigZagEncode32(static_cast<int32_t>(value.bits)));
            break;
        case FieldType::SInt64:
            Varint(WireFormatLite::ZigZagEncode64(static_cast<int64_t>(value.bits)));
            break;
        case FieldType::Bool:
            Varint(value.bits != 0 ? 1 : 0);
            break;
        case FieldType::Fixed32:
        case FieldType::SFixed32:
            Fixed32(static_cast<uint32_t>(value.bits));
            break;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
            Fixed64(value.bits);
            break;
        case FieldType::Float:
            Fixed32(WireFormatLite::EncodeFloat(ToFloat(value.real)));
            break;
        case FieldType::Double:
            Fixed64(WireFormatLite::EncodeDouble(value.real));
            break;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
            Bytes(value.bytes);
            break;
        default:  // int64, uint64
            Varint(value.bits);
            break;
    }
}

void WireWriter::Field(int32_t number, FieldType type, const Scalar& value) {
    Tag(number, WireTypeOf(type));
    Value(type, value);
}

// --- WireReader

WireReader::WireReader(const char* data, size_t size, size_t base)
    : data_(data), base_(base), in_(reinterpret_cast<const uint8_t*>(data), static_cast<int>(size)) {
    // A limit from the start makes BytesUntilLimit meaningful everywhere.
    in_.PushLimit(static_cast<int>(size));
}

// Splits a tag into field number and wire type: 0x1A (26) gives number 3 and wire type 2. A tag of
// 0 stands for the end of the current limit as well as for a tag that cannot be read, so false
// alone does not tell the two apart. The outputs are then untouched.
bool WireReader::NextTag(uint32_t* number, WireType* wire) {
    const uint32_t tag = in_.ReadTagNoLastTag();
    if (tag == 0) return false;
    *number = tag >> 3;
    *wire = static_cast<WireType>(tag & 7);
    return true;
}

// Without wholeGroups a group's start and end tags are passed over alone, so the caller meets the
// fields between them as ordinary ones. With it, a start tag makes the loop run until depth is
// back to 0.
bool WireReader::Skip(WireType wire, bool wholeGroups) {
    if (!wholeGroups && (wire == WireType::GroupStart || wire == WireType::GroupEnd)) return true;
    int depth = 0;
    for (;;) {
        uint64_t scratch = 0;
        uint32_t length = 0;
        switch (wire) {
            case WireType::Varint:
                if (!in_.ReadVarint64(&scratch)) return false;
                break;
            case WireType::Fixed64:
                if (!in_.Skip(8)) return false;
                break;
            case WireType::Fixed32:
                if (!in_.Skip(4)) return false;
                break;
            case WireType::Bytes:
                // Lengths above INT_MAX are refused first, since the cast to int for Skip would
                // turn them negative.
                if (!in_.ReadVarint32(&length) || length > static_cast<uint32_t>(INT_MAX) ||
                    !in_.Skip(static_cast<int>(length)))
                    return false;
                break;
            case WireType::GroupStart:
                // Counting levels in a loop instead of recursing keeps the stack flat; the 100th
                // nested level still passes and the 101st fails.
                if (++depth > kMaxGroupDepth) return false;
                break;
            case WireType::GroupEnd:
                if (depth == 0) return false;  // an end without its start
                --depth;
                break;
            default:
                return false;
        }
        // A plain field leaves after one pass. For a group holding one varint, depth goes 1, 1, 0
        // over three passes.
        if (depth == 0) return true;
        // Inside a group: the fields up to its end.
        uint32_t number = 0;
        // Failing here means the data ran out before the group's end tag.
        if (!NextTag(&number, &wire)) return false;
    }
}

bool WireReader::Read(FieldType type, Scalar* out, std::string* error) {
    // Taken before anything is consumed, so errors point at the first byte of the value and not at
    // where reading stopped.
    const size_t start = Offset();
    switch (WireTypeOf(type)) {
        case WireType::Varint: {
            uint64_t raw = 0;
            if (!in_.ReadVarint64(&raw)) {
                *error = "invalid varint value at offset " + Offset1(base_ + start);
                return false;
            }
            switch (type) {
                case FieldType::Int32:
                case FieldType::Enum:
                    // Keeps the low 32 bits and sign-extends them, so both the five-byte and the
                    // ten-byte form of -1 end as the same 64 bits.
                    out->bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(raw)));
                    break;
                case FieldType::UInt32:
                    out->bits = static_cast<uint32_t>(raw);
                    break;
                case FieldType::SInt32:
                    out->bits = static_cast<uint64_t>(
                        static_cast<int64_t>(WireFormatLite::ZigZagDecode32(static_cast<uint32_t>(raw))));
                    break;
                case FieldType::SInt64:
                    out->bits = static_cast<uint64_t>(WireFormatLite::ZigZagDecode64(raw));
                    break;
                case FieldType::Bool:
                    // Any nonzero varint is true and is normalized to 1.
                    out->bits = raw != 0 ? 1 : 0;
                    break;
                default:
                    out->bits = raw;
                    break;
            }
            return true;
        }
        case WireType::Fixed32: {
            uint32_t raw = 0;
            if (!in_.ReadLittleEndian32(&raw)) {
                *error = "invalid fixed32 value at offset " + Offset1(base_ + start);
                return false;
            }
            // Three readings of the same four bytes: FF FF FF FF is -1 for sfixed32, 4294967295
            // for fixed32 and a NaN for float.
            if (type == FieldType::Float)
                out->real = WireFormatLite::DecodeFloat(raw);
            else if (type == FieldType::SFixed32)
                out->bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(raw)));
            else
                out->bits = raw;
            return true;
        }
        case WireType::Fixed64: {
            uint64_t raw = 0;
            if (!in_.ReadLittleEndian64(&raw)) {
                *error = "invalid fixed64 value at offset " + Offset1(base_ + start);
                return false;
            }
            if (type == FieldType::Double)
                out->real = WireFormatLite::DecodeDouble(raw);
            else
                out->bits = raw;
            return true;
        }
        case WireType::Bytes:
            return ReadBytes(&out->bytes, error);
        default:
            *error = "can not read a group at offset " + Offset1(base_ + start);
            return false;
    }
}

// Reads a length prefix and checks it against the current limit, leaving the reader at the first
// content byte. On success that many bytes are present, so ReadBytes and Enter can skip or limit
// without checking again.
bool WireReader::Length(uint32_t* length, size_t* start, std::string* error) {
    *start = Offset();
    uint64_t raw = 0;
    // A length that does not read counts as 0; a length past the end is told where the bytes begin.
    const bool read = in_.ReadVarint64(&raw);
    if (!read) raw = 0;
    if (!read || raw > static_cast<uint64_t>(INT_MAX)) {
        *error =
            "invalid bytes length: " + std::to_string(raw) + " (at offset " + Offset1(base_ + *start) + ")";
        return false;
    }
    if (raw > static_cast<uint64_t>(in_.BytesUntilLimit())) {
        *error =
            "unfinished bytes (len " + std::to_string(raw) + " at offset " + Offset1(base_ + Offset()) + ")";
        return false;
    }
    *length = static_cast<uint32_t>(raw);
    return true;
}

// The view points into the reader's input and copies nothing, so that input must outlive it.
// Offset() is relative to data_; base_ matters just for error texts.
bool WireReader::ReadBytes(std::string_view* out, std::string* error) {
    uint32_t length = 0;
    size_t start = 0;
    if (!Length(&length, &start, error)) return false;
    *out = std::string_view(data_ + Offset(), length);
    in_.Skip(static_cast<int>(length));
    return true;
}

// Narrows the reader to the nested contents, so that NextTag reports their end as false. The
// previous limit goes to the caller, who must hand it to Leave. On failure no limit was pushed and
// there is nothing to leave.
bool WireReader::Enter(Limit* limit, std::string* error) {
    uint32_t length = 0;
    size_t start = 0;
    if (!Length(&length, &start, error)) return false;
    *limit = in_.PushLimit(static_cast<int>(length));
    return true;
}

// Moves to the end of the nested contents before restoring the outer limit; otherwise the outer
// message would read leftover bytes as its own tags.
void WireReader::Leave(Limit limit) {
    // What a quiet stop inside left unread.
    in_.Skip(in_.BytesUntilLimit());
    in_.PopLimit(limit);
}

std::string WireReader::Mismatch(const ProtoField& field, FieldType kind, WireType got) const {
    // A field without a type expects no wire type; one that is no wire type either cannot be read.
    const bool typeless = kind == FieldType::None;
    if (typeless && static_cast<int>(got) > static_cast<int>(WireType::Fixed32))
        return "unknown type <unknown> (0)";
    return std::string("type mismatch for ") + (field.repeated ? "repeated field '" : "field '") +
           field.name + "' at offset " + Offset1(base_ + Offset()) + ", " +
           (typeless ? "<unknown>" : WireTypeName(static_cast<int>(WireTypeOf(kind)))) +
           " expected for type " + (typeless ? "<unknown>" : FieldTypeName(kind)) + ", got " +
           WireTypeName(static_cast<int>(got));
}

// --- defaults and numbers

bool DeclaredDefault(const ProtoField& field, FieldType kind, const ProtoType* named, Scalar* out,
                     std::string* storage) {
    // Here `out` is left untouched; past this point it has been reset, and its contents count only
    // when the result is true.
    if (!field.hasDefault) return false;
    const std::string& text = field.defaultText;
    *out = Scalar();
    switch (kind) {
        case FieldType::String:
            // The view refers to the field's own text, so it stays valid only as long as the
            // schema's field does and that text is unchanged.
            out->bytes = text;
            return true;
        case FieldType::Bytes:
            *storage = Unescape(text);
            // Unescaped bytes exist nowhere in the schema, so the caller's storage holds them and
            // must live as long as `out` is used.
            out->bytes = *storage;
            return true;
        case FieldType::Bool:
            out->bits = text == "true" ? 1 : 0;
            return true;
        case FieldType::Double:
        case FieldType::Float:
            return ParseDouble(text, &out->real);
        case FieldType::Enum: {
            const ProtoEnumValue* value = named != nullptr ? named->ValueByName(text) : nullptr;
            // An enum default is stored by name; without the enum type, or with a name it lacks,
            // there is no usable default.
            if (value == nullptr) return false;
            out->bits = static_cast<uint64_t>(static_cast<int64_t>(value->number));
            return true;
        }
        case FieldType::Message:
        case FieldType::None:
        case FieldType::Group:
            return false;
        default: {
            if (text.empty()) return false;
            char* end = nullptr;
            errno = 0;
            // Base 0 lets the text choose its base, so "0x10" gives 16 and "010" gives 8.
            if (IsSignedInteger(kind))
                out->bits = static_cast<uint64_t>(std::strtoll(text.c_str(), &end, 0));
            else
                out->bits = std::strtoull(text.c_str(), &end, 0);
            // Rejects values outside 64 bits (errno is set) and text with a tail, such as "12abc".
            if (errno != 0 || end == nullptr || *end != '\0') return false;
            // Brings 32-bit kinds to the same form that WireReader::Read produces, so declared and
            // decoded values compare equal.
            if (kind == FieldType::Int32 || kind == FieldType::SInt32 || kind == FieldType::SFixed32)
                out->bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(out->bits)));
            else if (kind == FieldType::UInt32 || kind == FieldType::Fixed32)
                out->bits = static_cast<uint32_t>(out->bits);
            return true;
        }
    }
}

// The test is written as a negated range so that NaN, for which both comparisons are false, is
// refused too. The conversion drops the fraction: 2.9 gives 2 and -2.9 gives -2.
bool NumberToInt64(double value, int64_t* out) {
    // 2^63 is exactly representable; everything below it (and from -2^63) converts.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return false;
    *out = static_cast<int64_t>(value);
    return true;
}

// Takes one optional sign and then decimal or 0x digits; a '#' is no digit here and makes the text
// fail. "-0x10" collects 16 and, negated in two's complement, gives 0xFFFFFFFFFFFFFFF0.
bool ParseHashInteger(std::string_view text, uint64_t* out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Needs at least one character after the prefix. A bare "0x" stays decimal and then fails on
    // the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0 || digit >= base) return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);  // wraps
    }
    *out = negative ? ~value + 1 : value;
    return true;
}

// Converting a double beyond the float range is undefined in C++, so such values become infinity
// first: 1e39 gives +infinity. NaN fails both tests and passes through the cast as NaN.
float ToFloat(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

}  // namespace engine::proto
