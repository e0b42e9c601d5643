/*
 * Implements the pb module for Lua: it loads descriptor sets into a schema and converts messages
 * between Lua tables and wire bytes. The module's functions carry a holder table as upvalue 1, and
 * PushState takes the current state from it. A state is a userdata whose Core holds schema and
 * options, with an environment table for the Lua values that belong to them, mostly keyed by type
 * id. Encoder and Decoder report failure by returning false, and the functions that run them turn
 * that into a Lua error. Loading and clearing are refused while a state encodes or decodes.
 */
#include "engine/lua/modules/LuaPb.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <mutex>
#include <new>

#include "engine/lua/modules/LuaPbInternal.h"
#include "engine/lua/modules/LuaProtoCodec.h"
#include "engine/lua/modules/LuaProtoPush.h"

namespace engine::proto::pb {

namespace {

// Slots of a state's environment table: the Lua half of a state.
enum EnvSlot {
    kDefaults = 1,       // type id -> default table set by pb.defaults(type, t)
    kHooks = 2,          // type id -> decode hook
    kEncodeHooks = 3,    // type id -> encode hook
    kArrayMeta = 4,      // metatable of decoded arrays ("*array")
    kMapMeta = 5,        // metatable of decoded maps ("*map")
    kBuiltDefaults = 6,  // type id -> default table built from the schema
};

// The payload of a state userdata. The Core is shared because pb.unsafe.use can place the same one
// in boxes of several Lua states; it ends with its last owner.
struct StateBox {
    std::shared_ptr<Core> core;
};

// The state loaded last in any Lua state of the process, for pb.unsafe.use("global").
std::mutex gSharedMutex;
// Weak, so that this pointer does not keep a Core alive: once the last owner is gone, lock() gives
// null and pb.unsafe.use("global") returns false. Reads and writes happen under gSharedMutex.
std::weak_ptr<Core> gShared;

char gHolderKey;  // registry key of the module's holder table

// What PushState hands to a module function. The userdata on the stack at `index` keeps the box
// and Core alive, so the caller must not pop it while it uses this struct. Both indices are
// absolute.
struct StateRef {
    StateBox* box;
    Core& core;
    int index;  // the state userdata on the stack
    int env;    // its environment table
};

// Marks a Core as in use for the length of a scope. It counts instead of setting a flag, because a
// hook may encode or decode with the same state: the inner call goes from 1 to 2 and back to 1,
// and CheckIdle still refuses changes.
class BusyGuard {
  public:
    explicit BusyGuard(Core& core) : core_(core) { ++core_.busy; }
    ~BusyGuard() { --core_.busy; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    Core& core_;
};

std::shared_ptr<Core> MakeCore() {
    try {
        return std::make_shared<Core>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void NewEnvTable(lua_State* L, int env, int slot) {
    lua_newtable(L);
    lua_rawseti(L, env, slot);
}

// Leaves just the new userdata on the stack. The box is constructed before its metatable is set,
// since __gc runs the destructor and must find a live StateBox.
void PushNewState(lua_State* L, std::shared_ptr<Core> core) {
    void* memory = lua_newuserdata(L, sizeof(StateBox));
    new (memory) StateBox{std::move(core)};
    luaL_getmetatable(L, kStateMeta);
    lua_setmetatable(L, -2);
    lua_createtable(L, 6, 0);
    const int env = lua_gettop(L);
    // The two container metatable slots stay nil, which SetContainerMeta reads as no metatable.
    // The other four must be tables, because CallHook and PushDefaults index them without a check.
    for (int slot : {kDefaults, kHooks, kEncodeHooks, kBuiltDefaults})
        NewEnvTable(L, env, slot);
    lua_setfenv(L, -2);
}

// Pushes the current state and its environment, making a fresh state when none is set.
StateRef PushState(lua_State* L) {
    lua_rawgeti(L, lua_upvalueindex(1), kHolderState);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        std::shared_ptr<Core> core = MakeCore();
        if (!core) luaL_error(L, "not enough memory");
        PushNewState(L, std::move(core));
        lua_pushvalue(L, -1);
        lua_rawseti(L, lua_upvalueindex(1), kHolderState);
    }
    auto* box = static_cast<StateBox*>(lua_touserdata(L, -1));
    const int index = lua_gettop(L);
    // The environment lands directly above the userdata, hence index + 1 below. With three
    // arguments on the stack the state is at 4 and its environment at 5.
    lua_getfenv(L, index);
    return {box, *box->core, index, index + 1};
}

// A running encoder or decoder holds pointers to types and fields across hook calls, so a hook
// that loads or clears types in the same state would pull them away. LoadBytes and Clear call this
// before they touch the schema.
void CheckIdle(lua_State* L, const Core& core) {
    if (core.busy > 0)
        luaL_error(L, "can not change the types of a state while it encodes or decodes (in a hook)");
}

// Raises the text at the stack top as an argument error; the caller's C++ objects are gone.
int RaiseArg(lua_State* L, int arg) {
    return luaL_argerror(L, arg, lua_tostring(L, -1));
}

int TypeNotFound(lua_State* L, int arg, const char* name) {
    return luaL_argerror(L, arg, lua_pushfstring(L, "type '%s' does not exists", name));
}

// Calls the hook stored for `type` in the state's hook table `slot` on the value at `value`:
// -1 when the hook raised (its error replaces `errorSlot`), 1 when its non-nil result is at the
// stack top, 0 when nothing changed.
int CallHook(lua_State* L, int env, int slot, const ProtoType& type, int value, int errorSlot) {
    // The hook table is removed from under the function so that the stack grows by one value at
    // most, which the callers count on when they pop or replace the result.
    lua_rawgeti(L, env, slot);
    lua_rawgeti(L, -1, static_cast<int>(type.id));
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return 0;
    }
    lua_pushvalue(L, value);
    // The protected call keeps a script error from jumping over the C++ frames of the encoder or
    // decoder. The error value may be a table as well as text, so it is parked in `errorSlot` and
    // raised again unchanged once those frames have returned.
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_replace(L, errorSlot);
        return -1;
    }
    // A hook that edits its table in place and returns nothing lands here too: the edits stay and
    // the original value is kept.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return 0;
    }
    return 1;
}

// --- values

// An enum's number as the 64-bit modes give it: the wire's 64 bits read as unsigned, so that the
// all-ones varint of -1 is "#18446744073709551615" as a string and -1 as a number.
void PushEnumNumber(lua_State* L, int32_t number, Int64Mode mode) {
    PushInt64(L, static_cast<uint64_t>(static_cast<int64_t>(number)), false, mode);
}

// Pushes one value for a decoded or default scalar. An enum number without a known name is still
// delivered as a number, so values from a newer schema are not lost.
void PushScalar(lua_State* L, const Options& options, FieldType kind, const ProtoType* named,
                const Scalar& value) {
    if (kind == FieldType::Enum) {
        const auto number = static_cast<int32_t>(value.bits);
        const ProtoEnumValue* known =
            !options.enumAsValue && named != nullptr ? named->ValueByNumber(number) : nullptr;
        if (known != nullptr)
            lua_pushlstring(L, known->name.data(), known->name.size());
        else
            PushEnumNumber(L, number, options.int64);
        return;
    }
    if (PushSharedForm(L, kind, named, value, !options.enumAsValue)) return;
    switch (kind) {
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64:
        case FieldType::UInt64:
        case FieldType::Fixed64:
            PushInt64(L, value.bits, IsSignedInteger(kind), options.int64);
            break;
        default:  // 32-bit integers: sign- or zero-extended already
            // An int32 of -5 is stored with its sign extended to 64 bits and reads back as -5; a
            // uint32 of 4294967295 has zeros above and stays positive.
            lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(value.bits)));
            break;
    }
}

// Pushes the default of a singular scalar field outside oneofs: its declared [default = ...], else
// (when `zero`) its type's zero value. False, with nothing pushed, for other fields and when there
// is none.
bool PushFieldDefault(lua_State* L, const Core& core, const ProtoField& field, bool zero) {
    if (field.repeated || field.oneofIndex >= 0) return false;
    const ProtoType* named = nullptr;
    const FieldType kind = core.schema.KindOf(field, &named);
    if (kind == FieldType::None || kind == FieldType::Message) return false;
    Scalar value;
    std::string storage;
    if (!DeclaredDefault(field, kind, named, &value, &storage)) {
        if (!zero) return false;
        // Starts again from a zero scalar: a number gives 0, a string is empty, and an enum gives
        // the name of number 0 when it has one and the options ask for names.
        value = Scalar();
    }
    PushScalar(L, core.options, kind, named, value);
    return true;
}

