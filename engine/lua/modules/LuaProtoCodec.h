#pragma once
#include <google/protobuf/io/coded_stream.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/lua/modules/ProtoSchema.h"

// The codec core of both Lua protocol-buffer modules ("pb" and "protobuf.c"): the wire format
// of field values through libprotobuf's coded streams, the walk over the fields of an encoded
// message, and default values. The modules build on it with their own Lua-side rules
// (docs/lua-protobuf.md); the schema is ProtoSchema.
//
// Nothing here calls Lua or throws on bad input: readers report malformed bytes through their
// results with an error text, and the only exceptions are the standard library's (memory).
namespace engine::proto {

// Levels of nested messages (and of ( ) in buffer formats) that encoding and decoding accept. A
// table that contains itself reaches it and fails instead of recursing for ever.
constexpr int kMaxDepth = 100;

enum class WireType : uint8_t {
    Varint = 0,
    Fixed64 = 1,
    Bytes = 2,
    GroupStart = 3,
    GroupEnd = 4,
    Fixed32 = 5
};

WireType WireTypeOf(FieldType type);
const char* WireTypeName(int wire);  // "varint", "64bit", "bytes", "gstart", "gend", "32bit"

// A value as the wire carries it. Integers are 64 bits: signed types sign-extended, unsigned
// ones zero-extended. `bytes` views the input (decoding) or the caller's data (encoding).
struct Scalar {
    uint64_t bits = 0;
    double real = 0;
    std::string_view bytes;
};

bool IsSignedInteger(FieldType type);  // int32, sint32, sfixed32, int64, sint64, sfixed64
bool IsZero(FieldType type, const Scalar& value);

// Appends the wire form of fields and values to a string.
class WireWriter {
  public:
    explicit WireWriter(std::string& out) : out_(out) {}

    void Tag(int32_t number, WireType wire) {
        Varint((static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(wire));
    }
    void Varint(uint64_t value);
    void Fixed32(uint32_t value);
    void Fixed64(uint64_t value);
    void Bytes(std::string_view bytes);
    void Raw(std::string_view bytes) { out_.append(bytes.data(), bytes.size()); }
    // A length-delimited value whose length is known once it is written: Open, write, Close.
    size_t OpenLength();
    void CloseLength(size_t mark);
    // The value alone (a message's bytes for Message), then with its tag.
    void Value(FieldType type, const Scalar& value);
    void Field(int32_t number, FieldType type, const Scalar& value);

    std::string& Out() { return out_; }

  private:
    std::string& out_;
};

// Reads fields from bytes (at most INT_MAX of them) through a CodedInputStream. Offsets in error
// texts are 1-based positions in the bytes given to the constructor.
class WireReader {
  public:
    using Limit = google::protobuf::io::CodedInputStream::Limit;

    // `base` is added to offsets in error texts, for bytes that start inside larger data.
    WireReader(const char* data, size_t size, size_t base = 0);

    // The next tag. False at the end of the bytes or of the entered value, and at a tag that
    // cannot be read; decoders stop quietly there.
    bool NextTag(uint32_t* number, WireType* wire);
    // Steps over the value of a field that is not decoded: a group with the fields inside it up to
    // its end, or (not `wholeGroups`) its start or end tag alone. False when the value is malformed.
    bool Skip(WireType wire, bool wholeGroups = true);
    // Reads a value of `type` whose wire type the caller checked.
    bool Read(FieldType type, Scalar* out, std::string* error);
    // A length-delimited value: its bytes, or entered as the current limit until Leave.
    bool ReadBytes(std::string_view* out, std::string* error);
    bool Enter(Limit* limit, std::string* error);
    void Leave(Limit limit);
    bool AtLimit() const { return in_.BytesUntilLimit() <= 0; }

    size_t Offset() const { return static_cast<size_t>(in_.CurrentPosition()); }
    const char* Data() const { return data_; }
    std::string Mismatch(const ProtoField& field, FieldType kind, WireType got) const;

