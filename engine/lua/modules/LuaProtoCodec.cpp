#include "engine/lua/modules/LuaProtoCodec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <lua.hpp>
#include <vector>

namespace engine {

namespace gpb = google::protobuf;

namespace {

// Levels of nested messages below the top one. Deeper tables are refused on encode (a table that
// contains itself would recurse for ever); libprotobuf's parser accepts exactly this many.
constexpr int kMaxDepth = 100;
// Stack slots a conversion needs at most: a few per nesting level.
constexpr int kStackSlots = 4 * kMaxDepth + 16;
constexpr const char* kMetatable = "engine.LuaProtoCodec";

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string TypeNameArg(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return std::string(name);
}

// A Lua number as an integer of type T: only whole numbers inside T's range convert, since
// truncating or wrapping would put a different value on the wire than the script meant.
template <typename T>
bool ToInteger(double value, T* out) {
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double low = std::numeric_limits<T>::is_signed ? -limit : 0.0;
    if (!std::isfinite(value) || std::trunc(value) != value || value < low || value >= limit) return false;
    *out = static_cast<T>(value);
    return true;
}

bool IsClosedEnum(const gpb::EnumDescriptor* type) {
    return type->file()->syntax() != gpb::FileDescriptor::SYNTAX_PROTO3;
}

// Collects the first error libprotobuf reports while building a file.
class FirstError : public gpb::DescriptorPool::ErrorCollector {
  public:
    void AddError(const std::string& filename, const std::string& element, const gpb::Message*, ErrorLocation,
                  const std::string& message) override {
        if (!text.empty()) return;
        text = filename + ": " + (element.empty() ? "" : element + ": ") + message;
    }
    std::string text;
};

// Fills a message from a Lua table. On failure `error` holds the reason and `path` the field
// where it happened ("items[2].id").
class TableReader {
  public:
    TableReader(lua_State* L, gpb::MessageFactory* factory) : L_(L), factory_(factory) {}

    bool Fill(int index, gpb::Message& message, int depth) {
        if (depth > kMaxDepth) {
            error = "messages nested more than " + std::to_string(kMaxDepth) +
                    " levels deep (does a table contain itself?)";
            return false;
        }
        const gpb::Descriptor* type = message.GetDescriptor();
        // Only the table's own string keys that name fields count; other keys are the script's business.
        lua_pushnil(L_);
        while (lua_next(L_, index) != 0) {
            if (lua_type(L_, -2) == LUA_TSTRING && !lua_isnil(L_, -1)) {
                size_t length = 0;
                const char* key = lua_tolstring(L_, -2, &length);
                const gpb::FieldDescriptor* field = type->FindFieldByName(std::string(key, length));
                if (field != nullptr && !SetField(lua_gettop(L_), message, field, depth)) {
                    lua_pop(L_, 2);
                    return false;
                }
            }
            lua_pop(L_, 1);
        }
        return true;
    }

    std::string error;
    std::string path;

  private:
    void Prefix(const std::string& segment) { path = path.empty() ? segment : segment + "." + path; }

    bool SetField(int index, gpb::Message& message, const gpb::FieldDescriptor* field, int depth) {
        const gpb::Reflection* reflection = message.GetReflection();
        if (!field->is_repeated()) {
            if (const gpb::OneofDescriptor* oneof = field->real_containing_oneof()) {
                const gpb::FieldDescriptor* other = reflection->GetOneofFieldDescriptor(message, oneof);
                if (other != nullptr && other != field) {
                    error = "only one field of oneof '" + oneof->name() + "' may be set, '" + other->name() +
                            "' is set too";
                    Prefix(field->name());
                    return false;
                }
            }
            if (!Store(index, message, field, depth, false)) {
                Prefix(field->name());
                return false;
            }
            return true;
        }
        if (lua_type(L_, index) != LUA_TTABLE) {
            error = std::string("expected a table (array), got ") + luaL_typename(L_, index);
            Prefix(field->name());
            return false;
        }
        const int count = static_cast<int>(lua_objlen(L_, index));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L_, index, i);
            bool ok = true;
            if (lua_isnil(L_, -1)) {
                error = "array has a hole (nil element)";
                ok = false;
            } else {
                ok = Store(lua_gettop(L_), message, field, depth, true);
            }
            lua_pop(L_, 1);
            if (!ok) {
                Prefix(field->name() + "[" + std::to_string(i) + "]");
                return false;
            }
        }
        return true;
    }

