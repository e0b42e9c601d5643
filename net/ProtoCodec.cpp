/*
 * Encodes and decodes message bodies with Protocol Buffers and checks that enumeration fields hold
 * declared numbers. Decoding parses first, then walks the message by reflection, descending into
 * set submessages, and stops at the first undeclared value. A cache keyed by message type, shared
 * between threads under a mutex, lets types without enumeration fields skip that walk. When
 * decoding fails, the target message is left cleared rather than half filled.
 */
#include "net/ProtoCodec.h"

#include <google/protobuf/descriptor.h>

#include <climits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "net/NetLog.h"

namespace gpb = google::protobuf;

namespace {

bool ComputeHasEnums(const gpb::Descriptor* type, std::unordered_set<const gpb::Descriptor*>& seen) {
    // A type met before gives false, which ends the recursion for types that contain themselves.
    // That makes the answer reliable only for the type the search began with: if A holds B and B
    // holds A, B may look free of enumerations while A is still being searched. So only the
    // outermost result is cached.
    if (!seen.insert(type).second) return false;
    for (int i = 0; i < type->field_count(); ++i) {
        const gpb::FieldDescriptor* f = type->field(i);
        if (f->type() == gpb::FieldDescriptor::TYPE_ENUM) return true;
        if (f->type() == gpb::FieldDescriptor::TYPE_MESSAGE && ComputeHasEnums(f->message_type(), seen))
            return true;
    }
    return false;
}

// Whether a message type holds an enumeration field anywhere below it; computed once per type so
// that bodies without enumerations skip the walk.
bool HasEnumFields(const gpb::Descriptor* type) {
    static std::mutex lock;
    static std::unordered_map<const gpb::Descriptor*, bool> known;
    {
        std::lock_guard guard(lock);
        if (auto it = known.find(type); it != known.end()) return it->second;
    }
    std::unordered_set<const gpb::Descriptor*> seen;
    // Computed outside the lock; two threads may do the same work, but both store the same answer.
    const bool has = ComputeHasEnums(type, seen);
    std::lock_guard guard(lock);
    known[type] = has;
    return has;
}

std::string Undeclared(const gpb::Message& message) {
    const gpb::Descriptor* type = message.GetDescriptor();
    if (!HasEnumFields(type)) return {};
    const gpb::Reflection* r = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const gpb::FieldDescriptor* f = type->field(i);
        if (f->type() == gpb::FieldDescriptor::TYPE_ENUM) {
            auto check = [&](int value) -> std::string {
                if (f->enum_type()->FindValueByNumber(value)) return {};
                return f->full_name() + " = " + std::to_string(value);
            };
            if (f->is_repeated()) {
                for (int k = 0; k < r->FieldSize(message, f); ++k)
                    if (auto bad = check(r->GetRepeatedEnumValue(message, f, k)); !bad.empty()) return bad;
            } else if (auto bad = check(r->GetEnumValue(message, f)); !bad.empty()) {
                return bad;
            }
        } else if (f->type() == gpb::FieldDescriptor::TYPE_MESSAGE) {
            if (f->is_repeated()) {
                for (int k = 0; k < r->FieldSize(message, f); ++k)
                    if (auto bad = Undeclared(r->GetRepeatedMessage(message, f, k)); !bad.empty()) return bad;
            } else if (r->HasField(message, f)) {
                if (auto bad = Undeclared(r->GetMessage(message, f)); !bad.empty()) return bad;
            }
        }
    }
    return {};
}

}  // namespace

std::optional<std::vector<uint8_t>> ProtoCodec::Serialize(const gpb::Message& message) {
    // This call also caches the nested sizes that the encoding below relies on, so the message
    // must not change in between.
    const size_t size = message.ByteSizeLong();
    if (size > static_cast<size_t>(INT_MAX)) {
        netlog::Error("Protobuf serialize error " + message.GetTypeName() + " is " + std::to_string(size) +
                      " bytes, over the 2 GiB limit");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    // An empty vector may have a null data pointer, so size 0 skips the encoder.
    if (size > 0 && !message.SerializeWithCachedSizesToArray(bytes.data())) {
        netlog::Error("Protobuf serialize error " + message.GetTypeName() + " could not be encoded");
        return std::nullopt;
    }
    return bytes;
}

bool ProtoCodec::DeserializeInto(std::span<const uint8_t> body, gpb::Message& message) {
    message.Clear();
    // ParseFromArray takes its length as an int, so the size is checked before the cast.
    if (body.size() > static_cast<size_t>(INT_MAX) ||
        !message.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        netlog::Error("Protobuf deserialize error " + message.GetTypeName() + ": the " +
                      std::to_string(body.size()) + "-byte body is no valid encoding");
        message.Clear();
        return false;
    }
    if (std::string bad = Undeclared(message); !bad.empty()) {
        netlog::Error("Protobuf deserialize error " + message.GetTypeName() +
                      ": undeclared enumeration value " + bad);
        message.Clear();
        return false;
    }
    return true;
}

std::string ProtoCodec::FindUndeclaredEnumValue(const gpb::Message& message) {
    return Undeclared(message);
}