  private:
    bool Length(uint32_t* length, size_t* start, std::string* error);

    const char* data_;
    size_t base_;
    google::protobuf::io::CodedInputStream in_;
};

// Walks the fields of one message (up to the reader's limit) and hands each decoded value to the
// visitor:
//   bool OnValue(const ProtoField&, FieldType kind, const ProtoType* named, const Scalar&)
//   bool OnMessage(const ProtoField&, const ProtoType& named)  (the reader is at the length prefix)
// Fields the schema does not know (or cannot code) are skipped, and a malformed value inside
// one ends the message quietly; packed and unpacked forms are both accepted for repeated scalars.
// The dialect's library decides the rest: "pb" fails on a wire type other than the field's and on
// a field that has no type at all, and steps over the start and end tags of a group alone (what
// is between them reads as fields); "protobuf.c" skips such fields, groups whole. False when the
// bytes are malformed (the reader's text is in `error`) or the visitor failed (its own text).
template <class Visitor>
bool DecodeFields(WireReader& in, const ProtoSchema& schema, const ProtoType& type, Dialect dialect,
                  Visitor& visitor, std::string& error) {
    const bool strict = dialect == Dialect::Pb;
    uint32_t number = 0;
    WireType wire = WireType::Varint;
    while (in.NextTag(&number, &wire)) {
        const ProtoField* field = type.FieldByNumber(static_cast<int32_t>(number));
        const ProtoType* named = nullptr;
        const FieldType kind = field != nullptr ? schema.KindOf(*field, &named) : FieldType::None;
        if (kind == FieldType::None) {
            if (strict && field != nullptr && field->Typeless()) {
                error = in.Mismatch(*field, kind, wire);
                return false;
            }
            if (!in.Skip(wire, !strict)) return true;
            continue;
        }
        if (wire == WireTypeOf(kind)) {
            if (kind == FieldType::Message) {
                if (!visitor.OnMessage(*field, *named)) return false;
                continue;
            }
            Scalar value;
            if (!in.Read(kind, &value, &error) || !visitor.OnValue(*field, kind, named, value)) return false;
        } else if (wire == WireType::Bytes && field->repeated && IsPackable(kind)) {
            WireReader::Limit limit;
            if (!in.Enter(&limit, &error)) return false;
            while (!in.AtLimit()) {
                Scalar value;
                if (!in.Read(kind, &value, &error) || !visitor.OnValue(*field, kind, named, value))
                    return false;
            }
            in.Leave(limit);
        } else if (!strict) {
            if (!in.Skip(wire)) return true;
        } else {
            error = in.Mismatch(*field, kind, wire);
            return false;
        }
    }
    return true;
}

// The [default = ...] of a field as a value (`storage` holds unescaped bytes). False when the
// field has none, or one that does not read as its type.
bool DeclaredDefault(const ProtoField& field, FieldType kind, const ProtoType* named, Scalar* out,
                     std::string* storage);

// Number conversions shared by the Lua sides.
// A finite number truncated toward zero, when it lies in the int64 range.
bool NumberToInt64(double value, int64_t* out);
// The text after '#': decimal or 0x-hex digits with an optional sign, wrapping to 64 bits.
bool ParseHashInteger(std::string_view text, uint64_t* out);
float ToFloat(double value);  // out-of-range values become infinities
// `value` clamped to [low, high]; NaN gives `low`. Makes script numbers safe to convert to sizes.
inline double Bounded(double value, double low, double high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

// Runs `work`, which returns true on success or false with `error` set, and turns the standard
// library's exceptions into an error as well. Lua errors raised inside are not exceptions of
// this kind and pass through untouched. Callers raise the Lua error once their C++ objects are
// gone.
template <class Work>
bool Protect(std::string& error, Work&& work) {
    try {
        return work();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// Runs `work` (void), reporting whether it finished without a standard-library exception.
template <class Work>
bool Try(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace engine::proto
