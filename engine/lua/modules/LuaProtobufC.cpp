/*
 * Gives Lua scripts functions to load schemas, decode messages through a callback, read and write
 * messages field by field, and pack or unpack them by position. A script makes an environment,
 * registers descriptor sets in it, then creates messages and patterns under it. Calls from scripts
 * enter through Entry, which frees doomed environments before it runs the function. The Registry
 * owns the objects behind the handles, and functions look their handle arguments up there. Work
 * that may throw a C++ exception runs inside Run, which turns it into an error text that the
 * function raises afterwards.
 */
#include "engine/lua/modules/LuaProtobufC.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <lua.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/lua/modules/LuaProtoCodec.h"
#include "engine/lua/modules/LuaProtoPush.h"

namespace engine::proto::protobuf_c {

namespace {

// Handles given to scripts are light userdata pointing at these objects. Every handle lives in
// the Lua state's registry of handles, which checks each one a script hands back, so that a stale
// or foreign pointer is an error rather than a crash. An environment owns everything made under
// it (messages, patterns) and frees it with itself; children go with their parents.
enum class Kind : uint8_t { Env, RMessage, WMessage, Pattern };

struct Env;

// Base of the objects behind script handles. The Registry's map holds the owning pointers, so
// `parent` and `children` are plain links that Release follows to free a whole subtree. The
// destructor is virtual because the map deletes through Handle pointers.
struct Handle {
    Handle(Kind k, Env* e, Handle* p) : kind(k), env(e), parent(p) {}
    virtual ~Handle() = default;
    Kind kind;
    Env* env;
    Handle* parent;
    std::vector<Handle*> children;
};

// An environment is the root of its tree: it has no parent, and its `env` points at itself, so
// code holding any handle can reach the schema through `env`.
struct Env : Handle {
    Env() : Handle(Kind::Env, this, nullptr) {}
    ProtoSchema schema;
    std::string lastError;
    // Filled by RMessageMessage, one message per type. They are children of the environment, so
    // Forget must drop the entry when a script deletes such a message, or the next read would get
    // a dangling pointer.
    std::unordered_map<const ProtoType*, Handle*> emptyMessages;  // shared defaults of absent messages
    int decoding = 0;  // _decode calls under way: their callbacks may not change the types
};

// A read message: the field values of one encoded message, by field number.
struct RMessage : Handle {
    RMessage(Env* e, Handle* p, const ProtoType* t) : Handle(Kind::RMessage, e, p), type(t) {}
    const ProtoType* type;
    std::string bytes;  // the values view these
    // Built once by Index, with the values of a number in wire order. A field that did not occur
    // has no entry. Sub-messages stay as undecoded bytes here until RMessageMessage asks for them.
    std::unordered_map<int32_t, std::vector<Scalar>> values;
    // The key is field number and value index, with index 0 for singular fields. This map hides
    // Handle::children: it serves as a lookup cache, while the base list decides what is freed
    // with the message.
    std::map<std::pair<int32_t, size_t>, Handle*> children;  // sub-messages handed out
};

// A message being written: its values in the order given, serialized by field number.
struct WMessage : Handle {
    WMessage(Env* e, Handle* p, const ProtoType* t) : Handle(Kind::WMessage, e, p), type(t) {}
    // One value of one field. Integers, booleans and enums use `bits`, reals use `real`, strings
    // and bytes use `text`. A message made by WMessageMessage is in `child`, which links to it
    // without owning it; a message packed by a pattern has its encoded bytes in `text`.
    struct Item {
        int32_t number = 0;
        FieldType kind = FieldType::None;
        uint64_t bits = 0;
        double real = 0;
        std::string text;
        Handle* child = nullptr;
    };
    const ProtoType* type;
    std::vector<Item> items;
    // The last serialized form. SerializeInto rewrites it, and WMessageBuffer hands out a pointer
    // into it.
    std::string buffer;
};

// A checked list of fields in the order the script passes or receives their values. It holds
// numbers rather than field pointers, and PatternFields looks the fields up again at each pack or
// unpack.
struct Pattern : Handle {
    Pattern(Env* e, const ProtoType* t) : Handle(Kind::Pattern, e, e), type(t) {}
    struct Entry {
        int32_t number;
        bool repeated;
    };
    const ProtoType* type;
    std::vector<Entry> entries;
};

// Owns the objects by address. A handle is valid while its address is a key of `handles_`, so
// removing the key and freeing the object are a single step.
class Registry {
  public:
    // `parent` names the object whose list the new handle joins, and `args` go to T's constructor,
    // which sets its own parent link. Callers pass the same parent in both places, since Release
    // reads the constructor's link while subtree freeing reads the list.
    template <class T, class... Args>
    T* Add(Handle* parent, Args&&... args) {
        // The raw pointer is taken before the move, because it is the map key and the result, and
        // the unique_ptr is empty afterwards.
        auto handle = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = handle.get();
        handles_.emplace(raw, std::move(handle));
        if (parent != nullptr) parent->children.push_back(raw);
        return raw;
    }

    // Looks the pointer up by its address alone and reads nothing through it, so a value that is
    // not a key can be tested without touching memory. A key of another kind also gives null,
    // which makes the casts in Check valid.
    Handle* Find(const void* pointer, Kind kind) const {
        auto it = handles_.find(pointer);
        return it != handles_.end() && it->second->kind == kind ? it->second.get() : nullptr;
    }

    // Frees the handle and everything it owns, and forgets it in its parent.
    void Release(Handle* handle) {
        // Detaches the handle from its parent first, while both still exist: once from the list of
        // children and once, through Forget, from the parent's own containers. The lookup of
        // `parent` in the map skips a parent that is not registered.
        if (Handle* parent = handle->parent; parent != nullptr && handles_.count(parent) != 0) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
            Forget(*parent, handle);
        }
        // Grows the list while walking it, so children, grandchildren and so on follow the handle
        // that was asked for. The static type is Handle, so this reads the base list and not the
        // cache of the same name in RMessage.
        std::vector<Handle*> doomed{handle};
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Handle* child : doomed[i]->children)
                doomed.push_back(child);
        // Goes backwards so that children are erased before their parents. For a message A with
        // child B and grandchild C the list is A, B, C, and the order of freeing is C, B, A.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            handles_.erase(*it);
    }

    void ReleaseAll() { handles_.clear(); }

    // An environment whose anchor was collected. Finalisers run inside allocations, in the middle
    // of any call, so the environment is freed when the next call begins (Flush), never under one.
    void Doom(const void* env) {
        // Called from a finaliser, where a C++ exception must not travel through Lua. If the list
        // cannot grow, the environment just stays registered until the registry itself is deleted.
        Try([&] { doomed_.push_back(env); });
    }
    // Takes the entry off the list before releasing it. The lookup by kind covers an address that
    // is listed but no longer registered, for example when two anchors of one environment were
    // collected: the second entry finds nothing.
    void Flush() {
        while (!doomed_.empty()) {
            const void* env = doomed_.back();
            doomed_.pop_back();
            if (Handle* handle = Find(env, Kind::Env)) Release(handle);
        }
    }

  private:
    // Removes the references a parent keeps besides its list of children: cached sub-messages,
    // items of a written message, or shared empty messages. Deleting a child of a written message
    // therefore also takes that field out of what is serialized. A new container that stores child
    // handles needs a branch here.
    static void Forget(Handle& parent, Handle* child) {
        if (parent.kind == Kind::RMessage) {
            auto& cache = static_cast<RMessage&>(parent).children;
            for (auto it = cache.begin(); it != cache.end();)
                it = it->second == child ? cache.erase(it) : std::next(it);
        } else if (parent.kind == Kind::WMessage) {
            auto& items = static_cast<WMessage&>(parent).items;
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [child](const auto& item) { return item.child == child; }),
                        items.end());
        } else if (parent.kind == Kind::Env) {
            auto& empty = static_cast<Env&>(parent).emptyMessages;
            for (auto it = empty.begin(); it != empty.end();)
                it = it->second == child ? empty.erase(it) : std::next(it);
        }
    }

    std::unordered_map<const void*, std::unique_ptr<Handle>> handles_;
    std::vector<const void*> doomed_;
};

// The registry lives in a full userdata, the upvalue of every function; its finaliser frees
// whatever scripts left behind when the Lua state closes.
struct RegistryBox {
    // Null before the registry is created and after RegistryGc has deleted it, so code that runs
    // during shutdown has to test it.
    Registry* registry;
};

