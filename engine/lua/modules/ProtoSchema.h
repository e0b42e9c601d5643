#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace google::protobuf {
class FileDescriptorProto;
}

namespace engine::proto {

// Field types, numbered as in descriptor.proto. `None` marks a field whose type comes from the
// named type once that type is loaded.
enum class FieldType : uint8_t {
    None = 0,
    Double = 1,
    Float = 2,
    Int64 = 3,
    UInt64 = 4,
    Int32 = 5,
    Fixed64 = 6,
    Fixed32 = 7,
    Bool = 8,
    String = 9,
    Group = 10,
    Message = 11,
    Bytes = 12,
    UInt32 = 13,
    Enum = 14,
    SFixed32 = 15,
    SFixed64 = 16,
    SInt32 = 17,
    SInt64 = 18,
};

struct ProtoType;

struct ProtoField {
    std::string name;
    int32_t number = 0;
    FieldType type = FieldType::None;
    std::string typeName;  // message and enum fields: as written in the descriptor (".pkg.Msg")
    std::string scope;     // full name of the declaring scope, for type names without a leading dot
    bool repeated = false;
    bool required = false;
    bool proto3 = false;       // declared in a proto3 file (packs repeated scalars unless told otherwise)
    int8_t packedOption = -1;  // [packed = ...]: -1 not given, else 0 or 1
    bool hasDefault = false;
    std::string defaultText;  // as in the descriptor (bytes C-escaped)
    int oneofIndex = -1;      // 0-based within its message, -1 outside any oneof
    std::string oneofName;

    // The named type, looked up again whenever the schema changed since the last lookup.
    mutable const ProtoType* resolved = nullptr;
    mutable uint64_t resolvedAt = 0;

    // A field the descriptor gives neither a type nor a type name.
    bool Typeless() const { return type == FieldType::None && typeName.empty(); }
};

struct ProtoEnumValue {
    std::string name;
    int32_t number = 0;
};

enum class TypeKind : uint8_t { Message, Enum };

// A message or enum type. Fields are kept in field-number order.
struct ProtoType {
    uint64_t id = 0;       // unique in the process and never reused
    std::string name;      // full name with a leading dot: ".pkg.Msg"
    std::string basename;  // "Msg"
    TypeKind kind = TypeKind::Message;
    bool isMap = false;  // a map's entry type
    bool proto3 = false;
    // False for a type that fields name but no loaded file declares (the "pb" rules): it codes as
    // a message or enum without fields or values, and lookups by name do not find it.
    bool declared = true;
    std::vector<std::unique_ptr<ProtoField>> fields;
    std::vector<ProtoEnumValue> values;  // enum values, newest definition first
    size_t newestValues = 0;             // how many of them the newest definition declared

    const ProtoField* FieldByNumber(int32_t number) const;
    const ProtoField* FieldByName(std::string_view name) const;
    const ProtoEnumValue* ValueByName(std::string_view name) const;
    const ProtoEnumValue* ValueByNumber(int32_t number) const;

    // Rebuilds the lookup tables after `fields` or `values` changed.
    void Reindex();

  private:
    static constexpr int32_t kDense = 256;
    std::unordered_map<std::string_view, const ProtoField*> fieldNames_;
    std::vector<const ProtoField*> denseNumbers_;  // numbers below kDense
    std::unordered_map<std::string_view, const ProtoEnumValue*> valueNames_;
    std::unordered_map<int32_t, const ProtoEnumValue*> valueNumbers_;
};

// Where the libraries of the two modules load descriptor sets differently.
enum class Dialect : uint8_t {
    // "pb": every field and extension has a name, and a message or enum type that a field names
    // by its full name exists (undeclared, empty) until a file declares it.
    Pb,
    // "protobuf.c": every file's imports are loaded or in the same set.
    ProtobufC,
};

// The message and enum types of one database, built from FileDescriptorProto messages. Loading
// merges: a type loaded again keeps the fields it had and gains or replaces the newly declared
// ones (by name or number), and references to types resolve lazily, so files may come in any
// order and names may refer to types that arrive later. No validation beyond what the codec
// and the dialect need is done.
class ProtoSchema {
  public:
    using TypeMap = std::map<std::string, std::unique_ptr<ProtoType>, std::less<>>;

    // Parses a serialized FileDescriptorSet and merges every file. False when the bytes are not a
    // descriptor set or break the dialect's rules; nothing changes then.
    bool Load(std::string_view bytes, Dialect dialect);
    void Merge(const google::protobuf::FileDescriptorProto& file, Dialect dialect);

    // Declared types, by name with or without the leading dot.
    const ProtoType* Find(std::string_view name) const;
    const ProtoType* FindMessage(std::string_view name) const;
    bool HasFile(std::string_view name) const { return files_.find(name) != files_.end(); }

    void Clear();
    bool RemoveType(std::string_view name);
    bool RemoveField(std::string_view type, const ProtoField* field);

    // The named type of a message or enum field, or null while it is not loaded.
    const ProtoType* Resolve(const ProtoField& field) const;
    // The type the codec uses for the field: Message or Enum from the named type, the scalar
    // type otherwise. None when the field cannot be coded (named type missing, groups).
    FieldType KindOf(const ProtoField& field, const ProtoType** named) const;
    // Whether the repeated field is written packed.
    static bool IsPacked(const ProtoField& field, FieldType kind);

    const TypeMap& Types() const { return types_; }
    uint64_t Generation() const { return generation_; }

  private:
    ProtoType& Obtain(const std::string& fullName, TypeKind kind);
    const ProtoType* FindAny(std::string_view name) const;  // undeclared types too

    TypeMap types_;  // keyed by full name without the leading dot
    std::set<std::string, std::less<>> files_;
    uint64_t generation_ = 1;
};

// The 1-based offset of the first value a FileDescriptorSet's bytes cannot be read at (walked as
// descriptor.proto declares its messages), or 0 when every value reads.
size_t DescriptorSetFailure(std::string_view bytes);

// Field-type facts shared by the codec's users.
const char* FieldTypeName(FieldType type);  // "int64"; "message", "enum"
bool IsPackable(FieldType type);            // scalars and enums

}  // namespace engine::proto