    // Sets (or, for a repeated field, adds) the value at `index`.
    bool Store(int index, gpb::Message& message, const gpb::FieldDescriptor* field, int depth, bool add) {
        using R = gpb::Reflection;
        const auto put = [&](auto value, auto set, auto append) {
            (message.GetReflection()->*(add ? append : set))(&message, field, std::move(value));
            return true;
        };
        const auto integer = [&](auto value, const char* typeName, auto set, auto append) {
            return Integer(index, &value, typeName) && put(value, set, append);
        };
        switch (field->cpp_type()) {
            case gpb::FieldDescriptor::CPPTYPE_INT32:
                return integer(int32_t{0}, "int32", &R::SetInt32, &R::AddInt32);
            case gpb::FieldDescriptor::CPPTYPE_INT64:
                return integer(int64_t{0}, "int64", &R::SetInt64, &R::AddInt64);
            case gpb::FieldDescriptor::CPPTYPE_UINT32:
                return integer(uint32_t{0}, "uint32", &R::SetUInt32, &R::AddUInt32);
            case gpb::FieldDescriptor::CPPTYPE_UINT64:
                return integer(uint64_t{0}, "uint64", &R::SetUInt64, &R::AddUInt64);
            case gpb::FieldDescriptor::CPPTYPE_DOUBLE:
                return Expect(index, LUA_TNUMBER, "a number") &&
                       put(lua_tonumber(L_, index), &R::SetDouble, &R::AddDouble);
            case gpb::FieldDescriptor::CPPTYPE_FLOAT: {
                if (!Expect(index, LUA_TNUMBER, "a number")) return false;
                const double number = lua_tonumber(L_, index);
                if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                    error = "number out of the range of float: " + NumberText(number);
                    return false;
                }
                return put(static_cast<float>(number), &R::SetFloat, &R::AddFloat);
            }
            case gpb::FieldDescriptor::CPPTYPE_BOOL:
                return Expect(index, LUA_TBOOLEAN, "a boolean") &&
                       put(lua_toboolean(L_, index) != 0, &R::SetBool, &R::AddBool);
            case gpb::FieldDescriptor::CPPTYPE_ENUM: {
                int value = 0;
                return Enum(index, field->enum_type(), &value) &&
                       put(value, &R::SetEnumValue, &R::AddEnumValue);
            }
            case gpb::FieldDescriptor::CPPTYPE_STRING: {
                if (!Expect(index, LUA_TSTRING, "a string")) return false;
                size_t length = 0;
                const char* data = lua_tolstring(L_, index, &length);
                return put(std::string(data, length), &R::SetString, &R::AddString);
            }
            case gpb::FieldDescriptor::CPPTYPE_MESSAGE: {
                if (lua_type(L_, index) != LUA_TTABLE) {
                    error = std::string("expected a table (message ") + field->message_type()->full_name() +
                            "), got " + luaL_typename(L_, index);
                    return false;
                }
                const R* r = message.GetReflection();
                gpb::Message* child = add ? r->AddMessage(&message, field, factory_)
                                          : r->MutableMessage(&message, field, factory_);
                return Fill(index, *child, depth + 1);
            }
        }
        return false;
    }

    bool Expect(int index, int luaType, const char* what) {
        if (lua_type(L_, index) == luaType) return true;
        error = std::string("expected ") + what + ", got " + luaL_typename(L_, index);
        return false;
    }

    template <typename T>
    bool Integer(int index, T* out, const char* typeName) {
        if (!Expect(index, LUA_TNUMBER, "a number")) return false;
        const double number = lua_tonumber(L_, index);
        if (ToInteger(number, out)) return true;
        error = std::string("expected an integer within the range of ") + typeName + ", got " +
                NumberText(number);
        return false;
    }

    bool Enum(int index, const gpb::EnumDescriptor* type, int* value) {
        if (lua_type(L_, index) == LUA_TSTRING) {
            size_t length = 0;
            const char* name = lua_tolstring(L_, index, &length);
            const gpb::EnumValueDescriptor* named = type->FindValueByName(std::string(name, length));
            if (named == nullptr) {
                error =
                    "enum " + type->full_name() + " has no value named '" + std::string(name, length) + "'";
                return false;
            }
            *value = named->number();
            return true;
        }
        if (lua_type(L_, index) != LUA_TNUMBER) return Expect(index, LUA_TNUMBER, "an enum name or number");
        if (!Integer(index, value, "int32")) return false;
        // A closed enum cannot carry an undeclared number (the receiver would drop it).
        if (IsClosedEnum(type) && type->FindValueByNumber(*value) == nullptr) {
            error = "enum " + type->full_name() + " has no value " + std::to_string(*value);
            return false;
        }
        return true;
    }

    lua_State* L_;
    gpb::MessageFactory* factory_;
};