// What _gc returns: frees its environment when collected.
struct Anchor {
    // Points at the box rather than the registry, so that the finaliser can see that the registry
    // is already gone.
    RegistryBox* box;
    Env* env;
};

constexpr const char* kRegistryMeta = "protobuf.c.registry";
constexpr const char* kAnchorMeta = "protobuf.c.gc";
// Its address is the key in Lua's registry table, unique within the process; its value is not
// used.
char gRegistryKey;

// Upvalue 1 is the box that luaopen_protobuf_c bound to Entry. The function run by Entry shares
// its call frame, so the index works here as well.
Registry& GetRegistry(lua_State* L) {
    auto* box = static_cast<RegistryBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (box == nullptr || box->registry == nullptr) luaL_error(L, "protobuf.c is closed");
    return *box->registry;
}

template <class T>
T& Check(lua_State* L, int arg, Kind kind) {
    // Anything but light userdata is refused before the lookup. The returned reference stays good
    // until the handle or one of its ancestors is released.
    Handle* handle =
        lua_type(L, arg) == LUA_TLIGHTUSERDATA ? GetRegistry(L).Find(lua_touserdata(L, arg), kind) : nullptr;
    if (handle == nullptr) {
        static const char* const kNames[] = {"env", "rmessage", "wmessage", "pattern"};
        luaL_argerror(L, arg, lua_pushfstring(L, "%s handle expected", kNames[static_cast<int>(kind)]));
    }
    return static_cast<T&>(*handle);
}

// Runs work(error); on failure pushes the error text (the caller then raises with lua_error).
template <class Work>
bool Run(lua_State* L, Work&& work) {
    // The string is destroyed when this function returns, before the caller raises. That split
    // matters where lua_error leaves by a long jump, which would skip the destructor. `work` can
    // fail in two ways: return false with `error` set, or throw a standard exception.
    std::string error;
    if (Protect(error, [&] { return work(error); })) return true;
    lua_pushlstring(L, error.data(), error.size());
    return false;
}

// Bytes given as a string, or as a light userdata pointer followed by a length.
std::string_view DataArg(lua_State* L, int arg) {
    if (lua_type(L, arg) == LUA_TLIGHTUSERDATA) {
        // The length is a separate argument after the pointer. NaN fails both comparisons and is
        // refused, and the upper bound is the most a WireReader takes. The bytes are viewed, not
        // copied, so the script must keep the memory alive for the call.
        const lua_Number length = luaL_checknumber(L, arg + 1);
        luaL_argcheck(L, length >= 0 && length <= INT_MAX, arg + 1, "invalid length");
        return {static_cast<const char*>(lua_touserdata(L, arg)), static_cast<size_t>(length)};
    }
    size_t length = 0;
    const char* data = luaL_checklstring(L, arg, &length);
    // For a string the view is valid while the value stays on the Lua stack, so callers must not
    // pop or replace that argument before they are done with the bytes.
    luaL_argcheck(L, length <= static_cast<size_t>(INT_MAX), arg, "data too large");
    return {data, length};
}

std::string_view NameOf(const ProtoType& type) {
    // Skips one character without testing it, so a stored name must not be empty. A type stored as
    // ".game.Item" is given to scripts as "game.Item".
    return std::string_view(type.name).substr(1);  // names here have no leading dot
}

void PushName(lua_State* L, const ProtoType& type) {
    const std::string_view name = NameOf(type);
    lua_pushlstring(L, name.data(), name.size());
}

// The type codes scripts switch on.
int CodeOf(FieldType kind) {
    // These numbers are part of the interface with scripts: EnvType returns them, LetterOf uses
    // them as an index and SpecOf switches on them, so the three must change together. Code 0
    // means that the field has no usable type.
    switch (kind) {
        case FieldType::Int32:
        case FieldType::SInt32:
            return 1;
        case FieldType::Double:
        case FieldType::Float:
            return 2;
        case FieldType::Bool:
            return 3;
        case FieldType::Enum:
            return 4;
        case FieldType::String:
            return 5;
        case FieldType::Message:
            return 6;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
            return 7;
        case FieldType::Fixed32:
        case FieldType::SFixed32:
            return 8;
        case FieldType::Bytes:
            return 9;
        case FieldType::Int64:
        case FieldType::SInt64:
            return 10;
        case FieldType::UInt32:
        case FieldType::UInt64:
            return 11;
        default:
            return 0;
    }
}

// Finds the field named by a string argument or raises. It is called before any object with a
// destructor is built in its callers, since the error does not return.
const ProtoField& CheckField(lua_State* L, const ProtoType& type, int arg) {
    size_t length = 0;
    const char* name = luaL_checklstring(L, arg, &length);
    const ProtoField* field = type.FieldByName(std::string_view(name, length));
    if (field == nullptr) luaL_error(L, "%s", name);  // the key's name, as scripts expect
    return *field;
}

void PushFixed64(lua_State* L, uint64_t bits) {
    char bytes[8];
    // Byte i takes bits 8i to 8i+7, whatever the byte order of the machine. The value 0x0102 gives
    // the bytes 02 01 and six zeros. WMessageInt64 reads the same layout back.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(bits >> (8 * i));
    lua_pushlstring(L, bytes, 8);
}

void PushFixed32(lua_State* L, uint64_t bits) {
    // Narrowing to 32 bits first drops the sign extension, so an sfixed32 of -1 becomes the
    // pointer value 0xFFFFFFFF on a 64-bit machine too.
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(bits))));
}

// A decoded value the way scripts get it: enums by name, integers as numbers, fixed32 as a light
// userdata and fixed64 as eight little-endian bytes.
void PushValue(lua_State* L, FieldType kind, const ProtoType* named, const Scalar& value) {
    // Reals, booleans, bytes and enums are finished here. The switch below sees the integers, for
    // which PushSharedForm pushes nothing.
    if (PushSharedForm(L, kind, named, value, true)) return;
    switch (kind) {
        case FieldType::Fixed32:
        case FieldType::SFixed32:
            PushFixed32(L, value.bits);
            break;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
            PushFixed64(L, value.bits);
            break;
        default:
            // The signed cast decides what the same 64 bits mean: all ones is -1 for int64 but
            // about 1.8e19 for uint64. Numbers beyond 2^53 may be rounded, because they pass
            // through a double.
            if (IsSignedInteger(kind))
                lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(value.bits)));
            else
                lua_pushnumber(L, static_cast<double>(value.bits));
            break;
    }
}

// The value an absent field reads as: its declared default, else zero, "" or the enum's first value.
Scalar DefaultOf(const ProtoField& field, FieldType kind, const ProtoType* named, std::string* storage) {
    Scalar value;
    if (DeclaredDefault(field, kind, named, &value, storage)) return value;
    // Starts again from zero, so that nothing written by a failed parse of the declared default
    // can remain in the result.
    value = Scalar();
    // Widens through int64 to keep the sign: a first value of -1 becomes 64 one bits, the
    // sign-extended form a Scalar uses for negative numbers.
    if (kind == FieldType::Enum && named != nullptr && !named->values.empty())
        value.bits = static_cast<uint64_t>(static_cast<int64_t>(named->values.front().number));
    return value;
}

// Collects the values of a message by field number.
struct Indexer {
    WireReader& in;
    std::string& error;
    std::unordered_map<int32_t, std::vector<Scalar>>& values;

    // Appends without looking at `repeated`, so a singular field that occurs twice keeps both
    // values and the reader picks one later. Elements of a packed field arrive here one at a time.
    bool OnValue(const ProtoField& field, FieldType, const ProtoType*, const Scalar& value) {
        values[field.number].push_back(value);
        return true;
    }
    // Takes the length-delimited bytes without decoding them. Errors inside a sub-message
    // therefore show up when that sub-message is opened, not when its parent is indexed.
    bool OnMessage(const ProtoField& field, const ProtoType&) {
        Scalar value;
        if (!in.ReadBytes(&value.bytes, &error)) return false;
        values[field.number].push_back(value);
        return true;
    }
};

// Views in `values` point into `bytes`, which must outlive them: NewRMessage passes its own copy,
// and PatternUnpack finishes with them during the call. The reader's error text is dropped, as
// callers report a fixed one.
bool Index(const ProtoSchema& schema, const ProtoType& type, std::string_view bytes,
           std::unordered_map<int32_t, std::vector<Scalar>>* values) {
    std::string error;
    WireReader in(bytes.data(), bytes.size());
    Indexer indexer{in, error, *values};
    return DecodeFields(in, schema, type, Dialect::ProtobufC, indexer, error);
}