// The default table of a message type: the user's (pb.defaults(type, t)) or one built from the
// schema, cached. proto3 scalars get their zero values, proto2 fields their declared defaults;
// oneof members, repeated fields and messages are left out. The table is its own __index.
void PushDefaults(lua_State* L, const Core& core, int env, const ProtoType& type) {
    const int id = static_cast<int>(type.id);
    for (int slot : {kDefaults, kBuiltDefaults}) {
        lua_rawgeti(L, env, slot);
        lua_rawgeti(L, -1, id);
        if (lua_istable(L, -1)) {
            lua_remove(L, -2);
            return;
        }
        lua_pop(L, 2);
    }
    lua_rawgeti(L, env, kBuiltDefaults);
    lua_newtable(L);
    const int table = lua_gettop(L);
    for (const auto& field : type.fields) {
        lua_pushlstring(L, field->name.data(), field->name.size());
        if (PushFieldDefault(L, core, *field, type.proto3))
            lua_rawset(L, table);
        else
            lua_pop(L, 1);
    }
    // Being its own __index lets the same table serve directly as the metatable of decoded
    // messages, where absent fields are then read from it.
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, table);
    lua_rawset(L, table);
    // Cached by type id until a load, an option or a change to the type drops it. Removing the
    // slot table at table - 1 then leaves the default table on top.
    lua_pushvalue(L, table);
    lua_rawseti(L, table - 1, id);
    lua_remove(L, table - 1);
}

// --- encoding

class Encoder {
  public:
    // Walks a Lua value depth first and appends its wire form to `out`. When a method returns
    // false the Lua stack is left as it is and `out` may hold half a message; RunEncoder drops the
    // bytes and raises an error, which discards the stack.
    Encoder(lua_State* L, const Core& core, int env, int errorSlot, std::string& out)
        : L_(L), schema_(core.schema), options_(core.options), env_(env), errorSlot_(errorSlot), out_(out) {}

    // Writes the message a call encodes from the value at `index`, after its type's encode hook (as
    // every other message value of the type).
    bool Root(const ProtoType& type, int index) {
        const int hooked = Hook(&type, index);
        if (hooked < 0) return false;
        const int at = hooked > 0 ? lua_gettop(L_) : index;
        // The type is checked after the hook, so a hook that returns a string for a table argument
        // fails with "table expected, got string".
        const bool ok = lua_type(L_, at) == LUA_TTABLE
                            ? Message(type, at, 0)
                            : Fail(std::string("table expected, got ") + luaL_typename(L_, at));
        if (hooked > 0) lua_pop(L_, 1);
        return ok;
    }

    // Writes the fields of the table at `index` (an absolute index).
    bool Message(const ProtoType& type, int index, int depth) {
        // Nested levels keep their keys, values and hook results on the stack while they recurse,
        // so room is asked for per message instead of relying on the slots Lua grants a C call.
        if (!lua_checkstack(L_, 16)) return Fail("stack overflow");
        if (options_.encodeOrder) {
            for (const auto& field : type.fields) {
                lua_pushlstring(L_, field->name.data(), field->name.size());
                // The raw read passes over metatables, so defaults that a decoded message sees
                // through its metatable are not written back as fields.
                lua_rawget(L_, index);
                if (!lua_isnil(L_, -1) && !Field(*field, lua_gettop(L_), depth)) return false;
                lua_pop(L_, 1);
            }
            return true;
        }
        lua_pushnil(L_);
        while (lua_next(L_, index) != 0) {
            // The type test must come before lua_tolstring, which converts a number key in place
            // and would confuse the lua_next that follows. Keys that name no field are ignored.
            if (lua_type(L_, -2) == LUA_TSTRING) {
                size_t length = 0;
                const char* key = lua_tolstring(L_, -2, &length);
                const ProtoField* field = type.FieldByName(std::string_view(key, length));
                if (field != nullptr && !Field(*field, lua_gettop(L_), depth)) return false;
            }
            lua_pop(L_, 1);
        }
        return true;
    }

    // Writes one field from the (non-nil) value at `index`.
    bool Field(const ProtoField& field, int index, int depth) {
        const ProtoType* named = nullptr;
        const FieldType kind = schema_.KindOf(field, &named);
        if (kind == FieldType::None) {
            if (field.Typeless()) return Fail("unknown type <unknown>");
            return true;  // its type is not loaded: ignored
        }
        // A singular field goes to Element with keepZero false, so that proto3 may drop its zero.
        // Elements of a list pass true, since a dropped zero would shift the ones after it.
        if (!field.repeated) return Element(field, kind, named, index, depth, false);
        if (kind == FieldType::Message && named->isMap) return Map(field, *named, index, depth);
        if (lua_type(L_, index) != LUA_TTABLE) return TableExpected(field, index);
        if (ProtoSchema::IsPacked(field, kind)) return Packed(field, kind, named, index);
        // The list ends at its first nil: {1, nil, 3} writes just the 1.
        for (int i = 1;; ++i) {
            lua_rawgeti(L_, index, i);
            if (lua_isnil(L_, -1)) break;
            if (!Element(field, kind, named, lua_gettop(L_), depth, true)) return false;
            lua_pop(L_, 1);
        }
        lua_pop(L_, 1);
        return true;
    }

    std::string error;
    bool hookFailed = false;

  private:
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
    bool Expected(const char* what, const ProtoField& field, int index) {
        return Fail(std::string(what) + " expected for field '" + field.name + "', got " +
                    luaL_typename(L_, index));
    }
    bool TableExpected(const ProtoField& field, int index) {
        return Fail("table expected at field '" + field.name + "', got " + luaL_typename(L_, index));
    }

    // The encode hook of a message or enum type may replace the value: 1 when its result is
    // pushed, 0 when not, -1 when it raised.
    int Hook(const ProtoType* named, int index) {
        if (!options_.encodeHooks || named == nullptr) return 0;
        const int result = CallHook(L_, env_, kEncodeHooks, *named, index, errorSlot_);
        if (result < 0) hookFailed = true;
        return result;
    }

    // Writes one value with its tag. `keepZero` is set for list elements and for map keys and
    // values, where a zero carries information.
    bool Element(const ProtoField& field, FieldType kind, const ProtoType* named, int index, int depth,
                 bool keepZero) {
        const int hooked = Hook(named, index);
        if (hooked < 0) return false;
        const int at = hooked > 0 ? lua_gettop(L_) : index;
        bool ok = true;
        if (kind == FieldType::Message) {
            if (lua_type(L_, at) != LUA_TTABLE) {
                ok = TableExpected(field, at);
            } else if (depth >= kMaxDepth) {
                // The root is at depth 0 and a child at depth + 1, so a table that contains itself
                // ends here instead of recursing without limit.
                ok = Fail("message nesting too deep (more than " + std::to_string(kMaxDepth) +
                          " levels) at field '" + field.name + "'");
            } else {
                out_.Tag(field.number, WireType::Bytes);
                // The length of a sub-message is known after its body is written, so `mark`
                // remembers the place and CloseLength completes it.
                const size_t mark = out_.OpenLength();
                ok = Message(*named, at, depth + 1);
                if (ok) out_.CloseLength(mark);
            }
        } else {
            Scalar value;
            // Conversion comes before the decision to leave the field out, so a wrong type is
            // reported in any case. Unless defaults are encoded, a singular proto3 int32 of 0
            // outside a oneof is then skipped, while a 5 is written.
            ok = Convert(field, kind, named, at, &value);
            // proto3 leaves zero scalars out, except in oneofs (and proto3 optional fields).
            const bool omit = !keepZero && field.proto3 && field.oneofIndex < 0 && !options_.encodeDefaults &&
                              IsZero(kind, value);
            if (ok && !omit) out_.Field(field.number, kind, value);
        }
        if (hooked > 0) lua_pop(L_, 1);
        return ok;
    }

    bool Packed(const ProtoField& field, FieldType kind, const ProtoType* named, int index) {
        // The first element is probed so that an empty list writes nothing, rather than a tag with
        // a zero length.
        lua_rawgeti(L_, index, 1);
        const bool empty = lua_isnil(L_, -1);
        lua_pop(L_, 1);
        if (empty) return true;
        out_.Tag(field.number, WireType::Bytes);
        const size_t mark = out_.OpenLength();
        for (int i = 1;; ++i) {
            lua_rawgeti(L_, index, i);
            if (lua_isnil(L_, -1)) break;
            const int hooked = Hook(named, lua_gettop(L_));
            if (hooked < 0) return false;
            Scalar value;
            if (!Convert(field, kind, named, lua_gettop(L_), &value)) return false;
            out_.Value(kind, value);
            // A hook result sits above the element, and `hooked` is 1 or 0 here, so this removes
            // both or just the element.
            lua_pop(L_, 1 + hooked);
        }
        lua_pop(L_, 1);
        out_.CloseLength(mark);
        return true;
    }