// Pushes a message as a table: every field that has a value, a default or an empty array (see
// docs/lua-protobuf.md for what is left out).
class TableWriter {
  public:
    explicit TableWriter(lua_State* L) : L_(L) {}

    void Push(const gpb::Message& message) {
        const gpb::Descriptor* type = message.GetDescriptor();
        const gpb::Reflection* r = message.GetReflection();
        lua_createtable(L_, 0, type->field_count());
        for (int i = 0; i < type->field_count(); ++i) {
            const gpb::FieldDescriptor* field = type->field(i);
            if (field->is_repeated()) {
                const int count = r->FieldSize(message, field);
                lua_createtable(L_, count, 0);
                for (int j = 0; j < count; ++j) {
                    PushValue(message, field, j);
                    lua_rawseti(L_, -2, j + 1);
                }
            } else {
                // An absent sub-message or oneof member stays nil, so that scripts can tell which is set.
                const bool presenceOnly = field->cpp_type() == gpb::FieldDescriptor::CPPTYPE_MESSAGE ||
                                          field->real_containing_oneof() != nullptr;
                if (presenceOnly && !r->HasField(message, field)) continue;
                PushValue(message, field, -1);
            }
            lua_setfield(L_, -2, field->name().c_str());
        }
    }

  private:
    // The value of a singular field (`at` < 0) or of element `at` of a repeated one.
    void PushValue(const gpb::Message& m, const gpb::FieldDescriptor* f, int at) {
        const gpb::Reflection* r = m.GetReflection();
        const bool one = at < 0;
        switch (f->cpp_type()) {
            case gpb::FieldDescriptor::CPPTYPE_INT32:
                lua_pushnumber(L_, one ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, at));
                break;
            case gpb::FieldDescriptor::CPPTYPE_INT64:
                lua_pushnumber(L_,
                               static_cast<double>(one ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, at)));
                break;
            case gpb::FieldDescriptor::CPPTYPE_UINT32:
                lua_pushnumber(L_, one ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, at));
                break;
            case gpb::FieldDescriptor::CPPTYPE_UINT64:
                lua_pushnumber(
                    L_, static_cast<double>(one ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, at)));
                break;
            case gpb::FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(L_, one ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, at));
                break;
            case gpb::FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(L_, one ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, at));
                break;
            case gpb::FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(L_, one ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, at));
                break;
            case gpb::FieldDescriptor::CPPTYPE_ENUM: {
                const int number = one ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, at);
                // A number the enum does not declare (open enums only) stays a number.
                if (const gpb::EnumValueDescriptor* named = f->enum_type()->FindValueByNumber(number))
                    lua_pushstring(L_, named->name().c_str());
                else
                    lua_pushnumber(L_, number);
                break;
            }
            case gpb::FieldDescriptor::CPPTYPE_STRING: {
                std::string scratch;
                const std::string& text = one ? r->GetStringReference(m, f, &scratch)
                                              : r->GetRepeatedStringReference(m, f, at, &scratch);
                lua_pushlstring(L_, text.data(), text.size());
                break;
            }
            case gpb::FieldDescriptor::CPPTYPE_MESSAGE:
                Push(one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, at));
                break;
        }
    }

    lua_State* L_;
};