// --- environments

const google::protobuf::FileDescriptorProto& DescriptorFile() {
    // Copies the descriptor of descriptor.proto itself, found as the file that defines
    // FileDescriptorSet. A local static, so the copy is made on first use and shared by later
    // environments.
    static const google::protobuf::FileDescriptorProto file = [] {
        google::protobuf::FileDescriptorProto proto;
        google::protobuf::FileDescriptorSet::descriptor()->file()->CopyTo(&proto);
        return proto;
    }();
    return file;
}

int EnvNew(lua_State* L) {
    Registry& registry = GetRegistry(L);
    Env* env = nullptr;
    // Every environment knows the descriptor types, so that descriptor sets can be decoded.
    if (!Run(L, [&](std::string&) {
            env = registry.Add<Env>(nullptr);
            env->schema.Merge(DescriptorFile(), Dialect::ProtobufC);
            return true;
        }))
        return lua_error(L);
    lua_pushlightuserdata(L, env);
    return 1;
}

int EnvRegister(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    const std::string_view bytes = DataArg(L, 2);
    // Refused before the schema is touched, because a running _decode further up the stack still
    // uses type and field pointers from it.
    if (env.decoding > 0) return luaL_error(L, "register fail (called from a decode callback)");
    bool loaded = false;
    if (!Run(L, [&](std::string&) {
            // The load result is kept apart from the result of Run: a descriptor set that does not
            // load gives the fixed text both as the error and in lastError, while an exception
            // raises its own text.
            loaded = env.schema.Load(bytes, Dialect::ProtobufC);
            if (!loaded) env.lastError = "register fail";
            return true;
        }))
        return lua_error(L);
    if (!loaded) return luaL_error(L, "register fail");
    return 0;
}

int EnvType(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 2, &length);
    const ProtoType* type = env.schema.Find(std::string_view(name, length));
    // Without a field name the question is whether the type exists, and the answer is a boolean.
    // With one, the answer is a type code, and an unknown type or field gives 0 rather than an
    // error.
    if (lua_isnoneornil(L, 3)) {
        lua_pushboolean(L, type != nullptr);
        return 1;
    }
    size_t fieldLength = 0;
    const char* fieldName = luaL_checklstring(L, 3, &fieldLength);
    const ProtoField* field =
        type != nullptr ? type->FieldByName(std::string_view(fieldName, fieldLength)) : nullptr;
    const ProtoType* named = nullptr;
    const int code = field != nullptr ? CodeOf(env.schema.KindOf(*field, &named)) : 0;
    if (code == 0) {
        lua_pushinteger(L, 0);
        return 1;
    }
    // Adding 128 marks a repeated field: a repeated int32 gives 1 + 128 = 129 and a repeated
    // string 133. A field with a message or enum type returns that type's name as a second result.
    lua_pushinteger(L, field->repeated ? code + 128 : code);
    if (named == nullptr) return 1;
    PushName(L, *named);
    return 2;
}

int EnvEnumId(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 2, &length);
    size_t valueLength = 0;
    const char* valueName = luaL_checklstring(L, 3, &valueLength);
    const ProtoType* type = env.schema.Find(std::string_view(name, length));
    // The kind is tested first because a name may belong to a message. An unknown enum or value
    // name returns no results instead of raising.
    const ProtoEnumValue* value = type != nullptr && type->kind == TypeKind::Enum
                                      ? type->ValueByName(std::string_view(valueName, valueLength))
                                      : nullptr;
    if (value == nullptr) return 0;
    lua_pushinteger(L, value->number);
    return 1;
}

int AnchorGc(lua_State* L) {
    auto* anchor = static_cast<Anchor*>(luaL_checkudata(L, 1, kAnchorMeta));
    // Queues the environment and frees nothing itself. The box may already be empty when the Lua
    // state is closing, and then there is nothing left to free.
    if (anchor->box->registry != nullptr) anchor->box->registry->Doom(anchor->env);
    return 0;
}

int Gc(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    // Both fields are set before the metatable is attached, so the finaliser can never see an
    // anchor with unset pointers.
    auto* anchor = static_cast<Anchor*>(lua_newuserdata(L, sizeof(Anchor)));
    anchor->box = static_cast<RegistryBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    anchor->env = &env;
    luaL_getmetatable(L, kAnchorMeta);
    lua_setmetatable(L, -2);
    // The anchor keeps the registry alive for its own finaliser.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_rawseti(L, -2, 1);
    // A userdata's environment table is a reference the collector follows. Holding the box in it
    // keeps the box alive for as long as the anchor, whose own pointer to the box is invisible to
    // the collector.
    lua_setfenv(L, -2);
    return 1;
}

int AddRMessage(lua_State* L) {
    luaL_checkudata(L, 1, kAnchorMeta);
    Check<RMessage>(L, 2, Kind::RMessage);
    return 0;  // the environment owns it already and frees it with itself
}

int AddPattern(lua_State* L) {
    luaL_checkudata(L, 1, kAnchorMeta);
    Check<Pattern>(L, 2, Kind::Pattern);
    return 0;
}

int LastError(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    lua_pushlstring(L, env.lastError.data(), env.lastError.size());
    return 1;
}

void SetError(Env& env, const char* text) {
    // Storing the text may need memory. If that fails the old text stays, and the function still
    // returns its normal failure result to the script.
    Try([&] { env.lastError = text; });
}

// --- _decode: fills a table with the fields on the wire; sub-messages go through the callback.

struct Filler {
    // Visitor for DecodeFields that writes straight into the script's table. `table`, `callback`
    // and `errorSlot` are absolute stack positions, so they stay correct while values are pushed
    // on top.
    lua_State* L;
    WireReader& in;
    std::string& error;
    int table;
    int callback;
    int errorSlot;
    bool callbackFailed = false;

    bool OnValue(const ProtoField& field, FieldType kind, const ProtoType* named, const Scalar& value) {
        PushValue(L, kind, named, value);
        Store(field);
        return true;
    }

    bool OnMessage(const ProtoField& field, const ProtoType& named) {
        std::string_view bytes;
        if (!in.ReadBytes(&bytes, &error)) return false;
        // Makes room for the call on the Lua stack. If there is none, decoding stops without
        // callbackFailed being set, and Decode reports it as a decode error.
        if (!lua_checkstack(L, 8)) return false;
        lua_pushvalue(L, callback);
        PushName(L, named);
        lua_pushlstring(L, bytes.data(), bytes.size());
        // The protected call keeps a callback error from jumping over the C++ objects of the
        // decoder. The error value is parked in errorSlot, so Decode can raise that same value
        // later, whether it is a string or a table.
        if (lua_pcall(L, 2, 1, 0) != 0) {
            lua_replace(L, errorSlot);
            callbackFailed = true;
            return false;
        }
        // What the callback returned becomes the field's value, or the next array element for a
        // repeated field.
        Store(field);
        return true;
    }

    // Expects the value on top of the stack and pops it. For a singular field the assignment
    // replaces an earlier one, so the last occurrence on the wire wins. Raw access keeps
    // metamethods of the script's table from running.
    void Store(const ProtoField& field) {
        lua_pushlstring(L, field.name.data(), field.name.size());
        if (!field.repeated) {
            lua_insert(L, -2);
            lua_rawset(L, table);
            return;
        }
        lua_pushvalue(L, -1);
        lua_rawget(L, table);
        // The array is created when the first element arrives, so a repeated field absent from the
        // wire gets no table here. The two copies leave name and array in place for the steps
        // below after the raw set has consumed its pair.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_rawset(L, table);
        }
        // value, name, array
        lua_insert(L, -3);
        // The stack goes from value, name, array to array, value, name, and the name is then
        // popped. The value goes in after the current length: with 2 elements present it lands at
        // index 3.
        lua_pop(L, 1);
        lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
        lua_pop(L, 1);
    }
};