    // A map is a Lua table key -> value; each pair is one entry message.
    bool Map(const ProtoField& field, const ProtoType& entry, int index, int depth) {
        if (lua_type(L_, index) != LUA_TTABLE) return TableExpected(field, index);
        // Field 1 is the key and field 2 the value of an entry. When either is gone or its type is
        // not loaded, the whole map is passed over without an error.
        const ProtoField* key = entry.FieldByNumber(1);
        const ProtoField* value = entry.FieldByNumber(2);
        if (key == nullptr || value == nullptr) return true;
        const ProtoType* keyNamed = nullptr;
        const ProtoType* valueNamed = nullptr;
        const FieldType keyKind = schema_.KindOf(*key, &keyNamed);
        const FieldType valueKind = schema_.KindOf(*value, &valueNamed);
        if (keyKind == FieldType::None || valueKind == FieldType::None) return true;
        if (depth >= kMaxDepth) return Fail("message nesting too deep at field '" + field.name + "'");
        lua_pushnil(L_);
        while (lua_next(L_, index) != 0) {
            const int top = lua_gettop(L_);
            out_.Tag(field.number, WireType::Bytes);
            const size_t mark = out_.OpenLength();
            if (!Element(*key, keyKind, keyNamed, top - 1, depth + 1, true) ||
                !Element(*value, valueKind, valueNamed, top, depth + 1, true))
                return false;
            out_.CloseLength(mark);
            lua_pop(L_, 1);
        }
        return true;
    }

    // Checks the Lua type and fills the member that matches `kind`: bits, real or bytes. Bytes may
    // be a view into the Lua value, so they have to be written before that value leaves the stack.
    bool Convert(const ProtoField& field, FieldType kind, const ProtoType* named, int index, Scalar* out) {
        switch (kind) {
            case FieldType::Bool:
                out->bits = lua_toboolean(L_, index) ? 1 : 0;
                return true;
            case FieldType::Double:
            case FieldType::Float:
                if (lua_type(L_, index) != LUA_TNUMBER &&
                    !(lua_type(L_, index) == LUA_TSTRING && lua_isnumber(L_, index)))
                    return Expected("number", field, index);
                out->real = lua_tonumber(L_, index);
                return true;
            case FieldType::String:
            case FieldType::Bytes:
                return ToBytes(L_, index, &out->bytes) || Expected("string", field, index);
            case FieldType::Enum:
                return Enum(field, *named, index, out);
            default:
                switch (ToInteger(L_, index, &out->bits)) {
                    case IntResult::Ok:
                        return true;
                    case IntResult::NoInteger:
                        return Fail("number has no integer representation");
                    default:  // integers take "#" strings as well, and say so
                        return Expected("number/'#number'", field, index);
                }
        }
    }

    // A name is tried first, then the number forms that ToInteger reads. Numbers are not checked
    // against the declared values, so a value decoded as an unknown number can be encoded again.
    bool Enum(const ProtoField& field, const ProtoType& type, int index, Scalar* out) {
        const int luaType = lua_type(L_, index);
        if (luaType == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(L_, index, &length);
            if (const ProtoEnumValue* value = type.ValueByName(std::string_view(text, length))) {
                out->bits = static_cast<uint64_t>(static_cast<int64_t>(value->number));
                return true;
            }
            if (ToInteger(L_, index, &out->bits) == IntResult::Ok) return true;
            return Fail("can not encode unknown enum '" + std::string(text, length) + "' at field '" +
                        field.name + "'");
        }
        if (luaType == LUA_TNUMBER) {
            if (ToInteger(L_, index, &out->bits) == IntResult::Ok) return true;
            return Fail("number has no integer representation");
        }
        return Fail("number/string expected at enum field '" + field.name + "', got " +
                    luaL_typename(L_, index));
    }

    lua_State* L_;
    const ProtoSchema& schema_;
    const Options& options_;
    int env_;
    int errorSlot_;
    WireWriter out_;
};

// --- decoding

class Decoder {
  public:
    // Builds the result on the Lua stack while DecodeFields walks the wire and calls back into
    // Fields. As in Encoder, false means that `error` or the error slot tells why and that the
    // stack is left as it is.
    Decoder(lua_State* L, const Core& core, int env, int errorSlot, WireReader& in)
        : L_(L), core_(core), options_(core.options), env_(env), errorSlot_(errorSlot), in_(in) {}

    // Adds the fields on the wire (up to the reader's limit) to the table at `table`.
    bool Into(const ProtoType& type, int table, int depth) {
        if (!lua_checkstack(L_, 24)) return Fail("stack overflow");
        lua_pushnil(L_);  // the array or map being filled
        Fields fields{*this, table, depth, lua_gettop(L_)};
        if (!DecodeFields(in_, core_.schema, type, Dialect::Pb, fields, error)) return false;
        lua_settop(L_, fields.slot - 1);
        return true;
    }

    // Completes the decoded table at the stack top: default values as the options say, then
    // (with `hook`) the decode hook, whose result may replace it.
    bool Finish(const ProtoType& type, int depth, bool hook = true) {
        const int table = lua_gettop(L_);
        const DefaultMode mode = options_.defaults;
        // In Auto mode an absent int32 outside a oneof becomes 0 in a proto3 message, while a
        // proto2 message keeps it absent. Copy applies to both, proto2 with its declared defaults.
        const bool copy = mode == DefaultMode::Copy || (mode == DefaultMode::Auto && type.proto3);
        if (mode == DefaultMode::Metatable) {
            // A table the script gave (to decode into) keeps a metatable of its own.
            if (lua_getmetatable(L_, table) != 0) {
                lua_pop(L_, 1);
            } else {
                PushDefaults(L_, core_, env_, type);
                lua_setmetatable(L_, table);
            }
        } else if (copy) {
            CopyDefaults(type, table);
        }
        // proto3 arrays and maps are empty tables whenever defaults are given, the metatable way
        // too (a default table shared by every decoded table cannot hold them).
        const bool arrays =
            options_.defaultArray || (type.proto3 && (copy || mode == DefaultMode::Metatable));
        if (arrays || options_.defaultMessage) {
            for (const auto& field : type.fields) {
                const ProtoType* named = nullptr;
                const FieldType kind = core_.schema.KindOf(*field, &named);
                if (kind == FieldType::None) continue;
                const bool wanted = field->repeated ? arrays
                                                    : options_.defaultMessage && kind == FieldType::Message &&
                                                          field->oneofIndex < 0;
                if (!wanted) continue;
                lua_pushlstring(L_, field->name.data(), field->name.size());
                lua_pushvalue(L_, -1);
                lua_rawget(L_, table);
                const bool present = !lua_isnil(L_, -1);
                lua_pop(L_, 1);
                if (present) {
                    lua_pop(L_, 1);
                    continue;
                }
                if (field->repeated) {
                    lua_newtable(L_);
                    SetContainerMeta(kind == FieldType::Message && named->isMap);
                } else if (!DefaultMessage(*named, depth)) {
                    return false;
                }
                if (lua_isnil(L_, -1))
                    lua_pop(L_, 2);
                else
                    lua_rawset(L_, table);
            }
        }
        // Runs last so that the hook sees the table with its defaults in place. A result takes the
        // table's own stack position, where the callers expect the finished value.
        if (hook && options_.hooks) {
            const int hooked = CallHook(L_, env_, kHooks, type, table, errorSlot_);
            if (hooked < 0) return HookFailed();
            if (hooked > 0) lua_replace(L_, table);
        }
        return true;
    }

    std::string error;
    bool hookFailed = false;

  private:
    // The callbacks for the fields of one message. `slot` caches the array or map of the repeated
    // field seen last, so a run of elements needs one lookup by name. Into makes a fresh object
    // per nesting level, so inner messages do not disturb it.
    struct Fields {
        Decoder& d;
        int table;
        int depth;
        int slot;
        const ProtoField* slotField = nullptr;
        int slotLength = 0;

        bool OnValue(const ProtoField& field, FieldType kind, const ProtoType* named, const Scalar& value) {
            PushScalar(d.L_, d.options_, kind, named, value);
            if (kind == FieldType::Enum && d.options_.hooks && named != nullptr) {
                const int hooked = CallHook(d.L_, d.env_, kHooks, *named, lua_gettop(d.L_), d.errorSlot_);
                if (hooked < 0) return d.HookFailed();
                if (hooked > 0) lua_replace(d.L_, -2);
            }
            Store(field);
            return true;
        }