// Runs `work`, which may hold C++ objects and may throw, and raises its failure as a Lua error only
// after everything it held is destroyed. Only std::exception is caught: Lua's own errors (out of
// memory while pushing) are foreign exceptions to C++ on this platform, unwind through `work` with
// its destructors run, and must reach Lua's protected call untouched.
template <typename Work>
int Guarded(lua_State* L, const char* fn, int results, Work&& work) {
    char message[1024];
    message[0] = '\0';
    try {
        const std::string error = work();
        if (!error.empty()) std::snprintf(message, sizeof message, "%s: %s", fn, error.c_str());
    } catch (const std::exception& e) {
        std::snprintf(message, sizeof message, "%s: %s", fn, e.what());
    }
    if (message[0] != '\0') return luaL_error(L, "%s", message);
    return results;
}

LuaProtoCodec** Slot(lua_State* L, int index) {
    return static_cast<LuaProtoCodec**>(luaL_checkudata(L, index, kMetatable));
}

int Collect(lua_State* L) {
    LuaProtoCodec** slot = Slot(L, 1);
    delete *slot;
    *slot = nullptr;
    return 0;
}

}  // namespace

struct LuaProtoCodec::Schema {
    std::vector<gpb::FileDescriptorProto> files;  // what `pool` was built from, to rebuild it with more
    gpb::DescriptorPool pool;
    gpb::DynamicMessageFactory factory{&pool};
};

LuaProtoCodec::LuaProtoCodec() = default;
LuaProtoCodec::~LuaProtoCodec() = default;

std::string LuaProtoCodec::Load(std::string_view descriptorSet) {
    gpb::FileDescriptorSet set;
    if (descriptorSet.size() > static_cast<size_t>(INT_MAX) ||
        !set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size())))
        return "damaged descriptor set (not a serialized FileDescriptorSet)";

    // Descriptor pools cannot drop files, so the new files are built into a fresh pool together
    // with the loaded ones, and that pool replaces the old one only when every file built.
    auto next = std::make_unique<Schema>();
    if (schema_) next->files = schema_->files;
    for (const gpb::FileDescriptorProto& file : set.file()) {
        const gpb::FileDescriptorProto* same = nullptr;
        for (const gpb::FileDescriptorProto& known : next->files)
            if (known.name() == file.name()) same = &known;
        if (same == nullptr) {
            next->files.push_back(file);
        } else if (same->SerializeAsString() != file.SerializeAsString()) {
            return "file '" + file.name() + "' is already loaded with different content";
        }
    }

    // Files may come in any order: build those whose imports are all built until none is left.
    std::vector<const gpb::FileDescriptorProto*> pending;
    for (const gpb::FileDescriptorProto& file : next->files)
        pending.push_back(&file);
    while (!pending.empty()) {
        bool built = false;
        for (auto it = pending.begin(); it != pending.end();) {
            bool ready = true;
            for (const std::string& import : (*it)->dependency())
                if (next->pool.FindFileByName(import) == nullptr) ready = false;
            if (!ready) {
                ++it;
                continue;
            }
            FirstError errors;
            if (next->pool.BuildFileCollectingErrors(**it, &errors) == nullptr)
                return errors.text.empty() ? "file '" + (*it)->name() + "' does not build" : errors.text;
            it = pending.erase(it);
            built = true;
        }
        if (!built) {
            const gpb::FileDescriptorProto* file = pending.front();
            for (const std::string& import : file->dependency())
                if (next->pool.FindFileByName(import) == nullptr)
                    return "file '" + file->name() + "' imports '" + import +
                           "', which is neither loaded nor in the descriptor set (or imports form a cycle)";
        }
    }
    schema_ = std::move(next);
    return {};
}

void LuaProtoCodec::Clear() {
    schema_.reset();
}