int Decode(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    luaL_checktype(L, 3, LUA_TTABLE);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 4, &length);
    const std::string_view bytes = DataArg(L, 5);
    const ProtoType* type = env.schema.FindMessage(std::string_view(name, length));
    if (type == nullptr) {
        SetError(env, "Proto not found");
        lua_pushboolean(L, 0);
        return 1;
    }
    // Fixes the layout: 1 to 4 are the checked arguments, 5 and 6 the data with its optional
    // length. The nil pushed next makes slot 7 the place for a callback error. The data stays at
    // 5, which keeps the view of a string valid.
    lua_settop(L, 6);
    lua_pushnil(L);
    const int errorSlot = lua_gettop(L);
    bool decoded = false;
    bool callbackFailed = false;
    // Raises the count for the length of the scope. It is a counter and not a flag because a
    // callback usually decodes a sub-message by calling _decode again, and the inner call must not
    // clear the mark of the outer one.
    struct Decoding {
        explicit Decoding(Env& e) : env(e) { ++env.decoding; }
        ~Decoding() { --env.decoding; }
        Env& env;
    };
    if (!Run(L, [&](std::string& error) {
            const Decoding decoding(env);
            WireReader in(bytes.data(), bytes.size());
            // Table and callback are arguments 3 and 2, in the order Filler declares its fields.
            Filler filler{L, in, error, 3, 2, errorSlot};
            decoded = DecodeFields(in, env.schema, *type, Dialect::ProtobufC, filler, error);
            callbackFailed = filler.callbackFailed;
            return true;
        }))
        return lua_error(L);
    if (callbackFailed) {
        // Raised after Run has returned, when the reader and the filler are gone. This comes
        // before the check of `decoded`, which is also false in this case and would hide the
        // script's own error.
        lua_pushvalue(L, errorSlot);
        return lua_error(L);
    }
    // Fields stored before the bad bytes remain in the table, so a script must look at the boolean
    // before it uses them.
    if (!decoded) SetError(env, "decode context error");
    lua_pushboolean(L, decoded);
    return 1;
}

// --- read messages

RMessage* NewRMessage(Registry& registry, Env& env, Handle* parent, const ProtoType& type,
                      std::string_view bytes) {
    RMessage* message = registry.Add<RMessage>(parent, &env, parent, &type);
    // The copy has to come before Index, because the stored values view `bytes`. It must not be
    // assigned again afterwards. Having its own copy also frees a sub-message from depending on
    // its parent's buffer.
    message->bytes.assign(bytes.data(), bytes.size());
    if (!Index(env.schema, type, message->bytes, &message->values)) {
        // A message that fails to index is taken out of the registry and its parent's list at
        // once, so null is the sole trace of the failure.
        registry.Release(message);
        return nullptr;
    }
    return message;
}

int RMessageNew(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 2, &length);
    const std::string_view bytes = DataArg(L, 3);
    const ProtoType* type = env.schema.FindMessage(std::string_view(name, length));
    if (type == nullptr) {
        SetError(env, "Proto not found");
        return 0;
    }
    Registry& registry = GetRegistry(L);
    RMessage* message = nullptr;
    if (!Run(L, [&](std::string&) {
            message = NewRMessage(registry, env, &env, *type, bytes);
            if (message == nullptr) env.lastError = "decode context error";
            return true;
        }))
        return lua_error(L);
    if (message == nullptr) return 0;
    lua_pushlightuserdata(L, message);
    return 1;
}

// The field named by argument 2 and its value number `i` (argument 3, from 0). Locate checks
// the arguments (and may raise); Fill then reads the value, or the field's default.
struct Read {
    const ProtoField* field;
    FieldType kind;
    const ProtoType* named;
    size_t index;
    Scalar value;
    bool present;
};

Read Locate(lua_State* L, RMessage& message) {
    const ProtoField& field = CheckField(L, *message.type, 2);
    // Bounded makes the cast to size_t well defined: -3 and NaN become 0, and a huge number
    // becomes 1e15, an index that finds no value. A missing argument also means 0.
    Read read{&field,   FieldType::None,
              nullptr,  static_cast<size_t>(Bounded(luaL_optnumber(L, 3, 0), 0, 1e15)),
              Scalar(), false};
    read.kind = message.env->schema.KindOf(field, &read.named);
    return read;
}

void Fill(const RMessage& message, Read& read, std::string* storage) {
    auto it = message.values.find(read.field->number);
    if (it != message.values.end() && !it->second.empty()) {
        const auto& values = it->second;
        // A singular field ignores the index. For a repeated one an index past the end counts as
        // absent: with 3 values, index 3 leaves `present` false and the default is read.
        if (!read.field->repeated) {
            read.value = values.back();  // the last one on the wire wins
            read.present = true;
        } else if (read.index < values.size()) {
            read.value = values[read.index];
            read.present = true;
        }
    }
    // The default's bytes may view `storage`, so the caller has to keep that string alive until
    // the value has been pushed.
    if (!read.present) read.value = DefaultOf(*read.field, read.kind, read.named, storage);
}

double AsNumber(const Read& read, bool isSigned) {
    // Reals ignore the signedness asked for. For the rest the same bits give -1 when read as
    // signed and about 1.8e19 when read as unsigned, if all 64 are set.
    if (read.kind == FieldType::Double || read.kind == FieldType::Float) return read.value.real;
    return isSigned ? static_cast<double>(static_cast<int64_t>(read.value.bits))
                    : static_cast<double>(read.value.bits);
}

// The form the script asked for, which can differ from the field's type. The small functions below
// pick one and leave the work to ReadField.
enum class ReadAs { Integer, Signed, Unsigned, Fixed32, Fixed64, String };

int ReadField(lua_State* L, ReadAs as) {
    RMessage& message = Check<RMessage>(L, 1, Kind::RMessage);
    // The steps that may raise for a bad argument run before `storage` exists, and Fill, which
    // needs it, comes after them.
    Read read = Locate(L, message);
    std::string storage;
    Fill(message, read, &storage);
    switch (as) {
        case ReadAs::Integer:
            lua_pushnumber(L, AsNumber(read, IsSignedInteger(read.kind)));
            break;
        case ReadAs::Signed:
            lua_pushnumber(L, AsNumber(read, true));
            break;
        case ReadAs::Unsigned:
            lua_pushnumber(L, AsNumber(read, false));
            break;
        case ReadAs::Fixed32:
            PushFixed32(L, read.value.bits);
            break;
        case ReadAs::Fixed64:
            PushFixed64(L, read.value.bits);
            break;
        case ReadAs::String:
            // An enum is given by name, or by number when the schema has no name for it. The other
            // kinds return the value's bytes, which for a message are its encoded form.
            if (read.kind == FieldType::Enum)
                PushValue(L, FieldType::Enum, read.named, read.value);
            else
                lua_pushlstring(L, read.value.bytes.data(), read.value.bytes.size());
            break;
    }
    return 1;
}

int RMessageInteger(lua_State* L) {
    return ReadField(L, ReadAs::Integer);
}
int RMessageInt32(lua_State* L) {
    return ReadField(L, ReadAs::Fixed32);
}
int RMessageInt64(lua_State* L) {
    return ReadField(L, ReadAs::Fixed64);
}
int RMessageInt52(lua_State* L) {
    return ReadField(L, ReadAs::Signed);
}
int RMessageUInt52(lua_State* L) {
    return ReadField(L, ReadAs::Unsigned);
}
int RMessageReal(lua_State* L) {
    // Integer mode serves here because AsNumber returns the real value of double and float fields
    // before it looks at signs.
    return ReadField(L, ReadAs::Integer);
}
int RMessageString(lua_State* L) {
    return ReadField(L, ReadAs::String);
}

int RMessageMessage(lua_State* L) {
    RMessage& message = Check<RMessage>(L, 1, Kind::RMessage);
    Read read = Locate(L, message);
    if (read.kind != FieldType::Message)
        return luaL_error(L, "field '%s' is not a message", read.field->name.c_str());
    Registry& registry = GetRegistry(L);
    Env& env = *message.env;
    Handle* child = nullptr;
    const size_t index = read.index;
    if (!Run(L, [&](std::string&) {
            std::string storage;
            Fill(message, read, &storage);
            // A missing sub-message still yields a handle, so scripts can read defaults through
            // it. Because the message is shared, two absent fields of one type give the same
            // handle, and it belongs to the environment rather than to this message.
            if (!read.present) {
                // Absent: the environment's shared empty message of that type.
                Handle*& shared = env.emptyMessages[read.named];
                // `shared` is a reference into the map, so the assignment below fills the cache as
                // well.
                if (shared == nullptr)
                    shared = NewRMessage(registry, env, &env, *read.named, std::string_view());
                child = shared;
                return true;
            }
            // Index 0 for a singular field makes all calls share one handle, whatever index the
            // script passed.
            const auto key = std::make_pair(read.field->number, read.field->repeated ? index : 0);
            auto it = message.children.find(key);
            if (it != message.children.end()) {
                child = it->second;
                return true;
            }
            child = NewRMessage(registry, env, &message, *read.named, read.value.bytes);
            // Caching makes repeated reads return the same handle until it is deleted. A malformed
            // sub-message is not cached: the call returns no result, and a later one tries the
            // bytes again.
            if (child != nullptr) message.children.emplace(key, child);
            return true;
        }))
        return lua_error(L);
    if (child == nullptr) return 0;
    lua_pushlightuserdata(L, child);
    return 1;
}