        bool OnMessage(const ProtoField& field, const ProtoType& named) {
            lua_State* L = d.L_;
            if (depth >= kMaxDepth)
                return d.Fail("message nesting too deep (more than " + std::to_string(kMaxDepth) +
                              " levels) at offset " + std::to_string(d.in_.Offset() + 1));
            // Enter narrows the reader to this message's length and Leave puts back the outer
            // limit, so the nested decode ends at its own boundary.
            WireReader::Limit limit;
            if (!d.in_.Enter(&limit, &d.error)) return false;
            if (field.repeated && named.isMap) {
                if (!d.Entry(named, depth + 1)) return false;
                d.in_.Leave(limit);
                Container(field, true);
                // Setting a nil or NaN key would raise a Lua error, so such a pair is dropped; NaN
                // is recognised by being unequal to itself. For a key that occurs twice the later
                // pair wins.
                if (lua_isnil(L, -2) ||
                    (lua_type(L, -2) == LUA_TNUMBER && lua_tonumber(L, -2) != lua_tonumber(L, -2)))
                    lua_pop(L, 2);  // no usable key
                else
                    lua_rawset(L, slot);
                return true;
            }
            // A singular message seen again merges into the table it made.
            if (!field.repeated) {
                // Two occurrences carrying a = 1 and b = 2 end as one table with both. If a hook
                // has put something other than a table there, a new table is started.
                lua_pushlstring(L, field.name.data(), field.name.size());
                lua_rawget(L, table);
                if (!lua_istable(L, -1)) {
                    lua_pop(L, 1);
                    lua_newtable(L);
                }
            } else {
                lua_newtable(L);
            }
            // Into comes first, so that Finish fills in just what the wire left absent.
            if (!d.Into(named, lua_gettop(L), depth + 1) || !d.Finish(named, depth + 1)) return false;
            d.in_.Leave(limit);
            Store(field);
            return true;
        }

        // Stores the value at the stack top as the field's value or next element.
        void Store(const ProtoField& field) {
            lua_State* L = d.L_;
            if (field.repeated) {
                Container(field, false);
                // Appends after what is already there, so decoding 3 into a given list {1, 2}
                // makes {1, 2, 3}.
                lua_rawseti(L, slot, ++slotLength);
                return;
            }
            lua_pushlstring(L, field.name.data(), field.name.size());
            lua_insert(L, -2);
            lua_rawset(L, table);
            // Records the chosen member under the oneof's name: with member `id` of oneof `kind`
            // set to 7, the table holds id = 7 and kind = "id".
            if (field.oneofIndex >= 0) {
                lua_pushlstring(L, field.oneofName.data(), field.oneofName.size());
                lua_pushlstring(L, field.name.data(), field.name.size());
                lua_rawset(L, table);
            }
        }

        // Puts the field's array or map (made when missing) into the slot.
        void Container(const ProtoField& field, bool map) {
            // Consecutive elements of one field find their container in place. On a change of
            // field the table is looked up again, so interleaved elements of two lists still end
            // up in the right one.
            if (slotField == &field) return;
            lua_State* L = d.L_;
            lua_pushlstring(L, field.name.data(), field.name.size());
            lua_rawget(L, table);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                lua_newtable(L);
                d.SetContainerMeta(map);
                lua_pushlstring(L, field.name.data(), field.name.size());
                lua_pushvalue(L, -2);
                lua_rawset(L, table);
            }
            lua_replace(L, slot);
            slotField = &field;
            slotLength = static_cast<int>(lua_objlen(L, slot));
        }
    };

    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
    bool HookFailed() {
        hookFailed = true;
        return false;
    }

    void SetContainerMeta(bool map) {
        lua_rawgeti(L_, env_, map ? kMapMeta : kArrayMeta);
        if (lua_istable(L_, -1))
            lua_setmetatable(L_, -2);
        else
            lua_pop(L_, 1);
    }

    // Fills in defaults for fields the wire did not set; a false or 0 that was decoded counts as
    // set, because the test is for nil. The copy is shallow: a table in the user's defaults is
    // shared by the messages it reaches.
    void CopyDefaults(const ProtoType& type, int table) {
        PushDefaults(L_, core_, env_, type);
        const int defaults = lua_gettop(L_);
        lua_pushnil(L_);
        while (lua_next(L_, defaults) != 0) {
            if (lua_rawequal(L_, -1, defaults)) {  // the table's own __index
                lua_pop(L_, 1);
                continue;
            }
            lua_pushvalue(L_, -2);
            lua_rawget(L_, table);
            if (lua_isnil(L_, -1)) {
                lua_pop(L_, 1);
                lua_pushvalue(L_, -2);
                lua_pushvalue(L_, -2);
                lua_rawset(L_, table);
                lua_pop(L_, 1);
            } else {
                lua_pop(L_, 2);
            }
        }
        lua_pop(L_, 1);
    }

    // A default table for an absent sub-message (decode_default_message); nil for a type whose
    // default is being built already, so that types that contain themselves end.
    bool DefaultMessage(const ProtoType& type, int depth) {
        // Take a type Node with a field `next` of type Node. Finishing a decoded Node starts a
        // default for `next`; finishing that one meets Node in `building_` and pushes nil, so the
        // result is next = {} and goes no deeper.
        for (const ProtoType* building : building_)
            if (building == &type) {
                lua_pushnil(L_);
                return true;
            }
        if (depth >= kMaxDepth) {
            lua_pushnil(L_);
            return true;
        }
        building_.push_back(&type);
        lua_newtable(L_);
        const bool ok = Finish(type, depth + 1);
        building_.pop_back();
        return ok;
    }

    // Decodes a map entry and pushes its key and value; missing ones take their defaults.
    bool Entry(const ProtoType& entry, int depth) {
        // The entry is decoded like other messages into a scratch table, from which field 1 and
        // then field 2 are taken, so the value ends on top as rawset needs it.
        lua_newtable(L_);
        const int scratch = lua_gettop(L_);
        if (!Into(entry, scratch, depth)) return false;
        for (int number : {1, 2}) {
            const ProtoField* field = entry.FieldByNumber(number);
            if (field == nullptr) {
                lua_pushnil(L_);
                continue;
            }
            lua_pushlstring(L_, field->name.data(), field->name.size());
            lua_rawget(L_, scratch);
            if (!lua_isnil(L_, -1)) continue;
            // A writer may leave out a zero key or value, so an absent int32 reads as 0 and an
            // absent message as an empty one with its defaults.
            lua_pop(L_, 1);
            const ProtoType* named = nullptr;
            const FieldType kind = core_.schema.KindOf(*field, &named);
            if (kind == FieldType::Message) {
                lua_newtable(L_);
                if (!Finish(*named, depth + 1)) return false;
            } else if (kind == FieldType::None) {
                lua_pushnil(L_);
            } else {
                PushScalar(L_, options_, kind, named, Scalar());
            }
        }
        lua_remove(L_, scratch);
        return true;
    }

    lua_State* L_;
    const Core& core_;
    const Options& options_;
    int env_;
    int errorSlot_;
    WireReader& in_;
    std::vector<const ProtoType*> building_;
};

// Decodes `bytes` as `type` into the table at stack index `target` (or a new one) and leaves the
// result at the top (above a slot of its own). Raises on failure. `hook`: the type's decode hook
// runs on the result (its fields' hooks always run).
int DecodeInto(lua_State* L, const StateRef& state, const ProtoType& type, std::string_view bytes, int target,
               bool hook = true) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return luaL_error(L, "data too large to decode");
    // Reserved first so that a failing hook can park its error value at a known index. It stays
    // under the result, and Unpack removes it for that reason.
    lua_pushnil(L);
    const int errorSlot = lua_gettop(L);
    if (target != 0)
        lua_pushvalue(L, target);
    else
        lua_newtable(L);
    std::string error;
    bool hookFailed = false;
    bool ok = false;
    {
        // This scope ends before lua_error below, so the busy count is already back down when the
        // error leaves the function.
        BusyGuard busy(state.core);
        WireReader in(bytes.data(), bytes.size());
        Decoder decoder(L, state.core, state.env, errorSlot, in);
        ok = Protect(error, [&] {
            if (decoder.Into(type, errorSlot + 1, 0) && decoder.Finish(type, 0, hook)) return true;
            error = decoder.error;
            hookFailed = decoder.hookFailed;
            return false;
        });
        if (!ok && !hookFailed) lua_pushlstring(L, error.data(), error.size());
    }
    if (!ok) {
        if (hookFailed) lua_pushvalue(L, errorSlot);
        return lua_error(L);
    }
    return 1;
}

std::string_view NameArg(lua_State* L, int arg) {
    size_t length = 0;
    const char* name = luaL_checklstring(L, arg, &length);
    return {name, length};
}