std::string LuaProtoCodec::Encode(lua_State* L, std::string_view typeName, int index) const {
    const std::string name = TypeNameArg(typeName);
    const gpb::Descriptor* type = schema_ ? schema_->pool.FindMessageTypeByName(name) : nullptr;
    if (type == nullptr) return "unknown message type '" + name + "'";
    std::unique_ptr<gpb::Message> message(schema_->factory.GetPrototype(type)->New());
    if (index < 0) index = lua_gettop(L) + index + 1;
    TableReader reader(L, &schema_->factory);
    if (!reader.Fill(index, *message, 0)) {
        // A path through a table that contains itself would bury the reason.
        std::string& path = reader.path;
        if (path.size() > 120) path = path.substr(0, 60) + "..." + path.substr(path.size() - 50);
        return "field '" + path + "' of " + name + ": " + reader.error;
    }
    if (!message->IsInitialized())
        return "message " + name + " lacks required fields: " + message->InitializationErrorString();
    std::string bytes;
    if (!message->SerializePartialToString(&bytes)) return "message " + name + " could not be serialized";
    lua_pushlstring(L, bytes.data(), bytes.size());
    return {};
}

std::string LuaProtoCodec::Decode(lua_State* L, std::string_view typeName, std::string_view bytes) const {
    const std::string name = TypeNameArg(typeName);
    const gpb::Descriptor* type = schema_ ? schema_->pool.FindMessageTypeByName(name) : nullptr;
    if (type == nullptr) return "unknown message type '" + name + "'";
    std::unique_ptr<gpb::Message> message(schema_->factory.GetPrototype(type)->New());
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        !message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return "malformed bytes for message " + name;
    if (!message->IsInitialized())
        return "message " + name + " lacks required fields: " + message->InitializationErrorString();
    TableWriter(L).Push(*message);
    return {};
}

LuaProtoCodec& LuaProtoCodec::PushNew(lua_State* L) {
    auto** slot = static_cast<LuaProtoCodec**>(lua_newuserdata(L, sizeof(LuaProtoCodec*)));
    *slot = nullptr;
    if (luaL_newmetatable(L, kMetatable)) {
        lua_pushcfunction(L, Collect);
        lua_setfield(L, -2, "__gc");
        lua_pushliteral(L, "protobuf codec");
        lua_setfield(L, -2, "__metatable");
    }
    lua_setmetatable(L, -2);
    bool made = false;
    try {
        *slot = new LuaProtoCodec();
        made = true;
    } catch (const std::exception&) {
    }
    if (!made) luaL_error(L, "out of memory for a protobuf codec");
    return **slot;
}

LuaProtoCodec& LuaProtoCodec::Check(lua_State* L, int index) {
    LuaProtoCodec** slot = Slot(L, index);
    if (*slot == nullptr) luaL_argerror(L, index, "protobuf codec already released");
    return **slot;
}

int LuaProtoCodec::LuaLoad(lua_State* L, LuaProtoCodec& codec, int arg, const char* fn) {
    size_t length = 0;
    const char* data = luaL_checklstring(L, arg, &length);
    return Guarded(L, fn, 1, [&] {
        std::string error = codec.Load(std::string_view(data, length));
        if (error.empty()) lua_pushboolean(L, 1);
        return error;
    });
}

int LuaProtoCodec::LuaClear(lua_State*, LuaProtoCodec& codec) {
    codec.Clear();
    return 0;
}

int LuaProtoCodec::LuaEncode(lua_State* L, LuaProtoCodec& codec, int arg, const char* fn) {
    size_t length = 0;
    const char* type = luaL_checklstring(L, arg, &length);
    luaL_checktype(L, arg + 1, LUA_TTABLE);
    luaL_checkstack(L, kStackSlots, "no room on the Lua stack to encode");
    return Guarded(L, fn, 1, [&] { return codec.Encode(L, std::string_view(type, length), arg + 1); });
}

int LuaProtoCodec::LuaDecode(lua_State* L, LuaProtoCodec& codec, int arg, const char* fn) {
    size_t typeLength = 0;
    size_t length = 0;
    const char* type = luaL_checklstring(L, arg, &typeLength);
    const char* data = luaL_checklstring(L, arg + 1, &length);
    luaL_checkstack(L, kStackSlots, "no room on the Lua stack to decode");
    return Guarded(L, fn, 1, [&] {
        return codec.Decode(L, std::string_view(type, typeLength), std::string_view(data, length));
    });
}

}  // namespace engine