int RMessageSize(lua_State* L) {
    RMessage& message = Check<RMessage>(L, 1, Kind::RMessage);
    const ProtoField& field = CheckField(L, *message.type, 2);
    auto it = message.values.find(field.number);
    // Counts what was on the wire, with 0 for an absent field. A packed field with three elements
    // gives 3, and a singular field sent twice gives 2.
    lua_pushinteger(L, it == message.values.end() ? 0 : static_cast<lua_Integer>(it->second.size()));
    return 1;
}

int RMessageDelete(lua_State* L) {
    RMessage& message = Check<RMessage>(L, 1, Kind::RMessage);
    GetRegistry(L).Release(&message);
    return 0;
}

// --- write messages

// Whether a value written to an optional field equals its default, so that it is left out.
bool IsDefault(const ProtoField& field, FieldType kind, const ProtoType* named, const WMessage::Item& item) {
    // Repeated elements must keep their count and positions, and a required field has to appear on
    // the wire, so neither is ever left out.
    if (field.repeated || field.required) return false;
    std::string storage;
    // `fallback.bytes` may view `storage`, which therefore lives until the comparison is done.
    const Scalar fallback = DefaultOf(field, kind, named, &storage);
    switch (kind) {
        case FieldType::Double:
        case FieldType::Float:
            return item.real == fallback.real;
        case FieldType::String:
        case FieldType::Bytes:
            return item.text == fallback.bytes;
        case FieldType::Message:
            return false;
        case FieldType::Bool:
            return (item.bits != 0) == (fallback.bits != 0);
        default:
            return item.bits == fallback.bits;
    }
}

// Adds the item (replacing an earlier one of a singular field), or leaves out a default.
void Put(WMessage& message, const ProtoField& field, FieldType kind, const ProtoType* named,
         WMessage::Item item) {
    item.number = field.number;
    item.kind = kind;
    if (!field.repeated) {
        auto& items = message.items;
        // Items with a child are kept: they come from WMessageMessage, and their messages are
        // still registered handles. For other values the newest write replaces the older one.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const WMessage::Item& old) {
                                       return old.number == field.number && old.child == nullptr;
                                   }),
                    items.end());
        // Comes after the removal on purpose. Writing 5 and then 0 to an int32 field without a
        // declared default first removes the 5 and then stores nothing, so the field reads as 0
        // again. Testing earlier would leave the 5 in place.
        if (IsDefault(field, kind, named, item)) return;
    }
    message.items.push_back(std::move(item));
}

// Where a write goes. It holds plain pointers and no owning members, so raising a Lua error while
// one is alive skips no destructor.
struct Target {
    WMessage* message;
    const ProtoField* field;
    FieldType kind;
    const ProtoType* named;
};

Target CheckTarget(lua_State* L) {
    WMessage& message = Check<WMessage>(L, 1, Kind::WMessage);
    const ProtoField& field = CheckField(L, *message.type, 2);
    Target target{&message, &field, FieldType::None, nullptr};
    target.kind = message.env->schema.KindOf(field, &target.named);
    // Stops a field whose type cannot be resolved here, so the write functions can rely on a
    // usable kind.
    if (target.kind == FieldType::None) luaL_error(L, "%s", field.name.c_str());
    return target;
}

int PutItem(lua_State* L, const Target& target, WMessage::Item item) {
    if (!Run(L, [&](std::string&) {
            Put(*target.message, *target.field, target.kind, target.named, std::move(item));
            return true;
        }))
        return lua_error(L);
    return 0;
}

bool IsNumeric(FieldType kind) {
    return kind != FieldType::String && kind != FieldType::Bytes && kind != FieldType::Message;
}

// A number argument as the field's value: reals for real fields, 64 bits for the others.
WMessage::Item NumberItem(lua_State* L, const Target& target, int arg, bool isUnsigned) {
    // A boolean counts as 1 or 0; anything else must be a number or convert to one.
    const double number =
        lua_type(L, arg) == LUA_TBOOLEAN ? (lua_toboolean(L, arg) ? 1 : 0) : luaL_checknumber(L, arg);
    if (!IsNumeric(target.kind)) luaL_error(L, "field '%s' is not a number", target.field->name.c_str());
    uint64_t bits = 0;
    if (target.kind != FieldType::Double && target.kind != FieldType::Float) {
        int64_t value = 0;
        if (isUnsigned && number < 0)
            luaL_error(L, "negative number %f for unsigned field '%s'", number, target.field->name.c_str());
        // The range from 2^63 up to but not including 2^64 fits uint64 but not int64, so it is
        // cast directly. Other numbers are truncated toward zero: 3.9 becomes 3. The sign test
        // above looks at the untruncated number, so -0.5 raises for an unsigned write.
        if (isUnsigned && number >= 9223372036854775808.0 && number < 18446744073709551616.0)
            bits = static_cast<uint64_t>(number);
        else if (NumberToInt64(number, &value))
            bits = static_cast<uint64_t>(value);
        else
            luaL_error(L, "number has no integer representation");
    }
    // Built after the last check that can raise, because the item holds a string whose destructor
    // must run.
    WMessage::Item item;
    item.bits = bits;
    item.real = number;
    return item;
}

int WMessageNew(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 2, &length);
    const ProtoType* type = env.schema.FindMessage(std::string_view(name, length));
    if (type == nullptr) {
        SetError(env, "Proto not found");
        return 0;
    }
    Registry& registry = GetRegistry(L);
    WMessage* message = nullptr;
    if (!Run(L, [&](std::string&) {
            message = registry.Add<WMessage>(&env, &env, &env, type);
            return true;
        }))
        return lua_error(L);
    lua_pushlightuserdata(L, message);
    return 1;
}

int WMessageMessage(lua_State* L) {
    const Target target = CheckTarget(L);
    if (target.kind != FieldType::Message)
        return luaL_error(L, "field '%s' is not a message", target.field->name.c_str());
    Registry& registry = GetRegistry(L);
    Handle* child = nullptr;
    if (!Run(L, [&](std::string&) {
            WMessage& message = *target.message;
            // A singular field keeps one sub-message: asking again returns the existing child so
            // that more fields can be added to it. For a repeated field each call appends a new
            // element.
            if (!target.field->repeated)
                for (const WMessage::Item& item : message.items)
                    if (item.number == target.field->number && item.child != nullptr) child = item.child;
            if (child != nullptr) return true;
            // Registering the child makes it owned through this message's list of children. The
            // item added below records its place in the output and does not own it.
            child = registry.Add<WMessage>(&message, message.env, &message, target.named);
            WMessage::Item item;
            item.number = target.field->number;
            item.kind = FieldType::Message;
            item.child = child;
            message.items.push_back(std::move(item));
            return true;
        }))
        return lua_error(L);
    lua_pushlightuserdata(L, child);
    return 1;
}

int WMessageInteger(lua_State* L) {
    const Target target = CheckTarget(L);
    return PutItem(L, target, NumberItem(L, target, 3, false));
}

int WMessageReal(lua_State* L) {
    const Target target = CheckTarget(L);
    return PutItem(L, target, NumberItem(L, target, 3, false));
}

int WMessageInt52(lua_State* L) {
    const Target target = CheckTarget(L);
    return PutItem(L, target, NumberItem(L, target, 3, false));
}

int WMessageUInt52(lua_State* L) {
    const Target target = CheckTarget(L);
    return PutItem(L, target, NumberItem(L, target, 3, true));
}

int WMessageString(lua_State* L) {
    const Target target = CheckTarget(L);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 3, &length);
    const ProtoEnumValue* value =
        target.kind == FieldType::Enum ? target.named->ValueByName(std::string_view(text, length)) : nullptr;
    const bool isText = target.kind == FieldType::String || target.kind == FieldType::Bytes;
    // Allows text for string and bytes fields, and for enum fields a name the enum knows. An
    // unknown enum name raises with that text.
    if (value == nullptr && !isText) return luaL_error(L, "Write string error : %s", text);
    // The item is created inside Run because its string may need memory, and it is gone before any
    // error is raised.
    if (!Run(L, [&](std::string&) {
            WMessage::Item item;
            if (value != nullptr)
                item.bits = static_cast<uint64_t>(static_cast<int64_t>(value->number));
            else
                item.text.assign(text, length);
            Put(*target.message, *target.field, target.kind, target.named, std::move(item));
            return true;
        }))
        return lua_error(L);
    return 0;
}