const ProtoType* CheckMessageType(lua_State* L, const StateRef& state, int arg) {
    const ProtoType* type = state.core.schema.FindMessage(NameArg(L, arg));
    if (type == nullptr) TypeNotFound(L, arg, lua_tostring(L, arg));
    return type;
}

// Encodes through `work(encoder)`; appends to `buffer` when given, else pushes a string.
template <class Work>
int RunEncoder(lua_State* L, const StateRef& state, Buffer* buffer, int bufferArg, int valueArg,
               Work&& work) {
    lua_pushnil(L);
    const int errorSlot = lua_gettop(L);
    std::string error;
    bool hookFailed = false;
    bool ok = false;
    {
        BusyGuard busy(state.core);
        // Hooks may touch the buffer, so the bytes join it only at the end.
        std::string out;
        ok = Protect(error, [&] {
            Encoder encoder(L, state.core, state.env, errorSlot, out);
            if (work(encoder)) {
                // Reached on success alone, so a failed encode leaves the buffer as it was.
                if (buffer != nullptr) buffer->bytes.append(out);
                return true;
            }
            error = encoder.error;
            hookFailed = encoder.hookFailed;
            return false;
        });
        if (!ok) {
            if (!hookFailed) lua_pushlstring(L, error.data(), error.size());
        } else if (buffer == nullptr) {
            lua_pushlstring(L, out.data(), out.size());
        }
    }
    if (!ok) {
        if (hookFailed) {
            lua_pushvalue(L, errorSlot);
            return lua_error(L);
        }
        return RaiseArg(L, valueArg);
    }
    if (buffer != nullptr) lua_pushvalue(L, bufferArg);
    return 1;
}

// --- module functions

int Encode(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    Buffer* buffer = lua_isnoneornil(L, 3) ? nullptr : ToBuffer(L, 3);
    if (!lua_isnoneornil(L, 3) && buffer == nullptr) luaL_typerror(L, 3, kBufferMeta);
    lua_settop(L, 3);
    StateRef state = PushState(L);
    const ProtoType* type = CheckMessageType(L, state, 1);
    return RunEncoder(L, state, buffer, 3, 2, [&](Encoder& encoder) { return encoder.Root(*type, 2); });
}

// The bytes argument as a string of its own: hooks may change a buffer or slice under a decode.
std::string_view StringArg(lua_State* L, int arg) {
    std::string_view bytes;
    if (!ToBytes(L, arg, &bytes)) BytesArgError(L, arg);
    // A Lua string cannot change, so it is used as it is. For other values the bytes are copied,
    // and the copy takes the argument's place to stay reachable for the whole call.
    if (lua_type(L, arg) != LUA_TSTRING) {
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_replace(L, arg);
        size_t length = 0;
        const char* data = lua_tolstring(L, arg, &length);
        bytes = std::string_view(data, length);
    }
    return bytes;
}

// decode(type, <bytes>, [t]): the bytes come in one or two arguments before the table.
int DecodeArgs(lua_State* L, std::string_view bytes, int tableArg) {
    if (!lua_isnoneornil(L, tableArg)) luaL_checktype(L, tableArg, LUA_TTABLE);
    // `tableArg` is 3 for decode and 4 for the pointer-and-length form. Cutting or padding the
    // stack to it makes a missing table read as nil, and DecodeInto then makes a new one.
    lua_settop(L, tableArg);
    StateRef state = PushState(L);
    const ProtoType* type = CheckMessageType(L, state, 1);
    return DecodeInto(L, state, *type, bytes, lua_istable(L, tableArg) ? tableArg : 0);
}

int Decode(lua_State* L) {
    std::string_view bytes;
    // Without a bytes argument an empty message is decoded, which yields the type's defaults as
    // the options give them.
    if (!lua_isnoneornil(L, 2)) bytes = StringArg(L, 2);
    return DecodeArgs(L, bytes, 3);
}

int Pack(lua_State* L) {
    Buffer* buffer = ToBuffer(L, 2);
    const int first = buffer != nullptr ? 3 : 2;
    // Counted before PushState adds two values of its own, which would otherwise be taken for
    // fields.
    const int top = lua_gettop(L);
    StateRef state = PushState(L);
    const ProtoType* type = CheckMessageType(L, state, 1);
    return RunEncoder(L, state, buffer, 2, first, [&](Encoder& encoder) {
        int arg = first;
        for (const auto& field : type->fields) {
            if (arg > top) break;
            // Values pair with fields in schema order and a nil still uses up its place: pack("T",
            // 1, nil, 3) writes the first and third fields. Values beyond the last field are
            // ignored.
            if (!lua_isnil(L, arg) && !encoder.Field(*field, arg, 0)) return false;
            ++arg;
        }
        return true;
    });
}

// Whether the value at the stack top stands for an absent field: nil, or an empty array or map.
bool Absent(lua_State* L, const ProtoField& field) {
    if (lua_isnil(L, -1)) return true;
    if (!field.repeated || !lua_istable(L, -1)) return false;
    lua_pushnil(L);
    if (lua_next(L, -2) == 0) return true;
    lua_pop(L, 2);
    return false;
}

int Unpack(lua_State* L) {
    const std::string_view bytes = StringArg(L, 2);
    lua_settop(L, 2);
    StateRef state = PushState(L);
    const ProtoType* type = CheckMessageType(L, state, 1);
    // The message's own hook does not run: its values are handed out one by one.
    DecodeInto(L, state, *type, bytes, 0, false);
    const int table = lua_gettop(L);
    luaL_checkstack(L, static_cast<int>(type->fields.size()) + 8, "too many fields to unpack");
    // Absent fields (outside oneofs) take defaults whatever the syntax, unless no_default_values,
    // since values handed out one by one have no table whose metatable could serve them: a
    // scalar its declared default or zero, a message (an element of an array, an entry of a map)
    // what decoding an empty one of its type gives.
    const bool defaults = state.core.options.defaults != DefaultMode::None;
    for (const auto& field : type->fields) {
        lua_pushlstring(L, field->name.data(), field->name.size());
        lua_rawget(L, table);
        if (!defaults || field->oneofIndex >= 0 || !Absent(L, *field)) continue;
        const ProtoType* named = nullptr;
        if (state.core.schema.KindOf(*field, &named) == FieldType::Message) {
            lua_pop(L, 1);
            // Decoding no bytes gives a message with its defaults and its hook applied. The result
            // comes above its own error slot, and that slot is removed to keep one value per
            // field.
            DecodeInto(L, state, *named, std::string_view(), 0);
            lua_remove(L, -2);  // its slot
        } else if (PushFieldDefault(L, state.core, *field, true)) {
            lua_remove(L, -2);
        }
    }
    return static_cast<int>(type->fields.size());
}

// pb.load and friends: never raise for bad bytes.
int LoadBytes(lua_State* L, std::string_view bytes) {
    StateRef state = PushState(L);
    CheckIdle(L, state.core);
    bool loaded = false;
    size_t failure = 0;
    std::string error;
    if (!Protect(error, [&] {
            loaded = state.core.schema.Load(bytes, Dialect::Pb);
            if (!loaded) failure = DescriptorSetFailure(bytes);
            return true;
        })) {
        lua_pushlstring(L, error.data(), error.size());
        return lua_error(L);
    }
    if (loaded) {
        // New types can change what a default table should contain, so the built ones are dropped.
        // This happens before the lock is taken, since a Lua memory error could otherwise jump out
        // with the mutex held.
        NewEnvTable(L, state.env, kBuiltDefaults);
        std::lock_guard<std::mutex> lock(gSharedMutex);
        gShared = state.box->core;
    }
    // For 120 good bytes the results are true and 121; for bad ones they are false and the
    // position DescriptorSetFailure reports, if that is not 0.
    lua_pushboolean(L, loaded);
    // Where the reader stopped: past the end, or at the value it could not read.
    lua_pushnumber(L, static_cast<double>(failure != 0 ? failure : bytes.size() + 1));
    return 2;
}

int Load(lua_State* L) {
    std::string_view bytes;
    if (!ToBytes(L, 1, &bytes)) BytesArgError(L, 1);
    return LoadBytes(L, bytes);
}

int LoadFile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    int failure = 0;
    bool read = false;
    bool ok = false;
    {
        std::string error;
        std::string bytes;
        ok = Protect(error, [&] {
            std::FILE* file = std::fopen(path, "rb");
            if (file == nullptr) {
                failure = errno;
                return true;
            }
            read = ReadAll(file, &bytes);
            if (!read) failure = errno;
            std::fclose(file);
            return true;
        });
        // The contents move into a Lua string so that the C++ string is gone before LoadBytes,
        // which may raise, and the stack keeps the bytes alive meanwhile.
        if (!ok)
            lua_pushlstring(L, error.data(), error.size());
        else if (read)
            lua_pushlstring(L, bytes.data(), bytes.size());
    }
    if (!ok) return lua_error(L);  // out of memory
    if (!read) {
        lua_pushnil(L);
        lua_pushfstring(L, "%s: %s", path, std::strerror(failure));
        lua_pushinteger(L, failure);
        return 3;
    }
    size_t length = 0;
    const char* data = lua_tolstring(L, -1, &length);
    return LoadBytes(L, std::string_view(data, length));
}

