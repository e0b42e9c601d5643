/*
 * Turns serialized protocol-buffer descriptor sets into a database of message and enum types that
 * a codec can query. Load parses the bytes and checks the dialect's rules before anything changes,
 * then Merge folds in one file at a time through Obtain, MakeField and AddFields. References
 * between types stay as names until Resolve looks them up and caches the answer in the field; a
 * raised generation_ makes such answers stale. Lookup tables point into a type's own fields and
 * values, so Reindex has to follow a change to either.
 */
#include "engine/lua/modules/ProtoSchema.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/wire_format.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <unordered_set>

namespace engine::proto {

namespace gpb = google::protobuf;

namespace {

// Shared by the schemas in the process, so ids from two databases do not collide, even when they
// load on different threads. Starting at 1 keeps 0 for a type not yet numbered.
std::atomic<uint64_t> gNextTypeId{1};

constexpr int32_t kMaxFieldNumber = (1 << 29) - 1;

std::string Join(const std::string& scope, const std::string& name) {
    return scope.empty() ? name : scope + "." + name;
}

std::string_view WithoutDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

// Copies one descriptor field, or returns null when it has no name or a number outside
// 1..kMaxFieldNumber; AddFields skips the nulls. `owner` is null for an extension, which then gets
// no oneof.
std::unique_ptr<ProtoField> MakeField(const gpb::FieldDescriptorProto& in, const std::string& scope,
                                      bool proto3, const gpb::DescriptorProto* owner) {
    if (in.name().empty() || in.number() < 1 || in.number() > kMaxFieldNumber) return nullptr;
    auto field = std::make_unique<ProtoField>();
    field->name = in.name();
    field->number = in.number();
    // An absent type reads as the enum's first value, double. Without has_type() a field that
    // gives just a type name would code as a double instead of staying None for KindOf to settle.
    if (in.has_type() && in.type() >= 1 && in.type() <= 18) field->type = static_cast<FieldType>(in.type());
    field->typeName = in.type_name();
    field->scope = scope;
    field->repeated = in.label() == gpb::FieldDescriptorProto::LABEL_REPEATED;
    field->required = in.label() == gpb::FieldDescriptorProto::LABEL_REQUIRED;
    field->proto3 = proto3;
    if (in.has_options() && in.options().has_packed()) field->packedOption = in.options().packed() ? 1 : 0;
    // A schema compiler written in Lua stores "nil" for fields that have options but no default.
    if (in.has_default_value() && in.default_value() != "nil") {
        field->hasDefault = true;
        field->defaultText = in.default_value();
    }
    if (owner != nullptr && in.has_oneof_index() && in.oneof_index() >= 0 &&
        in.oneof_index() < owner->oneof_decl_size()) {
        field->oneofIndex = in.oneof_index();
        field->oneofName = owner->oneof_decl(in.oneof_index()).name();
    }
    return field;
}

// The fields of `type` after a (re)definition: newly declared fields replace old ones with the
// same name or number, the others stay.
void AddFields(ProtoType& type, std::vector<std::unique_ptr<ProtoField>> incoming) {
    std::vector<std::unique_ptr<ProtoField>> fresh;
    // Views into the ProtoField objects, which stay at their heap address while their unique_ptr
    // moves from `incoming` to `fresh` and on to `kept`.
    std::unordered_set<std::string_view> names;
    std::unordered_set<int32_t> numbers;
    // Backwards, so that of two incoming fields that clash the later declaration wins: from a = 1,
    // b = 1 just b stays.
    for (auto it = incoming.rbegin(); it != incoming.rend(); ++it) {
        if (!*it || names.count((*it)->name) != 0 || numbers.count((*it)->number) != 0) continue;
        names.insert((*it)->name);
        numbers.insert((*it)->number);
        fresh.push_back(std::move(*it));
    }
    std::vector<std::unique_ptr<ProtoField>> kept;
    // One new field can push out two old ones: with a = 1 and b = 2 loaded, an incoming a = 2
    // drops the old a by name and b by number.
    for (auto& old : type.fields)
        if (names.count(old->name) == 0 && numbers.count(old->number) == 0) kept.push_back(std::move(old));
    for (auto& field : fresh)
        kept.push_back(std::move(field));
    // FieldByNumber searches numbers from 256 up by bisection, which needs this order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
    type.fields = std::move(kept);
    type.Reindex();
}

// An extension put aside while Merge walks the messages, so that its extendee is looked up after
// the file's own types exist. `scope` is where it was declared, from which relative names resolve;
// `field` points into the file being merged.
struct PendingExtension {
    std::string scope;
    const gpb::FieldDescriptorProto* field;
};

// Calls `visit` on every field and extension of the file, nested messages' too.
template <class Visit>
void EachField(const gpb::FileDescriptorProto& file, Visit&& visit) {
    const auto message = [&](const auto& self, const gpb::DescriptorProto& in) -> void {
        for (const auto& field : in.field())
            visit(field);
        for (const auto& extension : in.extension())
            visit(extension);
        for (const auto& nested : in.nested_type())
            self(self, nested);
    };
    for (const auto& in : file.message_type())
        message(message, in);
    for (const auto& extension : file.extension())
        visit(extension);
}

// The walk of DescriptorSetFailure over the fields of one message in data[pos, end): the 1-based
// offset just after the tag of a known field whose value does not read, or 0. A value of an
// unknown field (or of a wire type other than its field's) that does not read is stepped over
// with its tag alone, as are group tags and tags of no wire type.
size_t WalkFailure(const uint8_t* data, size_t pos, size_t end, const gpb::Descriptor& type, int depth) {
    using gpb::internal::WireFormat;
    using gpb::internal::WireFormatLite;
    // Reads a base-128 varint of at most ten bytes (shifts 0 to 63) and moves pos along. On
    // failure pos stays where reading stopped, which is why the loop below keeps valueAt.
    const auto varint = [&](uint64_t* out) {
        *out = 0;
        for (int shift = 0; pos < end && shift < 64; shift += 7) {
            const uint8_t byte = data[pos++];
            *out |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    };
    while (pos < end) {
        uint64_t tag = 0;
        if (!varint(&tag) || tag == 0 || tag > UINT32_MAX) return 0;  // no more fields to read
        const size_t valueAt = pos;
        const auto wire = WireFormatLite::GetTagWireType(static_cast<uint32_t>(tag));
        const gpb::FieldDescriptor* field = type.FindFieldByNumber(
            static_cast<int>(WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag))));
        // A packed run arrives length-delimited although the field's own wire type differs, so it
        // counts as known. Its length is checked, its elements are not.
        const bool packed =
            field != nullptr && field->is_packable() && wire == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
        const bool known =
            field != nullptr && (packed || WireFormat::WireTypeForFieldType(field->type()) == wire);
        uint64_t value = 0;
        bool read = true;
        switch (wire) {
            case WireFormatLite::WIRETYPE_VARINT:
                read = varint(&value);
                break;
            case WireFormatLite::WIRETYPE_FIXED64:
                read = end - pos >= 8;
                pos += read ? 8 : 0;
                break;
            case WireFormatLite::WIRETYPE_FIXED32:
                read = end - pos >= 4;
                pos += read ? 4 : 0;
                break;
            case WireFormatLite::WIRETYPE_LENGTH_DELIMITED: {
                read = varint(&value) && value <= end - pos;
                if (!read) break;
                const size_t inner = pos;
                pos += static_cast<size_t>(value);
                // Offsets stay relative to the whole buffer because the nested walk gets the same
                // `data`. From depth 100 on, messages are stepped over by length without a look
                // inside, which bounds the recursion.
                if (known && !packed && field->type() == gpb::FieldDescriptor::TYPE_MESSAGE && depth < 100)
                    if (const size_t failure =
                            WalkFailure(data, inner, pos, *field->message_type(), depth + 1))
                        return failure;
                break;
            }
            default:
                break;
        }
        if (read) continue;
        // For the bytes 0A 05 01 the tag of field 1 ends at offset 1, the length 5 exceeds the one
        // byte left, and the result is 2.
        if (known) return valueAt + 1;
        // Reading resumes just after the tag, so the bytes of the unread value are now taken as
        // tags. The tag took at least one byte, so the loop still moves forward.
        pos = valueAt;
    }
    return 0;
}

}  // namespace