int WMessageInt32(lua_State* L) {
    const Target target = CheckTarget(L);
    luaL_checktype(L, 3, LUA_TLIGHTUSERDATA);
    WMessage::Item item;
    // The counterpart of PushFixed32: the pointer value itself is the number, and its low 32 bits
    // are kept.
    item.bits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lua_touserdata(L, 3)));
    return PutItem(L, target, std::move(item));
}

int WMessageInt64(lua_State* L) {
    const Target target = CheckTarget(L);
    WMessage::Item item;
    if (lua_type(L, 3) == LUA_TLIGHTUSERDATA) {
        item.bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(lua_touserdata(L, 3)));
    } else {
        size_t length = 0;
        const char* bytes = luaL_checklstring(L, 3, &length);
        luaL_argcheck(L, length == 8, 3, "8 bytes expected");
        // Little-endian, as PushFixed64 writes it. The cast to unsigned char keeps a byte such as
        // 0xFF from being sign-extended and filling the higher bits.
        for (int i = 0; i < 8; ++i)
            item.bits |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return PutItem(L, target, std::move(item));
}

bool Serialize(const WMessage& message, WireWriter& out, int depth, std::string& error) {
    // The outermost message has depth 0. The bound limits the recursion below, which uses one
    // stack frame for each level of nesting.
    if (depth > kMaxDepth) {
        error = "message nesting too deep (more than " + std::to_string(kMaxDepth) + " levels)";
        return false;
    }
    std::vector<const WMessage::Item*> order;
    for (const WMessage::Item& item : message.items)
        order.push_back(&item);
    // Output is ordered by field number while `message.items` keeps the script's order. The sort
    // has to be stable, as elements of a repeated field share a number and must stay in the order
    // they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->number < b->number; });
    for (size_t i = 0; i < order.size();) {
        size_t end = i;
        // Finds the run [i, end) of items with one number. A packed field needs the whole run at
        // once, because its elements share a single tag and length.
        while (end < order.size() && order[end]->number == order[i]->number)
            ++end;
        const ProtoField* field = message.type->FieldByNumber(order[i]->number);
        // Taken from the item rather than the schema, since PatternPack changes the kind of its
        // message items to Bytes.
        const FieldType kind = order[i]->kind;
        const auto scalar = [](const WMessage::Item& item) {
            Scalar value;
            value.bits = item.bits;
            value.real = item.real;
            // A view, not a copy. The items are not modified while serializing, so it stays valid
            // until the value is written.
            value.bytes = item.text;
            return value;
        };
        // Packed int32 values 1, 2 and 300 in field 4 become the tag 0x22, a length of 4 and the
        // bytes 01 02 AC 02. Otherwise each value is written with its own tag.
        if (field != nullptr && ProtoSchema::IsPacked(*field, kind)) {
            out.Tag(field->number, WireType::Bytes);
            const size_t mark = out.OpenLength();
            for (size_t k = i; k < end; ++k)
                out.Value(kind, scalar(*order[k]));
            out.CloseLength(mark);
        } else {
            for (size_t k = i; k < end; ++k) {
                const WMessage::Item& item = *order[k];
                if (item.child == nullptr) {
                    out.Field(item.number, kind, scalar(item));
                    continue;
                }
                out.Tag(item.number, WireType::Bytes);
                // The child is written straight into the same output, and its length is settled by
                // CloseLength once it is known. Open and close have to nest in step with the
                // recursion.
                const size_t mark = out.OpenLength();
                if (!Serialize(static_cast<const WMessage&>(*item.child), out, depth + 1, error))
                    return false;
                out.CloseLength(mark);
            }
        }
        i = end;
    }
    return true;
}

bool SerializeInto(WMessage& message) {
    std::string error;
    return Protect(error, [&] {
        // Clearing first makes each call produce the complete message again, including fields
        // added since the last one. It also means that pointers given out earlier must no longer
        // be used.
        message.buffer.clear();
        WireWriter out(message.buffer);
        return Serialize(message, out, 0, error);
    });
}

int WMessageBuffer(lua_State* L) {
    WMessage& message = Check<WMessage>(L, 1, Kind::WMessage);
    if (!SerializeInto(message))
        return luaL_error(L, "can not serialize the message (nested too deep, or out of memory)");
    // The pointer leads into the message's own buffer. It holds until the message is serialized
    // again or deleted, so a script has to use or copy the bytes before that.
    lua_pushlightuserdata(L, message.buffer.data());
    lua_pushnumber(L, static_cast<double>(message.buffer.size()));
    return 2;
}

int WMessageBufferString(lua_State* L) {
    WMessage& message = Check<WMessage>(L, 1, Kind::WMessage);
    if (!SerializeInto(message))
        return luaL_error(L, "can not serialize the message (nested too deep, or out of memory)");
    lua_pushlstring(L, message.buffer.data(), message.buffer.size());
    return 1;
}

int WMessageDelete(lua_State* L) {
    WMessage& message = Check<WMessage>(L, 1, Kind::WMessage);
    GetRegistry(L).Release(&message);
    return 0;
}

// --- patterns: positional access to some fields of a message

// The format letter of each type code (upper case for arrays) and the C size it stands for.
char LetterOf(int code) {
    // Indexed by CodeOf's result, with a filler at 0. Enums (4) share 'i' with int32 (1), and
    // bytes (9) share 's' with strings (5).
    static const char kLetters[] = "?irbismxpsdu";
    return code >= 1 && code <= 11 ? kLetters[code] : '?';
}

const char* SpecOf(int code) {
    // The word a pattern's format must use for a singular field of each code. PatternNew compares
    // it exactly, and repeated fields use "%a" instead.
    switch (code) {
        case 2:
            return "%F";
        case 5:
        case 6:
        case 9:
            return "%s";
        case 7:
        case 10:
        case 11:
            return "%D";
        default:
            return "%d";
    }
}

int PatternNew(lua_State* L) {
    Env& env = Check<Env>(L, 1, Kind::Env);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 2, &length);
    size_t formatLength = 0;
    const char* format = luaL_checklstring(L, 3, &formatLength);
    const ProtoType* type = env.schema.FindMessage(std::string_view(name, length));
    Registry& registry = GetRegistry(L);
    Pattern* pattern = nullptr;
    if (!Run(L, [&](std::string&) {
            if (type == nullptr) return true;
            std::vector<std::string> words;
            std::string word;
            // Runs one step past the end and treats that as a space, so the last word is stored
            // without a special case. The '@' is skipped only before the first word has begun.
            for (size_t i = 0; i <= formatLength; ++i) {
                const char c = i < formatLength ? format[i] : ' ';
                if (c == '@' && words.empty() && word.empty()) continue;
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    if (!word.empty()) words.push_back(std::move(word));
                    // A moved-from string has an unspecified value, so it is cleared before the
                    // next word is collected.
                    word.clear();
                } else {
                    word.push_back(c);
                }
            }
            // The words form pairs of field name and specifier: "@id %d tags %a" gives id with %d
            // and tags with %a. Failures leave `pattern` null and return true, so they all end in
            // the one error raised after Run, when the vectors are gone.
            if (words.size() % 2 != 0) return true;
            std::vector<Pattern::Entry> entries;
            for (size_t i = 0; i < words.size(); i += 2) {
                const ProtoField* field = type->FieldByName(words[i]);
                if (field == nullptr) return true;
                const ProtoType* named = nullptr;
                const int code = CodeOf(env.schema.KindOf(*field, &named));
                if (code == 0 || words[i + 1] != (field->repeated ? "%a" : SpecOf(code))) return true;
                entries.push_back({field->number, field->repeated});
            }
            pattern = registry.Add<Pattern>(&env, &env, type);
            pattern->entries = std::move(entries);
            return true;
        }))
        return lua_error(L);
    if (pattern == nullptr) return luaL_error(L, "create patten %s (%s) failed", name, format);
    lua_pushlightuserdata(L, pattern);
    return 1;
}