int Clear(lua_State* L) {
    // Three forms: no name clears the whole state, a name removes that type, and a name with a
    // second argument removes one field. The count is taken before PushState adds to the stack.
    const int n = lua_gettop(L);
    StateRef state = PushState(L);
    CheckIdle(L, state.core);
    ProtoSchema& schema = state.core.schema;
    if (n == 0 || lua_isnil(L, 1)) {
        // Hooks and default tables are keyed by type ids, which lose their meaning with the
        // schema, so they go too; the options stay.
        schema.Clear();
        for (int slot : {kDefaults, kHooks, kEncodeHooks, kBuiltDefaults})
            NewEnvTable(L, state.env, slot);
        for (int slot : {kArrayMeta, kMapMeta}) {
            lua_pushnil(L);
            lua_rawseti(L, state.env, slot);
        }
        return 0;
    }
    size_t length = 0;
    const char* name = luaL_checklstring(L, 1, &length);
    const ProtoType* type = schema.Find(std::string_view(name, length));
    if (type == nullptr) return 0;
    // Read now, because the type object may be gone after RemoveType while its table entries still
    // have to be removed by id.
    const int id = static_cast<int>(type->id);
    if (n >= 2 && !lua_isnil(L, 2)) {
        const ProtoField* field = nullptr;
        if (lua_type(L, 2) == LUA_TNUMBER) {
            field = type->FieldByNumber(static_cast<int32_t>(Bounded(lua_tonumber(L, 2), 0, INT32_MAX)));
        } else {
            size_t fieldLength = 0;
            const char* fieldName = luaL_checklstring(L, 2, &fieldLength);
            field = type->FieldByName(std::string_view(fieldName, fieldLength));
        }
        if (field != nullptr) schema.RemoveField(type->name, field);
        // Just the built default table depends on the field list; the user's table and the hooks
        // of the type still apply.
        lua_rawgeti(L, state.env, kBuiltDefaults);
        lua_pushnil(L);
        lua_rawseti(L, -2, id);
        return 0;
    }
    schema.RemoveType(std::string_view(name, length));
    for (int slot : {kDefaults, kHooks, kEncodeHooks, kBuiltDefaults}) {
        lua_rawgeti(L, state.env, slot);
        lua_pushnil(L);
        lua_rawseti(L, -2, id);
        lua_pop(L, 1);
    }
    return 0;
}

const char* KindName(const ProtoType& type) {
    if (type.kind == TypeKind::Enum) return "enum";
    return type.isMap ? "map" : "message";
}

int PushTypeInfo(lua_State* L, const ProtoType& type) {
    lua_pushlstring(L, type.name.data(), type.name.size());
    lua_pushlstring(L, type.basename.data(), type.basename.size());
    lua_pushstring(L, KindName(type));
    return 3;
}

// Iterates without a stored position: the previous name is the control value, and upper_bound
// finds the next key even if that type was removed inside the loop. A leading dot is cut off so
// that the name can be compared with the map's keys. Entries not marked declared are passed over.
int TypesNext(lua_State* L) {
    StateRef state = PushState(L);
    const ProtoSchema::TypeMap& types = state.core.schema.Types();
    auto it = types.begin();
    if (lua_type(L, 2) == LUA_TSTRING) {
        size_t length = 0;
        const char* previous = lua_tolstring(L, 2, &length);
        std::string_view key(previous, length);
        if (!key.empty() && key.front() == '.') key.remove_prefix(1);
        it = types.upper_bound(key);
    }
    while (it != types.end() && !it->second->declared)
        ++it;
    if (it == types.end()) return 0;
    return PushTypeInfo(L, *it->second);
}

int Types(lua_State* L) {
    // PushState reads the holder from upvalue 1 of the running function, so the iterator has to
    // carry it as well.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, TypesNext, 1);
    return 1;
}

int Type(lua_State* L) {
    const std::string_view name = NameArg(L, 1);
    const ProtoType* type = PushState(L).core.schema.Find(name);
    return type != nullptr ? PushTypeInfo(L, *type) : 0;
}

// Pushes name, number, type, default and label, and for a oneof member also the oneof's name and
// index, hence 5 or 7 results. The default is the schema's text: a default of 5 comes back as the
// string "5".
int PushFieldInfo(lua_State* L, const ProtoSchema& schema, const ProtoField& field) {
    const ProtoType* named = nullptr;
    const FieldType kind = schema.KindOf(field, &named);
    lua_pushlstring(L, field.name.data(), field.name.size());
    lua_pushinteger(L, field.number);
    if (named != nullptr)
        lua_pushlstring(L, named->name.data(), named->name.size());
    else if (kind == FieldType::None && !field.typeName.empty())
        lua_pushlstring(L, field.typeName.data(), field.typeName.size());
    else
        lua_pushstring(L, FieldTypeName(field.type));
    if (field.hasDefault)
        lua_pushlstring(L, field.defaultText.data(), field.defaultText.size());
    else
        lua_pushnil(L);
    lua_pushstring(L, !field.repeated                      ? "optional"
                      : ProtoSchema::IsPacked(field, kind) ? "packed"
                                                           : "repeated");
    if (field.oneofIndex < 0) return 5;
    lua_pushlstring(L, field.oneofName.data(), field.oneofName.size());
    lua_pushinteger(L, field.oneofIndex);
    return 7;
}

int Field(lua_State* L) {
    const std::string_view name = NameArg(L, 1);
    StateRef state = PushState(L);
    const ProtoType* type = state.core.schema.FindMessage(name);
    if (type == nullptr) return 0;
    const ProtoField* field = nullptr;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        int64_t number = 0;
        // Checked against 1 to INT32_MAX before the cast, since a larger value would be cut to 32
        // bits and could hit another field's number.
        if (NumberToInt64(lua_tonumber(L, 2), &number) && number > 0 && number <= INT32_MAX)
            field = type->FieldByNumber(static_cast<int32_t>(number));
    } else {
        field = type->FieldByName(NameArg(L, 2));
    }
    return field != nullptr ? PushFieldInfo(L, state.core.schema, *field) : 0;
}

// Upvalues 2 and 3 hold the type name and the next position. The type is looked up by name on each
// step, so clearing it inside the loop ends the iteration instead of leaving a dangling pointer.
int FieldsNext(lua_State* L) {
    StateRef state = PushState(L);
    size_t length = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(2), &length);
    const auto index = static_cast<size_t>(lua_tonumber(L, lua_upvalueindex(3)));
    const ProtoType* type = state.core.schema.Find(std::string_view(name, length));
    if (type == nullptr) return 0;
    int results = 0;
    if (type->kind == TypeKind::Enum) {
        if (index >= type->values.size()) return 0;
        const ProtoEnumValue& value = type->values[index];
        lua_pushlstring(L, value.name.data(), value.name.size());
        lua_pushinteger(L, value.number);
        results = 2;
    } else {
        if (index >= type->fields.size()) return 0;
        results = PushFieldInfo(L, state.core.schema, *type->fields[index]);
    }
    lua_pushnumber(L, static_cast<double>(index + 1));
    lua_replace(L, lua_upvalueindex(3));
    return results;
}

// An unknown type name is not an error here: the first step finds nothing and the loop body does
// not run.
int Fields(lua_State* L) {
    luaL_checkstring(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, FieldsNext, 3);
    return 1;
}

// Looks up both ways: a number gives the name, a name gives the number in the form of the int64
// option. Unknown types, names and numbers give no result.
int Enum(lua_State* L) {
    const std::string_view name = NameArg(L, 1);
    StateRef state = PushState(L);
    const ProtoType* type = state.core.schema.Find(name);
    if (type == nullptr || type->kind != TypeKind::Enum) return 0;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        int64_t number = 0;
        if (!NumberToInt64(lua_tonumber(L, 2), &number) || number < INT32_MIN || number > INT32_MAX) return 0;
        const ProtoEnumValue* value = type->ValueByNumber(static_cast<int32_t>(number));
        if (value == nullptr) return 0;
        lua_pushlstring(L, value->name.data(), value->name.size());
        return 1;
    }
    const ProtoEnumValue* value = type->ValueByName(NameArg(L, 2));
    if (value == nullptr) return 0;
    PushEnumNumber(L, value->number, state.core.options.int64);
    return 1;
}