// --- ProtoType

const ProtoField* ProtoType::FieldByNumber(int32_t number) const {
    // Numbers below 256 index the table directly; a gap or a number past its end gives null.
    // Larger ones are bisected in `fields`, which AddFields keeps sorted by number.
    if (number >= 0 && number < kDense)
        return number < static_cast<int32_t>(denseNumbers_.size()) ? denseNumbers_[number] : nullptr;
    auto it = std::lower_bound(fields.begin(), fields.end(), number,
                               [](const auto& field, int32_t n) { return field->number < n; });
    return it != fields.end() && (*it)->number == number ? it->get() : nullptr;
}

const ProtoField* ProtoType::FieldByName(std::string_view name) const {
    auto it = fieldNames_.find(name);
    return it == fieldNames_.end() ? nullptr : it->second;
}

const ProtoEnumValue* ProtoType::ValueByName(std::string_view name) const {
    auto it = valueNames_.find(name);
    return it == valueNames_.end() ? nullptr : it->second;
}

const ProtoEnumValue* ProtoType::ValueByNumber(int32_t number) const {
    auto it = valueNumbers_.find(number);
    return it == valueNumbers_.end() ? nullptr : it->second;
}

// The tables hold views and pointers into `fields` and `values`, so they are stale from the moment
// either changes until this has run.
void ProtoType::Reindex() {
    fieldNames_.clear();
    denseNumbers_.clear();
    for (const auto& field : fields) {
        fieldNames_.emplace(field->name, field.get());
        if (field->number < kDense) {
            if (static_cast<int32_t>(denseNumbers_.size()) <= field->number)
                denseNumbers_.resize(field->number + 1, nullptr);
            denseNumbers_[field->number] = field.get();
        }
    }
    valueNames_.clear();
    valueNumbers_.clear();
    // A number with several names (aliases) reads as the one its newest definition declared last.
    for (size_t i = 0; i < values.size(); ++i) {
        const ProtoEnumValue& value = values[i];
        valueNames_.emplace(value.name, &value);
        // With A = 1 and B = 1 newly declared and C = 1 left from before, 1 reads as B: assignment
        // lets B replace A, while emplace does not let C replace B.
        if (i < newestValues)
            valueNumbers_[value.number] = &value;
        else
            valueNumbers_.emplace(value.number, &value);
    }
}