int PatternSize(lua_State* L) {
    size_t length = 0;
    const char* letters = luaL_checklstring(L, 1, &length);
    // Adds up a size per letter and needs no pattern handle. The letters "isR" give 4 + 16 + 64 =
    // 84.
    lua_Number size = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = letters[i];
        if (c >= 'A' && c <= 'Z') {
            size += 64;  // an array
        } else if (c == 'i' || c == 'b' || c == 'p') {
            size += 4;
        } else if (c == 'r' || c == 'd' || c == 'u' || c == 'x') {
            size += 8;
        } else if (c == 's' || c == 'm') {
            size += 16;
        } else {
            return luaL_argerror(L, 1, lua_pushfstring(L, "invalid pattern letter '%c'", c));
        }
    }
    lua_pushnumber(L, size);
    return 1;
}

struct PatternField {
    const ProtoField* field;
    FieldType kind;
    const ProtoType* named;
    char letter;  // lower case
};

// The fields of the pattern, checked against the letters the script passes.
std::vector<PatternField> PatternFields(lua_State* L, const Pattern& pattern, int lettersArg, bool* ok) {
    size_t length = 0;
    const char* letters = luaL_checklstring(L, lettersArg, &length);
    std::vector<PatternField> fields;
    *ok = length == pattern.entries.size();
    // Compares position by position with the pattern and stops at the first mismatch, so the
    // result is complete only when `*ok` is true. A repeated int32 must be passed as 'I', a
    // singular one as 'i'.
    for (size_t i = 0; *ok && i < length; ++i) {
        const ProtoField* field = pattern.type->FieldByNumber(pattern.entries[i].number);
        const ProtoType* named = nullptr;
        const FieldType kind =
            field != nullptr ? pattern.env->schema.KindOf(*field, &named) : FieldType::None;
        const char expected = LetterOf(CodeOf(kind));
        const char letter = letters[i];
        const bool upper = letter >= 'A' && letter <= 'Z';
        if (kind == FieldType::None || upper != field->repeated ||
            (upper ? static_cast<char>(letter - 'A' + 'a') : letter) != expected) {
            *ok = false;
            break;
        }
        fields.push_back({field, kind, named, expected});
    }
    return fields;
}

// One pattern value from the Lua value at `index`; false with an error text when it does not fit.
bool PatternItem(lua_State* L, const PatternField& pf, int index, WMessage::Item* item, std::string* error) {
    // `index` has to be an absolute position, since the 'm' case pushes values before it is
    // finished. The item must be freshly made, because the bytes of an 8-byte string are combined
    // into `bits` with OR.
    const int type = lua_type(L, index);
    const auto fail = [&](const char* expected) {
        *error = "bad value for field '" + pf.field->name + "': " + expected + " expected, got " +
                 luaL_typename(L, index);
        return false;
    };
    switch (pf.letter) {
        case 'b':
            // Accepts any value: a boolean as it is, otherwise whether it converts to a non-zero
            // number. A string that is not a number gives 0.
            item->bits =
                (type == LUA_TBOOLEAN ? lua_toboolean(L, index) : lua_tonumber(L, index) != 0) ? 1 : 0;
            return true;
        case 'r':
            if (type != LUA_TNUMBER) return fail("number");
            item->real = lua_tonumber(L, index);
            return true;
        case 's':
            if (type != LUA_TSTRING) return fail("string");
            item->text.assign(lua_tostring(L, index), lua_objlen(L, index));
            return true;
        case 'm':
            if (type == LUA_TSTRING) {
                item->text.assign(lua_tostring(L, index), lua_objlen(L, index));
                return true;
            }
            if (type == LUA_TTABLE) {  // {pointer, length}
                lua_rawgeti(L, index, 1);
                lua_rawgeti(L, index, 2);
                // After the two pushes the pointer is at -2 and the length at -1. The bytes are
                // copied into the item, so the script's memory is needed only during the call.
                const bool good = lua_type(L, -2) == LUA_TLIGHTUSERDATA && lua_type(L, -1) == LUA_TNUMBER &&
                                  lua_tonumber(L, -1) >= 0 && lua_tonumber(L, -1) <= INT_MAX;
                if (good)
                    item->text.assign(static_cast<const char*>(lua_touserdata(L, -2)),
                                      static_cast<size_t>(lua_tonumber(L, -1)));
                lua_pop(L, 2);
                if (good) return true;
            }
            return fail("string or {pointer, length}");
        case 'p':
        case 'x':
            if (type == LUA_TLIGHTUSERDATA) {
                // The pointer's value is the number. A 'p' field keeps the low 32 bits, while 'x'
                // takes the whole pointer value.
                item->bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(lua_touserdata(L, index)));
                if (pf.letter == 'p') item->bits = static_cast<uint32_t>(item->bits);
                return true;
            }
            if (pf.letter == 'x' && type == LUA_TSTRING && lua_objlen(L, index) == 8) {
                const char* bytes = lua_tostring(L, index);
                for (int i = 0; i < 8; ++i)
                    item->bits |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
                return true;
            }
            [[fallthrough]];
        default: {  // i, d, u and numbers for p and x
            if (type != LUA_TNUMBER) return fail("number");
            const double number = lua_tonumber(L, index);
            int64_t value = 0;
            // The upper half of the uint64 range does not fit int64 and is cast directly, as in
            // NumberItem.
            if (pf.letter == 'u' && number >= 9223372036854775808.0 && number < 18446744073709551616.0) {
                item->bits = static_cast<uint64_t>(number);
                return true;
            }
            // Here the sign is tested after truncation, so for 'u' the number -0.5 becomes 0 and
            // is accepted, while -1 fails.
            if (!NumberToInt64(number, &value) || (pf.letter == 'u' && value < 0))
                return fail("integer in range");
            item->bits = static_cast<uint64_t>(value);
            item->real = number;
            return true;
        }
    }
}

int PatternPack(lua_State* L) {
    Pattern& pattern = Check<Pattern>(L, 1, Kind::Pattern);
    // PatternFields reads this argument again inside Run. Checking it now means a wrong type
    // raises before any vector or string exists.
    luaL_checkstring(L, 2);
    bool matches = false;
    bool ok = false;
    {
        std::vector<PatternField> fields;
        ok = Run(L, [&](std::string& error) {
            fields = PatternFields(L, pattern, 2, &matches);
            if (!matches) {
                error = "pattern letters do not match the pattern";
                return false;
            }
            // A temporary message on the C++ stack. It is never registered, so it has no handle,
            // and it disappears with the lambda.
            WMessage message(pattern.env, nullptr, pattern.type);
            for (size_t i = 0; i < fields.size(); ++i) {
                const PatternField& pf = fields[i];
                // Values start at argument 4, in pattern order; argument 3 is not read. A nil or
                // missing value leaves its field out of the message.
                const int index = 4 + static_cast<int>(i);
                if (lua_isnoneornil(L, index)) continue;
                if (!pf.field->repeated) {
                    WMessage::Item item;
                    if (!PatternItem(L, pf, index, &item, &error)) return false;
                    Put(message, *pf.field, pf.kind, pf.named, std::move(item));
                    continue;
                }
                if (!lua_istable(L, index)) {
                    error = "bad value for field '" + pf.field->name + "': table expected";
                    return false;
                }
                // Array elements are read up to the first nil. For {1, 2, nil, 4} that means 1 and
                // 2 are packed and the 4 is not reached.
                for (int k = 1;; ++k) {
                    lua_rawgeti(L, index, k);
                    if (lua_isnil(L, -1)) break;
                    WMessage::Item item;
                    const bool good = PatternItem(L, pf, lua_gettop(L), &item, &error);
                    lua_pop(L, 1);
                    if (!good) return false;
                    Put(message, *pf.field, pf.kind, pf.named, std::move(item));
                }
                // Removes the nil that ended the loop, so the stack is level again for the next
                // field.
                lua_pop(L, 1);
            }
            // Sub-messages are bytes here: written as length-delimited values.
            for (WMessage::Item& item : message.items)
                if (item.kind == FieldType::Message) item.kind = FieldType::Bytes;
            WireWriter out(message.buffer);
            if (!Serialize(message, out, 0, error)) return false;
            lua_pushlstring(L, message.buffer.data(), message.buffer.size());
            return true;
        });
    }
    // The text was pushed by Run. The inner block has already destroyed the field vector, so
    // raising here skips no destructor.
    if (!ok) return lua_error(L);
    return 1;
}