struct FormatLetter {
    char letter;
    const char* name;
    int id;
};
// Typed format letters and the field types they stand for (ids as in descriptor.proto): the letters
// the buffer and slice formats read a field of the type with ('t' and 's' are both bytes values,
// 'v' an enum's varint). Then the raw wire letters; the group tags have no letter ('!').
const FormatLetter kFormatLetters[] = {
    {'F', "double", 1},  {'f', "float", 2},   {'I', "int64", 3},     {'U', "uint64", 4},
    {'i', "int32", 5},   {'X', "fixed64", 6}, {'x', "fixed32", 7},   {'b', "bool", 8},
    {'t', "string", 9},  {'g', "group", 10},  {'S', "message", 11},  {'s', "bytes", 12},
    {'u', "uint32", 13}, {'v', "enum", 14},   {'y', "sfixed32", 15}, {'Y', "sfixed64", 16},
    {'j', "sint32", 17}, {'J', "sint64", 18},
};
const FormatLetter kWireLetters[] = {
    {'v', "varint", 0}, {'q', "64bit", 1}, {'s', "bytes", 2},
    {'!', "gstart", 3}, {'!', "gend", 4},  {'d', "32bit", 5},
};

// Translates both ways and returns the counterpart with its id: "i" gives "int32" and 5, "int32"
// gives "i" and 5. "!" with -1 stands for unknown.
int TypeFormat(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const std::string_view name(text, length);
    const auto result = [L](const char* out, int id) {
        lua_pushstring(L, out);
        lua_pushinteger(L, id);
        return 2;
    };
    if (length == 1) {
        // Field types come before wire types, and some letters are in both tables: "v" gives
        // "enum" and 14, although "varint" gives "v" and 0.
        for (const FormatLetter& entry : kFormatLetters)
            if (entry.letter == text[0]) return result(entry.name, entry.id);
        for (const FormatLetter& entry : kWireLetters)
            if (entry.letter == text[0] && entry.letter != '!') return result(entry.name, entry.id);
        return result("!", -1);
    }
    const auto byName = [name](const auto& table) -> const FormatLetter* {
        for (const FormatLetter& entry : table)
            if (name == entry.name) return &entry;
        return nullptr;
    };
    const FormatLetter* found = byName(kFormatLetters);
    if (found == nullptr) found = byName(kWireLetters);
    if (found != nullptr) {
        const char letter[2] = {found->letter, '\0'};
        return result(letter, found->id);
    }
    StateRef state = PushState(L);
    if (const ProtoType* type = state.core.schema.Find(name))
        return type->kind == TypeKind::Enum ? result("enum", 14) : result("message", 11);
    return result("!", -1);
}

// Reads or sets the default table of a type, or the metatable for decoded lists ("*array") or maps
// ("*map"). A setting call returns what was stored before, so a script can put it back; with one
// argument nothing is replaced.
int Defaults(lua_State* L) {
    const int n = lua_gettop(L);
    size_t length = 0;
    const char* name = luaL_checklstring(L, 1, &length);
    // Any second argument that is not a table (nil, "clear") resets the table to the built one.
    if (n >= 2 && !lua_istable(L, 2)) {
        lua_pushnil(L);
        lua_replace(L, 2);
    }
    StateRef state = PushState(L);
    if (length > 0 && name[0] == '*') {
        const char which = length > 1 ? name[1] : '\0';
        if (which != 'm' && which != 'a') return luaL_argerror(L, 1, "type not found");
        const int slot = which == 'm' ? kMapMeta : kArrayMeta;
        lua_rawgeti(L, state.env, slot);
        if (n >= 2) {
            lua_pushvalue(L, 2);
            lua_rawseti(L, state.env, slot);
        }
        return 1;
    }
    const ProtoType* type = state.core.schema.FindMessage(std::string_view(name, length));
    if (type == nullptr) return luaL_argerror(L, 1, "type not found");
    if (n < 2) {
        PushDefaults(L, state.core, state.env, *type);
        return 1;
    }
    const int id = static_cast<int>(type->id);
    lua_rawgeti(L, state.env, kDefaults);
    const int user = lua_gettop(L);
    lua_rawgeti(L, state.env, kBuiltDefaults);
    const int built = lua_gettop(L);
    lua_rawgeti(L, user, id);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_rawgeti(L, built, id);
    }
    lua_pushvalue(L, 2);
    lua_rawseti(L, user, id);
    // After a reset the user's entry is nil as well, so the next lookup builds the table from the
    // schema again.
    lua_pushnil(L);
    lua_rawseti(L, built, id);
    return 1;
}

// With one argument the present hook is just returned; with two it is replaced, and an explicit
// nil removes it. The old hook stays on the stack as the result, so a script can restore it later.
int HookImpl(lua_State* L, int slot) {
    const int n = lua_gettop(L);
    const std::string_view name = NameArg(L, 1);
    if (n >= 2 && !lua_isnil(L, 2) && !lua_isfunction(L, 2))
        return luaL_argerror(L, 2, lua_pushfstring(L, "function expected, got %s", luaL_typename(L, 2)));
    StateRef state = PushState(L);
    const ProtoType* type = state.core.schema.Find(name);
    if (type == nullptr) return luaL_argerror(L, 1, "type not found");
    lua_rawgeti(L, state.env, slot);
    const int hooks = lua_gettop(L);
    lua_rawgeti(L, hooks, static_cast<int>(type->id));
    if (n >= 2) {
        lua_pushvalue(L, 2);
        lua_rawseti(L, hooks, static_cast<int>(type->id));
    }
    return 1;
}

int Hook(lua_State* L) {
    return HookImpl(L, kHooks);
}
int EncodeHook(lua_State* L) {
    return HookImpl(L, kEncodeHooks);
}

struct OptionEntry {
    const char* name;
    void (*apply)(Options&);
};
const OptionEntry kOptions[] = {
    {"enum_as_name", [](Options& o) { o.enumAsValue = false; }},
    {"enum_as_value", [](Options& o) { o.enumAsValue = true; }},
    {"int64_as_number", [](Options& o) { o.int64 = Int64Mode::Number; }},
    {"int64_as_string", [](Options& o) { o.int64 = Int64Mode::String; }},
    {"int64_as_hexstring", [](Options& o) { o.int64 = Int64Mode::HexString; }},
    {"auto_default_values", [](Options& o) { o.defaults = DefaultMode::Auto; }},
    {"no_default_values", [](Options& o) { o.defaults = DefaultMode::None; }},
    {"use_default_values", [](Options& o) { o.defaults = DefaultMode::Copy; }},
    {"use_default_metatable", [](Options& o) { o.defaults = DefaultMode::Metatable; }},
    {"decode_default_array", [](Options& o) { o.defaultArray = true; }},
    {"no_decode_default_array", [](Options& o) { o.defaultArray = false; }},
    {"decode_default_message", [](Options& o) { o.defaultMessage = true; }},
    {"no_decode_default_message", [](Options& o) { o.defaultMessage = false; }},
    {"encode_default_values", [](Options& o) { o.encodeDefaults = true; }},
    {"no_encode_default_values", [](Options& o) { o.encodeDefaults = false; }},
    {"encode_order", [](Options& o) { o.encodeOrder = true; }},
    {"no_encode_order", [](Options& o) { o.encodeOrder = false; }},
    {"enable_hooks", [](Options& o) { o.hooks = true; }},
    {"disable_hooks", [](Options& o) { o.hooks = false; }},
    {"enable_enchooks", [](Options& o) { o.encodeHooks = true; }},
    {"disable_enchooks", [](Options& o) { o.encodeHooks = false; }},
};

int Option(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    for (const OptionEntry& entry : kOptions) {
        if (std::strcmp(entry.name, name) != 0) continue;
        StateRef state = PushState(L);
        entry.apply(state.core.options);
        // Built default tables carry enum and 64-bit forms.
        NewEnvTable(L, state.env, kBuiltDefaults);
        return 0;
    }
    return luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", name));
}

int State(lua_State* L) {
    const int n = lua_gettop(L);
    if (n > 0 && !lua_isnil(L, 1)) luaL_checkudata(L, 1, kStateMeta);
    // The previous state is always an object a script can hand back, even before any other use.
    PushState(L);
    lua_pop(L, 1);
    // Passing nil empties the holder slot, and the next PushState makes a fresh state. A script
    // can work apart after `old = pb.state(nil)` and go back with `pb.state(old)`.
    if (n > 0) {
        lua_pushvalue(L, 1);
        lua_rawseti(L, lua_upvalueindex(1), kHolderState);
    }
    return 1;
}