// --- ProtoSchema

bool ProtoSchema::Load(std::string_view bytes, Dialect dialect) {
    gpb::FileDescriptorSet set;
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        !set.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return false;
    if (dialect == Dialect::Pb) {
        bool named = true;
        for (const auto& file : set.file())
            EachField(file, [&](const gpb::FieldDescriptorProto& field) {
                named = named && !field.name().empty();
            });
        if (!named) return false;
    }
    if (dialect == Dialect::ProtobufC) {
        // Names are gathered from the whole set first, so a file may come before the file it
        // imports. The views refer to strings owned by `set`.
        std::set<std::string_view> present;
        for (const auto& file : set.file())
            present.insert(file.name());
        for (const auto& file : set.file())
            for (const std::string& import : file.dependency())
                if (present.count(import) == 0 && !HasFile(import)) return false;
    }
    for (const auto& file : set.file())
        Merge(file, dialect);
    return true;
}

void ProtoSchema::Merge(const gpb::FileDescriptorProto& file, Dialect dialect) {
    files_.insert(file.name());
    const bool proto3 = file.syntax() == "proto3";
    std::vector<PendingExtension> extensions;

    // Messages recurse into their nested types; enums are flat.
    const auto mergeEnum = [this](const std::string& scope, const gpb::EnumDescriptorProto& in) {
        if (in.name().empty()) return;
        ProtoType& type = Obtain(Join(scope, in.name()), TypeKind::Enum);
        type.declared = true;
        std::vector<ProtoEnumValue> values;
        std::unordered_set<std::string_view> names;  // views of `in`, which stays put
        for (const auto& value : in.value()) {
            if (value.name().empty()) continue;
            values.push_back({value.name(), value.number()});
            names.insert(value.name());
        }
        // Values of earlier definitions follow the new ones unless their name was declared again.
        // The count marks the border that Reindex needs to let new numbers win.
        const size_t newest = values.size();
        for (ProtoEnumValue& old : type.values)
            if (names.count(old.name) == 0) values.push_back(std::move(old));
        type.values = std::move(values);
        type.newestValues = newest;
        type.Reindex();
    };
    const auto mergeMessage = [&](const auto& self, const std::string& scope,
                                  const gpb::DescriptorProto& in) -> void {
        if (in.name().empty()) return;
        const std::string full = Join(scope, in.name());
        ProtoType& type = Obtain(full, TypeKind::Message);
        type.declared = true;
        type.proto3 = proto3;
        type.isMap = in.has_options() && in.options().map_entry();
        std::vector<std::unique_ptr<ProtoField>> fields;
        for (const auto& field : in.field())
            fields.push_back(MakeField(field, full, proto3, &in));
        AddFields(type, std::move(fields));
        for (const auto& nested : in.nested_type())
            self(self, full, nested);
        for (const auto& nested : in.enum_type())
            mergeEnum(full, nested);
        for (const auto& extension : in.extension())
            extensions.push_back({full, &extension});
    };

    const std::string& package = file.package();
    for (const auto& message : file.message_type())
        mergeMessage(mergeMessage, package, message);
    for (const auto& en : file.enum_type())
        mergeEnum(package, en);
    for (const auto& extension : file.extension())
        extensions.push_back({package, &extension});

    // Extension fields become ordinary fields of the extended message, which need not exist yet.
    for (const PendingExtension& pending : extensions) {
        std::string_view extendee = pending.field->extendee();
        if (extendee.empty()) continue;
        std::string target;
        if (extendee.front() == '.') {
            target = std::string(extendee.substr(1));
        } else {
            ProtoField probe;
            probe.typeName = std::string(extendee);
            probe.scope = pending.scope;
            const ProtoType* found = Resolve(probe);
            // Stored names start with a dot and Obtain's keys do not, hence substr(1). An extendee
            // that resolves nowhere is taken to live in the file's package: Hero in package game
            // becomes game.Hero.
            target = found ? found->name.substr(1) : Join(package, std::string(extendee));
        }
        ProtoType& type = Obtain(target, TypeKind::Message);
        std::vector<std::unique_ptr<ProtoField>> fields;
        fields.push_back(MakeField(*pending.field, pending.scope, proto3, nullptr));
        AddFields(type, std::move(fields));
    }

    // The types that fields name by full name and no file declared yet.
    if (dialect == Dialect::Pb) {
        // Runs after the file's own types are merged, so a placeholder arises just for names still
        // absent. When a later file declares one, Obtain returns the same entry and Merge marks it
        // declared.
        EachField(file, [this](const gpb::FieldDescriptorProto& field) {
            const std::string& name = field.type_name();
            const bool named = field.type() == gpb::FieldDescriptorProto::TYPE_MESSAGE ||
                               field.type() == gpb::FieldDescriptorProto::TYPE_ENUM;
            if (!named || name.size() < 2 || name.front() != '.' || FindAny(name) != nullptr) return;
            Obtain(name.substr(1),
                   field.type() == gpb::FieldDescriptorProto::TYPE_ENUM ? TypeKind::Enum : TypeKind::Message)
                .declared = false;
        });
    }
    ++generation_;
}