int PatternUnpack(lua_State* L) {
    Pattern& pattern = Check<Pattern>(L, 1, Kind::Pattern);
    luaL_checkstring(L, 2);
    const std::string_view bytes = DataArg(L, 4);
    // Remembers the stack height so that the failure path can return to it.
    const int top = lua_gettop(L);
    bool decoded = false;
    int results = 0;
    bool ok = false;
    {
        ok = Run(L, [&](std::string& error) {
            bool matches = false;
            const std::vector<PatternField> fields = PatternFields(L, pattern, 2, &matches);
            if (!matches) {
                error = "pattern letters do not match the pattern";
                return false;
            }
            std::unordered_map<int32_t, std::vector<Scalar>> values;
            decoded = Index(pattern.env->schema, *pattern.type, bytes, &values);
            // Returns true although decoding failed: malformed bytes are reported through
            // _last_error and an empty result, not raised like a letter mismatch.
            if (!decoded) return true;
            // Each field leaves one result on the stack. The extra 8 slots cover the tables and
            // values pushed while a field is being built.
            if (!lua_checkstack(L, static_cast<int>(fields.size()) + 8)) {
                error = "too many pattern fields";
                return false;
            }
            const auto push = [&](const PatternField& pf, const Scalar& value) {
                switch (pf.letter) {
                    case 'b':
                        lua_pushboolean(L, value.bits != 0);
                        break;
                    case 'm':  // {pointer, length} into the data
                        lua_createtable(L, 2, 0);
                        // Points into the encoded input and copies nothing. The script has to keep
                        // that data alive for as long as it uses the pair.
                        lua_pushlightuserdata(L, const_cast<char*>(value.bytes.data()));
                        lua_rawseti(L, -2, 1);
                        lua_pushnumber(L, static_cast<double>(value.bytes.size()));
                        lua_rawseti(L, -2, 2);
                        break;
                    case 'i':
                    case 'd':
                    case 'u':
                        // An enum is given as its number here, unlike in the read functions,
                        // because PushValue would turn it into a name.
                        if (pf.kind == FieldType::Enum)
                            lua_pushnumber(L, static_cast<int32_t>(value.bits));
                        else
                            PushValue(L, pf.kind, pf.named, value);
                        break;
                    default:
                        PushValue(L, pf.kind, pf.named, value);
                        break;
                }
            };
            for (const PatternField& pf : fields) {
                auto it = values.find(pf.field->number);
                const bool present = it != values.end() && !it->second.empty();
                if (pf.field->repeated) {
                    // An absent repeated field still gives an empty table, so the number and
                    // position of the results do not depend on the data.
                    lua_createtable(L, present ? static_cast<int>(it->second.size()) : 0, 0);
                    if (present)
                        for (size_t k = 0; k < it->second.size(); ++k) {
                            push(pf, it->second[k]);
                            lua_rawseti(L, -2, static_cast<int>(k + 1));
                        }
                } else if (present) {
                    // The last occurrence wins for a singular field, as in Fill.
                    push(pf, it->second.back());
                } else {
                    // Declared next to the push because the default's bytes may view it.
                    std::string storage;
                    push(pf, DefaultOf(*pf.field, pf.kind, pf.named, &storage));
                }
                ++results;
            }
            return true;
        });
    }
    if (!ok) return lua_error(L);
    if (!decoded) {
        lua_settop(L, top);
        SetError(*pattern.env, "decode context error");
        return 0;
    }
    return results;
}

int PatternDelete(lua_State* L) {
    Pattern& pattern = Check<Pattern>(L, 1, Kind::Pattern);
    GetRegistry(L).Release(&pattern);
    return 0;
}

int RegistryGc(lua_State* L) {
    auto* box = static_cast<RegistryBox*>(lua_touserdata(L, 1));
    delete box->registry;
    // Set to null because anchors may still be finalised afterwards, and AnchorGc tests this field
    // before it uses the registry.
    box->registry = nullptr;
    return 0;
}

// Frees the environments doomed since the last call, then runs the function.
int Entry(lua_State* L) {
    // Flushing happens before the function looks up any handle, so a handle of an environment
    // freed here is already unknown to Check.
    auto* box = static_cast<RegistryBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (box->registry != nullptr) box->registry->Flush();
    // A direct C call instead of a Lua call: the function sees the script's arguments and Entry's
    // upvalues unchanged, which GetRegistry and Gc depend on.
    return reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(2)))(L);
}

const luaL_Reg kFunctions[] = {
    {"_env_new", EnvNew},
    {"_env_register", EnvRegister},
    {"_env_type", EnvType},
    {"_env_enum_id", EnvEnumId},
    {"_gc", Gc},
    {"_add_rmessage", AddRMessage},
    {"_add_pattern", AddPattern},
    {"_last_error", LastError},
    {"_decode", Decode},
    {"_rmessage_new", RMessageNew},
    {"_rmessage_integer", RMessageInteger},
    {"_rmessage_int32", RMessageInt32},
    {"_rmessage_int64", RMessageInt64},
    {"_rmessage_int52", RMessageInt52},
    {"_rmessage_uint52", RMessageUInt52},
    {"_rmessage_real", RMessageReal},
    {"_rmessage_string", RMessageString},
    {"_rmessage_message", RMessageMessage},
    {"_rmessage_size", RMessageSize},
    {"_rmessage_delete", RMessageDelete},
    {"_wmessage_new", WMessageNew},
    {"_wmessage_message", WMessageMessage},
    {"_wmessage_integer", WMessageInteger},
    {"_wmessage_real", WMessageReal},
    {"_wmessage_string", WMessageString},
    {"_wmessage_int32", WMessageInt32},
    {"_wmessage_int64", WMessageInt64},
    {"_wmessage_int52", WMessageInt52},
    {"_wmessage_uint52", WMessageUInt52},
    {"_wmessage_buffer", WMessageBuffer},
    {"_wmessage_buffer_string", WMessageBufferString},
    {"_wmessage_delete", WMessageDelete},
    {"_pattern_new", PatternNew},
    {"_pattern_size", PatternSize},
    {"_pattern_pack", PatternPack},
    {"_pattern_unpack", PatternUnpack},
    {"_pattern_delete", PatternDelete},
    {nullptr, nullptr},
};

}  // namespace

}  // namespace engine::proto::protobuf_c

extern "C" int luaopen_protobuf_c(lua_State* L) {
    using namespace engine::proto::protobuf_c;
    // One registry of handles per Lua state, shared by every opening of the module.
    lua_pushlightuserdata(L, &gRegistryKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_type(L, -1) != LUA_TUSERDATA) {
        lua_pop(L, 1);
        auto* box = static_cast<RegistryBox*>(lua_newuserdata(L, sizeof(RegistryBox)));
        // Null first, then the metatable, then the allocation. If a step fails, the finaliser
        // finds either a null pointer or a complete registry, and deleting null does nothing.
        box->registry = nullptr;
        if (luaL_newmetatable(L, kRegistryMeta)) {
            lua_pushcfunction(L, RegistryGc);
            lua_setfield(L, -2, "__gc");
        }
        lua_setmetatable(L, -2);
        if (!engine::proto::Try([&] { box->registry = new Registry(); }))
            return luaL_error(L, "not enough memory");
        // Storing the box in Lua's registry keeps it from being collected while the state is open,
        // and lets a later opening find it by the same key.
        lua_pushlightuserdata(L, &gRegistryKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // Both metatables are created on the first opening. Later calls find the existing one, which
    // luaL_newmetatable pushes as well, so the pop below is right in either case.
    if (luaL_newmetatable(L, kAnchorMeta)) {
        lua_pushcfunction(L, AnchorGc);
        lua_setfield(L, -2, "__gc");
    }
    lua_pop(L, 1);
    // Every function goes through Entry, with the registry and the function as upvalues.
    const int box = lua_gettop(L);
    static const luaL_Reg kNone[] = {{nullptr, nullptr}};
    // Creates or finds the module table and leaves it on the stack, with no functions yet. They
    // are added one by one below because each needs its own second upvalue.
    luaL_openlib(L, "protobuf.c", kNone, 0);
    for (const luaL_Reg* f = kFunctions; f->name != nullptr; ++f) {
        lua_pushvalue(L, box);
        // The function pointer travels as light userdata, and Entry casts it back to the same type
        // before calling it.
        lua_pushlightuserdata(L, reinterpret_cast<void*>(f->func));
        lua_pushcclosure(L, Entry, 2);
        lua_setfield(L, -2, f->name);
    }
    return 1;
}