// Lua frees the userdata's memory but knows nothing of C++ destructors, so the shared_ptr is
// released here; without this the Core would stay allocated.
int StateGc(lua_State* L) {
    static_cast<StateBox*>(luaL_checkudata(L, 1, kStateMeta))->~StateBox();
    return 0;
}

// state:setdefault(): the state pb.unsafe.use("global") points Lua states at, in place of the one
// loaded last.
int StateSetDefault(lua_State* L) {
    auto* box = static_cast<StateBox*>(luaL_checkudata(L, 1, kStateMeta));
    std::lock_guard<std::mutex> lock(gSharedMutex);
    gShared = box->core;
    return 0;
}

int StateToString(lua_State* L) {
    lua_pushfstring(L, "pb.State: %p", lua_touserdata(L, 1));
    return 1;
}

// Characters that are not hex digits are skipped, so "0A ff" and "0Aff" give the same two bytes.
// Digits pair up from the left, and a last one without a partner yields no byte: "abc" gives the
// single byte 10 * 16 + 11 = 171.
int FromHex(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    int high = -1;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            luaL_addchar(&out, static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    luaL_pushresult(&out);
    return 1;
}

// --- pb.unsafe: raw memory

std::string_view PointerArgs(lua_State* L, int arg) {
    // Reads a pointer and, in the next argument, its length. Null and lengths outside 0 to INT_MAX
    // are refused; that the memory really has this many readable bytes is for the caller to
    // ensure.
    luaL_checktype(L, arg, LUA_TLIGHTUSERDATA);
    if (lua_touserdata(L, arg) == nullptr) luaL_typerror(L, arg, "userdata");  // a null pointer
    const lua_Number length = luaL_checknumber(L, arg + 1);
    luaL_argcheck(L, length >= 0 && length <= INT_MAX, arg + 1, "invalid length");
    return {static_cast<const char*>(lua_touserdata(L, arg)), static_cast<size_t>(length)};
}

int UnsafeLoad(lua_State* L) {
    const std::string_view bytes = PointerArgs(L, 1);
    return LoadBytes(L, bytes);
}

int UnsafeDecode(lua_State* L) {
    // The type is argument 1, pointer and length are 2 and 3, and the optional table is 4. The
    // bytes are read where they lie, without the copy StringArg makes, so hooks must leave that
    // memory unchanged during the call.
    return DecodeArgs(L, PointerArgs(L, 2), 4);
}

int UnsafeSlice(lua_State* L) {
    const std::string_view bytes = PointerArgs(L, 1);
    NewSlice(L, bytes.data(), bytes.size());
    return 1;
}

// The bytes of a string, buffer or slice as pointer and length; any other value gives a null
// pointer and 0, which the other pb.unsafe functions refuse.
int UnsafeToUserdata(lua_State* L) {
    std::string_view bytes;
    if (!ToBytes(L, 1, &bytes)) bytes = std::string_view();
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_pushnumber(L, static_cast<double>(bytes.size()));
    return 2;
}

// Switches this Lua state between its own pb state and the process-wide one. The first switch to
// "global" saves the state in use, and "local" puts it back.
int UnsafeUse(lua_State* L) {
    const char* which = luaL_checkstring(L, 1);
    std::shared_ptr<Core> shared;
    {
        std::lock_guard<std::mutex> lock(gSharedMutex);
        shared = gShared.lock();
    }
    const int holder = lua_upvalueindex(1);
    if (std::strcmp(which, "local") == 0) {
        lua_rawgeti(L, holder, kHolderLocal);
        if (!lua_isnil(L, -1)) {
            lua_rawseti(L, holder, kHolderState);
            lua_pushnil(L);
            lua_rawseti(L, holder, kHolderLocal);
        }
        lua_pushboolean(L, shared != nullptr);
        return 1;
    }
    if (std::strcmp(which, "global") != 0)
        return luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", which));
    if (shared == nullptr) {
        lua_pushboolean(L, 0);
        return 1;
    }
    lua_rawgeti(L, holder, kHolderState);
    auto* current = static_cast<StateBox*>(lua_touserdata(L, -1));
    if (current == nullptr || current->core != shared) {
        lua_rawgeti(L, holder, kHolderLocal);
        const bool saved = !lua_isnil(L, -1);
        lua_pop(L, 1);
        // At this point the current state is on top of the stack and goes into the saved slot. A
        // state saved earlier is kept, so a second "global" with a newer Core does not overwrite
        // the original.
        if (!saved) lua_rawseti(L, holder, kHolderLocal);  // the state in use until now
        // The new box shares schema and options with the other owners but has an environment of
        // its own, so hooks and default tables are not shared; Lua values cannot cross between
        // independent Lua states.
        PushNewState(L, std::move(shared));
        lua_rawseti(L, holder, kHolderState);
    }
    lua_pushboolean(L, 1);
    return 1;
}

const Function kFunctions[] = {
    {"load", Load},          {"loadfile", LoadFile}, {"clear", Clear},      {"encode", Encode},
    {"decode", Decode},      {"pack", Pack},         {"unpack", Unpack},    {"types", Types},
    {"type", Type},          {"field", Field},       {"fields", Fields},    {"enum", Enum},
    {"typefmt", TypeFormat}, {"defaults", Defaults}, {"hook", Hook},        {"encode_hook", EncodeHook},
    {"option", Option},      {"state", State},       {"tohex", BytesToHex}, {"fromhex", FromHex},
    {"result", BytesResult}, {nullptr, nullptr},
};

const Function kUnsafe[] = {
    {"load", UnsafeLoad}, {"decode", UnsafeDecode}, {"slice", UnsafeSlice}, {"touserdata", UnsafeToUserdata},
    {"use", UnsafeUse},   {nullptr, nullptr},
};

}  // namespace

// For functions that carry the holder as upvalue 1. It reads the current state without creating
// one and gives default options when there is none. The reference stays valid while the holder
// keeps that state.
const Options& CurrentOptions(lua_State* L) {
    static const Options kDefault;
    lua_rawgeti(L, lua_upvalueindex(1), kHolderState);
    auto* box = static_cast<StateBox*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return box != nullptr ? box->core->options : kDefault;
}

// Adds closures to the table at the stack top until the entry with a null name. `holder` must be
// an absolute index or an upvalue's, because a relative one would shift with each push.
void SetFunctions(lua_State* L, const Function* functions, int holder) {
    for (const Function* f = functions; f->name != nullptr; ++f) {
        lua_pushvalue(L, holder);
        lua_pushcclosure(L, f->fn, 1);
        lua_setfield(L, -2, f->name);
    }
}

}  // namespace engine::proto::pb

extern "C" int luaopen_pb(lua_State* L) {
    using namespace engine::proto::pb;
    // One holder per Lua state, so that every opening shares the current state.
    lua_pushlightuserdata(L, &gHolderKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &gHolderKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    const int holder = lua_gettop(L);
    // luaL_newmetatable returns 0 when the registry already has the metatable, so a second opening
    // does not fill it again. It pushes the table in both cases, hence the pop after the block.
    if (luaL_newmetatable(L, kStateMeta)) {
        lua_pushcfunction(L, StateGc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, StateToString);
        lua_setfield(L, -2, "__tostring");
        lua_newtable(L);
        lua_pushcfunction(L, StateSetDefault);
        lua_setfield(L, -2, "setdefault");
        lua_setfield(L, -2, "__index");
    }
    lua_pop(L, 1);

    static const luaL_Reg kNone[] = {{nullptr, nullptr}};
    // Registers the library with an empty list to get its table into package.loaded and the global
    // `pb`. The functions follow through SetFunctions, as each needs its own closure over the
    // holder.
    luaL_openlib(L, "pb", kNone, 0);
    const int module = lua_gettop(L);
    SetFunctions(L, kFunctions, holder);

    // This registry table is package.loaded, so entries placed there let require("pb.buffer") and
    // the others succeed without a search.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    const int loaded = lua_gettop(L);
    // Takes the sub-module table from the stack top and stores it twice, in the module and among
    // the loaded modules. Both stores pop one value, so the stack is level for the next
    // sub-module.
    const auto submodule = [&](const char* name, const char* full) {
        lua_pushvalue(L, -1);
        lua_setfield(L, module, name);
        lua_setfield(L, loaded, full);
    };
    OpenBuffer(L, holder);
    submodule("buffer", "pb.buffer");
    OpenSlice(L, holder);
    submodule("slice", "pb.slice");
    OpenConv(L, holder);
    submodule("conv", "pb.conv");
    OpenIo(L, holder);
    submodule("io", "pb.io");
    lua_newtable(L);
    SetFunctions(L, kUnsafe, holder);
    submodule("unsafe", "pb.unsafe");
    lua_pushvalue(L, module);
    return 1;
}