// Finds or creates the type under a name without leading dot. An existing type of the same kind
// keeps its contents, which is what makes loading a merge. Types are owned through pointers, so
// the reference survives later inserts into the map.
ProtoType& ProtoSchema::Obtain(const std::string& fullName, TypeKind kind) {
    auto it = types_.find(fullName);
    if (it != types_.end()) {
        ProtoType& type = *it->second;
        if (type.kind != kind) {
            // A name that changes kind starts over, as a new type.
            type.kind = kind;
            type.id = gNextTypeId++;
            type.fields.clear();
            type.values.clear();
            type.newestValues = 0;
            type.isMap = false;
            type.Reindex();
        }
        return type;
    }
    auto type = std::make_unique<ProtoType>();
    type->id = gNextTypeId++;
    type->name = "." + fullName;
    const size_t dot = fullName.rfind('.');
    type->basename = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    type->kind = kind;
    ProtoType& ref = *type;
    types_.emplace(fullName, std::move(type));
    return ref;
}

const ProtoType* ProtoSchema::FindAny(std::string_view name) const {
    auto it = types_.find(WithoutDot(name));
    return it == types_.end() ? nullptr : it->second.get();
}

const ProtoType* ProtoSchema::Find(std::string_view name) const {
    const ProtoType* type = FindAny(name);
    return type != nullptr && type->declared ? type : nullptr;
}

const ProtoType* ProtoSchema::FindMessage(std::string_view name) const {
    const ProtoType* type = Find(name);
    return type != nullptr && type->kind == TypeKind::Message ? type : nullptr;
}

void ProtoSchema::Clear() {
    types_.clear();
    files_.clear();
    ++generation_;
}

// Destroys the type with its fields, so pointers to them end here; the new generation makes fields
// that named it resolve again. files_ is untouched, so HasFile still finds the file that declared
// it.
bool ProtoSchema::RemoveType(std::string_view name) {
    auto it = types_.find(WithoutDot(name));
    if (it == types_.end()) return false;
    types_.erase(it);
    ++generation_;
    return true;
}

// Matches by address, not by name, so `field` has to come from this type's current fields. On
// success the object is destroyed and the caller's pointer must not be used again.
bool ProtoSchema::RemoveField(std::string_view typeName, const ProtoField* field) {
    auto it = types_.find(WithoutDot(typeName));
    if (it == types_.end()) return false;
    ProtoType& type = *it->second;
    auto found = std::find_if(type.fields.begin(), type.fields.end(),
                              [field](const auto& candidate) { return candidate.get() == field; });
    if (found == type.fields.end()) return false;
    type.fields.erase(found);
    type.Reindex();
    ++generation_;
    return true;
}

// The cached answer holds while the generation is unchanged, and a null is cached as well.
// Generations start at 1 and resolvedAt at 0, so a new field's first call does a lookup. The
// result may be an undeclared type.
const ProtoType* ProtoSchema::Resolve(const ProtoField& field) const {
    if (field.resolvedAt == generation_) return field.resolved;
    const ProtoType* found = nullptr;
    const std::string& name = field.typeName;
    if (!name.empty() && name.front() == '.') {
        found = FindAny(name);
    } else if (!name.empty()) {
        // A relative name: the innermost enclosing scope that has it.
        std::string scope = field.scope;
        // For Item in scope game.Hero this tries game.Hero.Item, then game.Item, then Item. The
        // empty scope is tried before the break ends the search.
        while (found == nullptr) {
            found = FindAny(Join(scope, name));
            if (scope.empty()) break;
            const size_t dot = scope.rfind('.');
            scope = dot == std::string::npos ? std::string() : scope.substr(0, dot);
        }
    }
    field.resolved = found;
    field.resolvedAt = generation_;
    return found;
}

// The loaded type decides between message and enum, whatever the field declares: a field marked
// Message whose name belongs to an enum codes as Enum. `named` is set to null for scalars, groups
// and missing types.
FieldType ProtoSchema::KindOf(const ProtoField& field, const ProtoType** named) const {
    *named = nullptr;
    switch (field.type) {
        case FieldType::None:
        case FieldType::Message:
        case FieldType::Enum: {
            const ProtoType* type = Resolve(field);
            if (type == nullptr) return FieldType::None;
            *named = type;
            return type->kind == TypeKind::Enum ? FieldType::Enum : FieldType::Message;
        }
        case FieldType::Group:
            return FieldType::None;
        default:
            return field.type;
    }
}

// Takes the kind found by KindOf because a field of type None may turn out to be a packable enum.
// An explicit option beats the syntax: a proto3 repeated int32 with packed = false gives false.
bool ProtoSchema::IsPacked(const ProtoField& field, FieldType kind) {
    if (!field.repeated || !IsPackable(kind)) return false;
    return field.packedOption >= 0 ? field.packedOption == 1 : field.proto3;
}

size_t DescriptorSetFailure(std::string_view bytes) {
    return WalkFailure(reinterpret_cast<const uint8_t*>(bytes.data()), 0, bytes.size(),
                       *gpb::FileDescriptorSet::descriptor(), 0);
}

const char* FieldTypeName(FieldType type) {
    static const char* const kNames[] = {
        "",      "double",  "float", "int64",  "uint64", "int32",    "fixed64",  "fixed32", "bool",  "string",
        "group", "message", "bytes", "uint32", "enum",   "sfixed32", "sfixed64", "sint32",  "sint64"};
    const auto index = static_cast<size_t>(type);
    return index < sizeof kNames / sizeof kNames[0] ? kNames[index] : "";
}

// Types whose values carry their own length or span several tags cannot be packed; None is refused
// because its real type is not known.
bool IsPackable(FieldType type) {
    switch (type) {
        case FieldType::None:
        case FieldType::String:
        case FieldType::Group:
        case FieldType::Message:
        case FieldType::Bytes:
            return false;
        default:
            return true;
    }
}

}  // namespace engine::proto
