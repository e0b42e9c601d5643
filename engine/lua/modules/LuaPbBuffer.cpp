// The byte-level submodules of "pb": pb.buffer (a growable buffer with a packing format),
// pb.slice (a reader with a stack of views), pb.conv (wire forms of numbers) and pb.io.
#include <google/protobuf/wire_format_lite.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <lua.hpp>
#include <new>

#include "engine/lua/modules/LuaPbInternal.h"
#include "engine/lua/modules/LuaProtoCodec.h"

namespace engine::proto::pb {

namespace {

using google::protobuf::internal::WireFormatLite;

// Compares metatables by identity in the registry, so another module's userdata is rejected
// without raising, unlike luaL_checkudata. A value with no metatable returns early with nothing
// pushed; otherwise both tables are popped, so the stack is left as found.
bool HasMeta(lua_State* L, int index, const char* meta) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    luaL_getmetatable(L, meta);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

// For the integer letters, case picks the width: 'i' is 32-bit and 'I' is 64-bit, and likewise for
// the others. None covers unknown letters and also the ones Packer and Unpacker handle themselves
// ('v', 'd', 'q', 's', 't', 'c'), so those must be tested before a None is treated as an error.
FieldType LetterType(char letter) {
    switch (letter) {
        case 'i':
            return FieldType::Int32;
        case 'j':
            return FieldType::SInt32;
        case 'u':
            return FieldType::UInt32;
        case 'x':
            return FieldType::Fixed32;
        case 'y':
            return FieldType::SFixed32;
        case 'I':
            return FieldType::Int64;
        case 'J':
            return FieldType::SInt64;
        case 'U':
            return FieldType::UInt64;
        case 'X':
            return FieldType::Fixed64;
        case 'Y':
            return FieldType::SFixed64;
        case 'b':
            return FieldType::Bool;
        case 'f':
            return FieldType::Float;
        case 'F':
            return FieldType::Double;
        default:
            return FieldType::None;
    }
}

// Covers the integer types whose values may not fit a double. Double itself answers false, and
// Unpacker deals with the real types before asking.
bool Is64(FieldType type) {
    switch (type) {
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64:
        case FieldType::UInt64:
        case FieldType::Fixed64:
            return true;
        default:
            return false;
    }
}

std::string BadFormat(char letter) {
    return std::string("invalid formater: '") + letter + "'";
}

// The slice's text for a length-delimited value it cannot read at 0-based `offset` of its data.
std::string BadBytes(size_t offset) {
    // Lua positions are 1-based, so a failure at data offset 0 is reported as offset 1.
    return "invalid bytes value at offset " + std::to_string(offset + 1);
}

// --- packing

// Writes the arguments from `arg` on as `format` says.
class Packer {
  public:
    // `arg` is the stack index of the next value to pack. Letters that take a value advance it,
    // while blanks and parentheses leave it alone.
    Packer(lua_State* L, std::string& out, int arg) : L_(L), w_(out), arg_(arg) {}

    // Walks the format once and writes as it goes, so a failure can leave earlier values already
    // in the output. The reason is left in `error` and `errorArg` for PackInto to pass on.
    bool Run(std::string_view format) {
        // Marks of the '(' groups still open, innermost last, so each ')' closes the most recent
        // one.
        std::vector<size_t> marks;
        for (const char c : format) {
            switch (c) {
                case ' ':
                case '\t':
                case '\r':
                case '\n':
                    break;
                case '(':
                    if (marks.size() >= static_cast<size_t>(kMaxDepth))
                        return Fail(0, "format nesting too deep");
                    marks.push_back(w_.OpenLength());
                    break;
                case ')':
                    if (marks.empty()) return Fail(0, "unexpected ')' in format");
                    w_.CloseLength(marks.back());
                    marks.pop_back();
                    break;
                case '#': {
                    // The length of what was written from a 1-based offset on (0 is the start,
                    // negative counts from the end), inserted there.
                    uint64_t bits = 0;
                    // Integer steps past the argument on success, which is why the range failure
                    // below blames arg_ - 1.
                    if (!Integer(&bits)) return false;
                    std::string& out = w_.Out();
                    auto offset = static_cast<int64_t>(bits);
                    // With 5 bytes written, -1 becomes 5 and selects the last byte, while -7
                    // becomes -1 and is refused below. The offset counts over the whole output
                    // string, including bytes a buffer held before this call.
                    if (offset < 0) offset += static_cast<int64_t>(out.size()) + 1;
                    if (offset == 0) offset = 1;
                    // One past the end is accepted and inserts a length of 0 there.
                    if (offset < 1 || offset > static_cast<int64_t>(out.size()) + 1)
                        return Fail(arg_ - 1, "encode bytes fail");
                    const auto at = static_cast<size_t>(offset - 1);
                    // The length is encoded in a string of its own because it goes into the middle
                    // of the output. It is measured before the insertion, so it doesn't count
                    // itself: with 5 bytes and offset 3, a length of 3 goes in front of the third
                    // byte.
                    std::string length;
                    WireWriter(length).Varint(out.size() - at);
                    out.insert(at, length);
                    break;
                }
                case 'v':
                case 'd':
                case 'q': {
                    uint64_t bits = 0;
                    if (!Integer(&bits)) return false;
                    // The 64-bit pattern is written as it stands, so -1 takes ten bytes as a
                    // varint.
                    if (c == 'v') w_.Varint(bits);
                    // Keeps the low 32 bits without a range check: -1 is written as 0xFFFFFFFF.
                    if (c == 'd') w_.Fixed32(static_cast<uint32_t>(bits));
                    if (c == 'q') w_.Fixed64(bits);
                    break;
                }
                case 's':
                case 't':  // the letter pb.typefmt gives string fields
                case 'c': {
                    std::string_view bytes;
                    // A Lua number is refused here rather than converted, because ToBytes takes
                    // just strings, buffers and slices.
                    if (!ToBytes(L_, arg_, &bytes))
                        return Fail(arg_, std::string("string expected, got ") + luaL_typename(L_, arg_));
                    ++arg_;
                    // 'c' writes the bare bytes with no length, so a reader has to know the count;
                    // Unpacker's 'c' takes it as an argument.
                    if (c == 'c')
                        w_.Raw(bytes);
                    else
                        w_.Bytes(bytes);
                    break;
                }
                default: {
                    const FieldType type = LetterType(c);
                    if (type == FieldType::None) return Fail(0, BadFormat(c));
                    Scalar value;
                    if (type == FieldType::Bool) {
                        // Follows Lua truth and has no type check: 0 and "" pack as true, and nil
                        // or a missing argument packs as false.
                        value.bits = lua_toboolean(L_, arg_++) ? 1 : 0;
                    } else if (type == FieldType::Float || type == FieldType::Double) {
                        // lua_isnumber also accepts strings that convert to a number, such as
                        // "1.5".
                        if (!lua_isnumber(L_, arg_)) return NumberExpected(type, "number");
                        value.real = lua_tonumber(L_, arg_++);
                    } else if (!Integer(&value.bits, type)) {
                        return false;
                    }
                    w_.Value(type, value);
                    break;
                }
            }
        }
        // A '(' without its ')' would leave a group whose length was not closed, so the whole pack
        // fails.
        if (!marks.empty()) return Fail(0, "unmatch '(' in format");
        return true;
    }

    std::string error;
    // Stack index of the argument at fault; PackInto keeps blaming the format when this is 0.
    int errorArg = 0;  // 0: the format

  private:
    bool Fail(int arg, std::string text) {
        errorArg = arg;
        error = std::move(text);
        return false;
    }

    // An integer for a raw letter, or (`typed`) for a typed one, which words its errors by type.
    bool Integer(uint64_t* bits, FieldType typed = FieldType::None) {
        // arg_ moves on success alone, so after a failure it still points at the bad argument for
        // the error text.
        const IntResult result = ToInteger(L_, arg_, bits);
        if (result == IntResult::Ok) {
            ++arg_;
            return true;
        }
        // A number such as 1.5 has the right Lua type but no integer value, so it gets
        // IntegerError's wording even for a typed letter. The other failures name the field type
        // that was expected.
        if (typed != FieldType::None && result != IntResult::NoInteger)
            return NumberExpected(typed, "number/'#number'");
        return Fail(arg_, IntegerError(L_, arg_, result));
    }

    // `what`: what the letter takes; integer letters take "#" strings as well.
    bool NumberExpected(FieldType type, const char* what) {
        return Fail(arg_, std::string(what) + " expected for type '" + FieldTypeName(type) + "', got " +
                              luaL_typename(L_, arg_));
    }

    lua_State* L_;
    WireWriter w_;
    int arg_;
};

// Packs the arguments after the format into `out` (appending). On failure `out` is as it was,
// the error text is pushed and `errorArg` names the argument to blame.
bool PackInto(lua_State* L, std::string& out, std::string_view format, int formatArg, int* errorArg) {
    // Declared outside the lambda so that Protect and the packer's own failures report through the
    // same string.
    std::string error;
    *errorArg = formatArg;
    const size_t mark = out.size();
    // The values to pack start right after the format, in both the method and the function form.
    Packer packer(L, out, formatArg + 1);
    const bool ok = Protect(error, [&] {
        if (packer.Run(format)) return true;
        error = packer.error;
        // Zero means the format is at fault, which the default set above already says.
        if (packer.errorArg != 0) *errorArg = packer.errorArg;
        return false;
    });
    if (!ok) {
        out.resize(mark);
        // The text goes on top of the stack, where BufferPack looks for it.
        lua_pushlstring(L, error.data(), error.size());
    }
    return ok;
}

// --- buffers

Buffer& CheckBuffer(lua_State* L, int index) {
    // Raises a Lua argument error on any other value, so callers can use the reference without a
    // check.
    return *static_cast<Buffer*>(luaL_checkudata(L, index, kBufferMeta));
}

// Appends the arguments from `first` on (strings, buffers, slices) to the buffer.
void Append(lua_State* L, Buffer& buffer, int first) {
    // Checks each argument before anything is appended, so a bad one raises while the buffer still
    // has its old contents.
    const int top = lua_gettop(L);
    for (int i = first; i <= top; ++i) {
        std::string_view bytes;
        if (!ToBytes(L, i, &bytes)) BytesArgError(L, i);
    }
    const bool ok = Try([&] {
        for (int i = first; i <= top; ++i) {
            std::string_view bytes;
            // Asked again for each argument instead of keeping the first pass's views: if an
            // argument is this same buffer, an earlier append may have moved its bytes.
            ToBytes(L, i, &bytes);
            buffer.bytes.append(bytes.data(), bytes.size());
        }
    });
    // The error is raised outside the lambda because a Lua error may leave by longjmp, which would
    // skip C++ cleanup inside it.
    if (!ok) luaL_error(L, "not enough memory");
}

// `first` is the index of the first initial value. The new userdata is inserted there, which
// shifts the values up by one, so Append starts at first + 1; the final settop leaves the buffer
// as the single result.
int BufferNewAt(lua_State* L, int first) {
    void* memory = lua_newuserdata(L, sizeof(Buffer));
    // Constructed before the metatable is attached, since __gc runs the destructor and must find a
    // live object. Once attached, an error in Append still lets the collector clean up.
    auto* buffer = new (memory) Buffer();
    luaL_getmetatable(L, kBufferMeta);
    lua_setmetatable(L, -2);
    lua_insert(L, first);
    Append(L, *buffer, first + 1);
    lua_settop(L, first);
    return 1;
}

int BufferNew(lua_State* L) {
    return BufferNewAt(L, 1);
}

int BufferCall(lua_State* L) {
    // __call passes the called table as the first argument; removing it makes the stack look like
    // a call to `new`.
    lua_remove(L, 1);  // the module table
    return BufferNewAt(L, 1);
}

// Serves two forms, told apart by the first argument. With a buffer in front, the values are
// appended to it and the buffer is returned for chaining; with a format in front, they are packed
// into a temporary and returned as a string.
int BufferPack(lua_State* L) {
    const bool method = HasMeta(L, 1, kBufferMeta);
    const int formatArg = method ? 2 : 1;
    size_t length = 0;
    const char* format = luaL_checklstring(L, formatArg, &length);
    int errorArg = 0;
    bool ok = false;
    if (method) {
        ok = PackInto(L, CheckBuffer(L, 1).bytes, std::string_view(format, length), formatArg, &errorArg);
        // Success leaves just the buffer as the result. On failure the stack is kept, because the
        // error text is on its top.
        lua_settop(L, ok ? 1 : lua_gettop(L));
    } else {
        std::string out;
        ok = PackInto(L, out, std::string_view(format, length), formatArg, &errorArg);
        if (ok) lua_pushlstring(L, out.data(), out.size());
    }
    // Raised after the temporary string's block has ended, so a longjmp cannot skip its
    // destructor.
    if (!ok) return luaL_argerror(L, errorArg, lua_tostring(L, -1));
    return 1;
}

int BufferReset(lua_State* L) {
    Buffer& buffer = CheckBuffer(L, 1);
    buffer.bytes.clear();
    Append(L, buffer, 2);
    lua_settop(L, 1);
    return 1;
}

int BufferDelete(lua_State* L) {
    // Swapping with an empty temporary gives the storage back at once, where clear() would
    // normally keep the capacity. The userdata stays valid and can be filled again.
    std::string().swap(CheckBuffer(L, 1).bytes);
    return 0;
}

int BufferLength(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(CheckBuffer(L, 1).bytes.size()));
    return 1;
}

int BufferToString(lua_State* L) {
    lua_pushfstring(L, "pb.Buffer: %p", lua_touserdata(L, 1));
    return 1;
}

int BufferGc(lua_State* L) {
    // Lua owns and frees the userdata block, so just the destructor runs here, as the counterpart
    // of the placement new in BufferNewAt.
    CheckBuffer(L, 1).~Buffer();
    return 0;
}

// --- slices

Slice& CheckSlice(lua_State* L, int index) {
    return *static_cast<Slice*>(luaL_checkudata(L, index, kSliceMeta));
}

// Points the slice at the bytes argument `arg` (range i, j after it), keeping them alive in the
// slice's environment; no argument empties it.
void SetSliceData(lua_State* L, int sliceIndex, Slice& slice, int arg) {
    std::string_view bytes;
    const bool empty = lua_isnoneornil(L, arg);
    if (!empty && !ToBytes(L, arg, &bytes)) BytesArgError(L, arg);
    size_t begin = 0;
    size_t end = 0;
    if (!empty) Range(L, arg + 1, bytes.size(), &begin, &end);
    // This table becomes the slice's environment and holds the string at index 1, so the collector
    // cannot free the bytes `data` points to.
    lua_newtable(L);
    slice.data = nullptr;
    slice.size = 0;
    if (!empty) {
        // Lua strings are immutable, so a string is shared without a copy.
        if (lua_type(L, arg) == LUA_TSTRING)
            lua_pushvalue(L, arg);
        else
            lua_pushlstring(L, bytes.data(), bytes.size());  // a copy that cannot change under the slice
        size_t length = 0;
        // The pointer stays valid as long as the string is reachable, which the table entry set
        // below ensures.
        slice.data = lua_tolstring(L, -1, &length);
        slice.size = length;
        lua_rawseti(L, -2, 1);
    }
    if (!Try([&] { slice.views.assign(1, Slice::View{begin, begin, end}); }))
        luaL_error(L, "not enough memory");
    // Done last: until here the old environment keeps the old data alive, which matters when the
    // argument is a slice over that same data, such as the slice being reset.
    lua_setfenv(L, sliceIndex);
}

int SliceNewAt(lua_State* L, int arg) {
    // Pads a missing i and j with nil before the userdata is pushed. Without this, the new slice
    // in slice.new("x") would land at the index of i and be read as a number.
    lua_settop(L, arg + 2);  // data, i, j
    Slice* slice = NewSlice(L, nullptr, 0);
    SetSliceData(L, lua_gettop(L), *slice, arg);
    return 1;
}

int SliceNew(lua_State* L) {
    return SliceNewAt(L, 1);
}

int SliceCall(lua_State* L) {
    // The module table sits at index 1 when called through __call, so the data starts at 2.
    return SliceNewAt(L, 2);
}

// Reads values from the slice's current view as `format` says, pushing one result per value.
class Unpacker {
  public:
    // `arg` is the first argument after the format; just '*', '+' and 'c' take one.
    Unpacker(lua_State* L, Slice& slice, int arg, Int64Mode mode)
        : L_(L), slice_(slice), arg_(arg), mode_(mode) {}

    bool Run(std::string_view format) {
        for (const char c : format) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            // Results pile up on the Lua stack, which guarantees a C function few free slots, so
            // room is requested at each letter. lua_checkstack returns false instead of raising.
            if (!lua_checkstack(L_, 4)) return Fail("too many results");
            // A reference, so position changes are kept in the slice and the next unpack call
            // continues from there.
            Slice::View& view = slice_.Current();
            switch (c) {
                case '@':
                    // Reports the position as 1-based; once the view is fully read it is one past
                    // the last byte.
                    lua_pushnumber(L_, static_cast<double>(view.pos + 1));
                    ++results;
                    continue;
                case '*':
                case '+': {
                    lua_Number n = 0;
                    if (!Number(&n)) return false;
                    // '*' is absolute and '+' is relative. With the view ending at 10, '*' with 1
                    // goes to offset 0 and with -1 to offset 9, the last byte; '+' with -2 from
                    // offset 3 goes to 1. '*' counts from the start of the data, not of the view,
                    // and the result is then bounded to the view.
                    double target = c == '*' ? (n < 0 ? static_cast<double>(view.end) + n : n - 1)
                                             : static_cast<double>(view.pos) + n;
                    view.pos = static_cast<size_t>(
                        Bounded(target, static_cast<double>(view.start), static_cast<double>(view.end)));
                    continue;
                }
                case 'c': {
                    lua_Number n = 0;
                    if (!Number(&n)) return false;
                    // Written as !(n >= 0) so that NaN is refused along with negative counts. The
                    // upper limit is what remains in the current view, and a count of 0 gives an
                    // empty string even at the end.
                    if (!(n >= 0) || n > static_cast<double>(view.end - view.pos))
                        return Fail("invalid sub string at offset " + std::to_string(view.pos + 1));
                    lua_pushlstring(L_, slice_.data + view.pos, static_cast<size_t>(n));
                    view.pos += static_cast<size_t>(n);
                    ++results;
                    continue;
                }
                default:
                    break;
            }
            // The letter is still checked here, so an unknown one fails the same way whether or
            // not any data is left.
            if (view.pos >= view.end) {  // past the end: nil
                if (c != 'v' && c != 'd' && c != 'q' && c != 's' && c != 't' &&
                    LetterType(c) == FieldType::None)
                    return Fail(BadFormat(c));
                lua_pushnil(L_);
                ++results;
                continue;
            }
            // The reader is given just the rest of the current view, so a value cannot run on into
            // the bytes of an enclosing view.
            WireReader in(slice_.data + view.pos, view.end - view.pos, view.pos);
            Scalar value;
            std::string error;
            bool ok = true;
            switch (c) {
                // Raw wire values are unsigned.
                case 'v':
                    ok = in.Read(FieldType::UInt64, &value, &error);
                    if (ok) PushInt64(L_, value.bits, false, mode_);
                    break;
                case 'd':
                    ok = in.Read(FieldType::Fixed32, &value, &error);
                    // 32 bits fit a double exactly, so the int64 mode plays no part here.
                    if (ok) lua_pushnumber(L_, static_cast<double>(value.bits));
                    break;
                case 'q':
                    ok = in.Read(FieldType::Fixed64, &value, &error);
                    if (ok) PushInt64(L_, value.bits, false, mode_);
                    break;
                case 's':
                case 't':  // the letter pb.typefmt gives string fields
                    ok = in.ReadBytes(&value.bytes, &error);
                    if (ok)
                        lua_pushlstring(L_, value.bytes.data(), value.bytes.size());
                    else
                        error = BadBytes(view.pos);
                    break;
                default: {
                    const FieldType type = LetterType(c);
                    if (type == FieldType::None) return Fail(BadFormat(c));
                    ok = in.Read(type, &value, &error);
                    if (!ok) break;
                    if (type == FieldType::Bool)
                        lua_pushboolean(L_, value.bits != 0);
                    else if (type == FieldType::Float || type == FieldType::Double)
                        lua_pushnumber(L_, value.real);
                    else if (Is64(type))
                        PushInt64(L_, value.bits, IsSignedInteger(type), mode_);
                    else
                        lua_pushnumber(L_, static_cast<double>(static_cast<int64_t>(value.bits)));
                    break;
                }
            }
            if (!ok) return Fail(error);
            // Reached after a successful read alone: a failing value leaves the position in front
            // of it, while the letters before it stay consumed.
            view.pos += in.Offset();
            ++results;
        }
        return true;
    }

    int results = 0;
    std::string error;
    // Set by Number when an argument has the wrong type; RunUnpacker then raises an argument error
    // instead of a plain one.
    int errorArg = 0;  // an argument error when not 0

  private:
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }

    bool Number(lua_Number* out) {
        // Strings that convert to a number pass as well, and the argument is consumed just when it
        // is accepted.
        if (!lua_isnumber(L_, arg_)) {
            errorArg = arg_;
            return Fail(std::string("number expected, got ") + luaL_typename(L_, arg_));
        }
        *out = lua_tonumber(L_, arg_++);
        return true;
    }

    lua_State* L_;
    Slice& slice_;
    int arg_;
    Int64Mode mode_;
};

// Returns the number of values pushed, which Lua takes from the top of the stack, so nothing may
// be pushed after a successful run.
int RunUnpacker(lua_State* L, Slice& slice, int formatArg) {
    size_t length = 0;
    const char* format = luaL_checklstring(L, formatArg, &length);
    // Stack height before any result, so a failure halfway can drop the partial results.
    const int top = lua_gettop(L);
    const Int64Mode mode = CurrentOptions(L).int64;
    std::string error;
    int results = 0;
    int errorArg = 0;
    bool ok = false;
    {
        Unpacker unpacker(L, slice, formatArg + 1, mode);
        ok = Protect(error, [&] {
            if (unpacker.Run(std::string_view(format, length))) return true;
            error = unpacker.error;
            errorArg = unpacker.errorArg;
            return false;
        });
        results = unpacker.results;
        if (!ok) {
            lua_settop(L, top);
            lua_pushlstring(L, error.data(), error.size());
        }
    }
    // A wrong argument is blamed by its index, while bad data or a bad format is raised as plain
    // text, to which lua_error adds no position.
    if (!ok) return errorArg != 0 ? luaL_argerror(L, errorArg, lua_tostring(L, -1)) : lua_error(L);
    return results;
}

int SliceUnpack(lua_State* L) {
    // Called on a slice, this reads from its current view and moves its position. Other byte
    // values get a temporary slice, so repeated calls on them start from the first byte again.
    if (HasMeta(L, 1, kSliceMeta)) return RunUnpacker(L, CheckSlice(L, 1), 2);
    std::string_view bytes;
    if (!ToBytes(L, 1, &bytes)) BytesArgError(L, 1);
    // A reader over the argument for this call only; it keeps the bytes alive in its place.
    Slice* slice = NewSlice(L, bytes.data(), bytes.size());
    // lua_replace below drops the original argument from the stack, so this environment table
    // becomes what keeps it reachable during the call.
    lua_newtable(L);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    // Puts the temporary slice at index 1, so the format is at index 2 in both forms.
    lua_replace(L, 1);
    return RunUnpacker(L, *slice, 2);
}

// Without a range, reads a length-delimited value at the current position, makes its contents the
// new view and moves the parent past it, so that leave continues after the value. With a range,
// opens a view on those positions and leaves the parent's position alone. A nil second argument
// selects the first form even if a third is given.
int SliceEnter(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    // Refers into `views`, so it must not be used after the push_back below, which may move the
    // elements.
    Slice::View& view = slice.Current();
    Slice::View next;
    if (lua_isnoneornil(L, 2)) {
        bool ok = false;
        {
            std::string error;
            std::string_view bytes;
            WireReader in(slice.data + view.pos, view.end - view.pos, view.pos);
            ok = Protect(error, [&] {
                if (in.ReadBytes(&bytes, &error)) return true;
                error = "bytes wireformat expected at offset " + std::to_string(view.pos + 1);
                return false;
            });
            if (ok) {
                // `bytes` points into the slice's own data, so the difference is its offset. For
                // the bytes 03 61 62 63 08 read from offset 0, the new view covers 1 to 4 and the
                // parent moves to 4.
                next.start = next.pos = static_cast<size_t>(bytes.data() - slice.data);
                next.end = next.start + bytes.size();
                view.pos += in.Offset();
            } else {
                lua_pushlstring(L, error.data(), error.size());
            }
        }
        // Raised after the block has ended, so that the strings in it are already destroyed if the
        // error leaves by longjmp.
        if (!ok) return lua_error(L);
    } else {
        const auto position = [&](int arg, lua_Number fallback) {
            lua_Number n = luaL_optnumber(L, arg, fallback);
            // Negative positions count back from the end of the current view: with the view ending
            // at 8, -1 becomes 8, its last byte.
            if (n < 0) n += static_cast<lua_Number>(view.end) + 1;
            return static_cast<size_t>(
                Bounded(n, static_cast<lua_Number>(view.start) + 1, static_cast<lua_Number>(view.end) + 1));
        };
        // With a view of offsets 2 to 8, enter(4, 5) gives i = 4 and j = 5, hence offsets 3 to 5.
        // enter(1, -1) has i raised to 3, the view's first byte, and so covers the same view
        // again.
        const size_t i = position(2, 1);
        size_t j = position(3, -1);
        // `position` allows one past the end, which is right for the start of an empty view but
        // too far for an inclusive last byte.
        if (j > view.end) j = view.end;
        next.start = next.pos = i - 1;
        // A range whose end lies before its start becomes an empty view at the start, so start
        // never exceeds end.
        next.end = j < i - 1 ? i - 1 : j;
    }
    if (!Try([&] { slice.views.push_back(next); })) return luaL_error(L, "not enough memory");
    lua_settop(L, 1);
    return 1;
}

// Closes `count` views, one by default, and returns the slice and the number of views left. The
// bounds turn a negative count into 0 and keep large ones within int for the message.
int SliceLeave(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    auto count = static_cast<lua_Integer>(Bounded(luaL_optnumber(L, 2, 1), 0, 1e9));
    const auto levels = static_cast<lua_Integer>(slice.views.size());
    if (count > levels)
        return luaL_error(L, "level (%d) exceed max level %d", static_cast<int>(count),
                          static_cast<int>(levels));
    // The bottom view stays, since Current needs one: with 3 views, leave(3) is accepted and
    // leaves 1, while leave(4) raises.
    while (count-- > 0 && slice.views.size() > 1)
        slice.views.pop_back();
    lua_settop(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(slice.views.size()));
    return 2;
}

// Without an argument, returns the number of views. With one, returns position, start and end of
// that view, where 1 is the bottom and -1 the current one; a level outside the stack returns no
// values.
int SliceLevel(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    const auto levels = static_cast<lua_Integer>(slice.views.size());
    if (lua_isnoneornil(L, 2)) {
        lua_pushinteger(L, levels);
        return 1;
    }
    auto n = static_cast<lua_Integer>(Bounded(luaL_checknumber(L, 2), -1e9, 1e9));
    if (n < 0) n += levels + 1;
    if (n < 1 || n > levels) return 0;
    const Slice::View& view = slice.views[static_cast<size_t>(n - 1)];
    // Position and start turn 1-based by adding 1. The exclusive 0-based end already equals the
    // 1-based last byte: offsets 2 to 8 with position 4 give 5, 3, 8.
    lua_pushinteger(L, static_cast<lua_Integer>(view.pos + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(view.start + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(view.end));
    return 3;
}

int SliceLength(lua_State* L) {
    // Counts the same bytes that ToBytes yields for a slice, not the size of the whole data.
    lua_pushinteger(L, static_cast<lua_Integer>(CheckSlice(L, 1).Rest().size()));
    return 1;
}

int SliceReset(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    // The new data and its optional range are at 2, 3 and 4. Views opened by enter are dropped,
    // because the stack is rebuilt with a single view.
    SetSliceData(L, 1, slice, 2);
    lua_settop(L, 1);
    return 1;
}

int SliceDelete(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    // Drops extra arguments, which SetSliceData would otherwise take as new data.
    lua_settop(L, 1);
    SetSliceData(L, 1, slice, 2);  // no data: empty
    return 0;
}

int SliceToString(lua_State* L) {
    lua_pushfstring(L, "pb.Slice: %p", lua_touserdata(L, 1));
    return 1;
}

int SliceGc(lua_State* L) {
    // Runs just the destructor; Lua frees the block itself, and the environment table is collected
    // like any other.
    CheckSlice(L, 1).~Slice();
    return 0;
}

// --- conv

uint64_t IntegerArg(lua_State* L, int index) {
    uint64_t bits = 0;
    const IntResult result = ToInteger(L, index, &bits);
    if (result != IntResult::Ok) IntegerArgError(L, index, result);
    return bits;
}

// A 32-bit result as a 64-bit wire value read unsigned, as the int64 mode gives it: -1 from
// encode_int32 is "#18446744073709551615" as a string and -1 as a number.
void PushNumber32(lua_State* L, int64_t value) {
    PushInt64(L, static_cast<uint64_t>(value), false, CurrentOptions(L).int64);
}

int EncodeInt32(lua_State* L) {
    // The cast keeps the low 32 bits and the sign is then extended: 4294967295 becomes -1.
    PushNumber32(L, static_cast<int32_t>(IntegerArg(L, 1)));
    return 1;
}
int EncodeUInt32(lua_State* L) {
    // Zero-extended instead, so -1 becomes 4294967295.
    PushNumber32(L, static_cast<uint32_t>(IntegerArg(L, 1)));
    return 1;
}
int EncodeSInt32(lua_State* L) {
    // ZigZag interleaves the signs to keep small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3.
    PushNumber32(L, WireFormatLite::ZigZagEncode32(static_cast<int32_t>(IntegerArg(L, 1))));
    return 1;
}
int DecodeSInt32(lua_State* L) {
    PushNumber32(L, WireFormatLite::ZigZagDecode32(static_cast<uint32_t>(IntegerArg(L, 1))));
    return 1;
}
int EncodeSInt64(lua_State* L) {
    PushInt64(L, WireFormatLite::ZigZagEncode64(static_cast<int64_t>(IntegerArg(L, 1))), false,
              CurrentOptions(L).int64);
    return 1;
}
int DecodeSInt64(lua_State* L) {
    // Pushed as signed, unlike the encoders: 3 gives -2 in every int64 mode.
    PushInt64(L, static_cast<uint64_t>(WireFormatLite::ZigZagDecode64(IntegerArg(L, 1))), true,
              CurrentOptions(L).int64);
    return 1;
}
int EncodeFloat(lua_State* L) {
    // Gives the bit pattern of the float, not its value: 1.0 becomes 1065353216 (0x3F800000).
    PushNumber32(L, WireFormatLite::EncodeFloat(ToFloat(luaL_checknumber(L, 1))));
    return 1;
}
int DecodeFloat(lua_State* L) {
    lua_pushnumber(L, WireFormatLite::DecodeFloat(static_cast<uint32_t>(IntegerArg(L, 1))));
    return 1;
}
int EncodeDouble(lua_State* L) {
    // The pattern uses all 64 bits, so the int64 mode shapes the result: 1.0 is
    // "#4607182418800017408" in string mode.
    PushInt64(L, WireFormatLite::EncodeDouble(luaL_checknumber(L, 1)), false, CurrentOptions(L).int64);
    return 1;
}
int DecodeDouble(lua_State* L) {
    // Accepts the "#" strings that encode_double returns, so the exact bits can make the round
    // trip.
    lua_pushnumber(L, WireFormatLite::DecodeDouble(IntegerArg(L, 1)));
    return 1;
}

// --- io

int Failure(lua_State* L, const char* what) {
    // Taken first, because the Lua calls below may allocate and change errno. The result is the
    // usual Lua pair of nil and a message, prefixed with `what` when there is one.
    const int error = errno;
    lua_pushnil(L);
    if (what != nullptr)
        lua_pushfstring(L, "%s: %s", what, std::strerror(error));
    else
        lua_pushstring(L, std::strerror(error));
    return 2;
}

// Without a path, reads standard input to its end and leaves it open.
int IoRead(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : stdin;
    if (file == nullptr) return Failure(L, path);
    bool read = false;
    int failure = 0;
    {
        std::string bytes;
        const bool ok = Try([&] {
            read = ReadAll(file, &bytes);
            // Saved inside the lambda, before fclose or a Lua call can overwrite it.
            failure = errno;
        });
        if (path != nullptr) std::fclose(file);
        if (!ok) {
            read = false;
            // A failure caught by Try leaves no errno of its own, so it is reported as out of
            // memory.
            failure = ENOMEM;
        } else if (read) {
            lua_pushlstring(L, bytes.data(), bytes.size());
        }
    }
    if (!read) {
        // Failure reads errno, so the saved value is put back first.
        errno = failure;
        return Failure(L, path);
    }
    return 1;
}

// Stops at the first short write and leaves errno for the caller. An argument of the wrong type
// raises from here, so a caller that owns an open file must check the arguments first, as IoDump
// does.
bool WriteArgs(lua_State* L, std::FILE* file, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        std::string_view bytes;
        if (!ToBytes(L, i, &bytes)) BytesArgError(L, i);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    }
    return true;
}

int IoWrite(lua_State* L) {
    // Output is buffered, so a write error may not show until the flush.
    if (!WriteArgs(L, stdout, 1) || std::fflush(stdout) != 0) return Failure(L, nullptr);
    lua_pushboolean(L, 1);
    return 1;
}

int IoDump(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    // Checked before fopen, because "wb" empties an existing file and an error raised later would
    // leave the file open.
    for (int i = 2; i <= lua_gettop(L); ++i) {
        std::string_view bytes;
        if (!ToBytes(L, i, &bytes)) BytesArgError(L, i);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return Failure(L, path);
    const bool written = WriteArgs(L, file, 2);
    // fclose may change errno, so the reason for a failed write is kept and restored below.
    const int error = errno;
    // fclose comes first in the condition so that it runs in either case. Its own result counts
    // too, since buffered bytes may be written just then.
    if (std::fclose(file) != 0 || !written) {
        if (!written) errno = error;
        return Failure(L, path);
    }
    lua_pushboolean(L, 1);
    return 1;
}

// Gives the table on top of the stack a metatable whose __call runs `call`, and leaves that table
// on top.
void SetCall(lua_State* L, int (*call)(lua_State*)) {
    lua_newtable(L);
    lua_pushcfunction(L, call);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

}  // namespace

// --- shared helpers

Buffer* ToBuffer(lua_State* L, int index) {
    // Returns null for any other value instead of raising, which lets ToBytes try one type after
    // another.
    return HasMeta(L, index, kBufferMeta) ? static_cast<Buffer*>(lua_touserdata(L, index)) : nullptr;
}

Slice* ToSlice(lua_State* L, int index) {
    return HasMeta(L, index, kSliceMeta) ? static_cast<Slice*>(lua_touserdata(L, index)) : nullptr;
}

// The view is borrowed, not copied: it holds while the Lua value stays reachable and, for a
// buffer, until its bytes change. Numbers are refused; lua_tolstring would convert one in place on
// the stack.
bool ToBytes(lua_State* L, int index, std::string_view* out) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* data = lua_tolstring(L, index, &length);
        *out = std::string_view(data, length);
        return true;
    }
    if (Buffer* buffer = ToBuffer(L, index)) {
        *out = buffer->bytes;
        return true;
    }
    if (Slice* slice = ToSlice(L, index)) {
        *out = slice->Rest();
        return true;
    }
    return false;
}

// Numbers and plain numeric strings go through a double, while "#" strings are parsed digit by
// digit and keep all 64 bits. So "9007199254740993" loses its last bit and "#9007199254740993"
// does not. `bits` receives the two's complement pattern.
IntResult ToInteger(lua_State* L, int index, uint64_t* bits) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        std::string_view digits(text, length);
        const bool hash = !digits.empty() && digits.front() == '#';
        // Strings Lua cannot read as a number take this path too, even without the '#'.
        if (hash || !lua_isnumber(L, index)) {
            if (hash) digits.remove_prefix(1);
            bool negative = false;
            // Each '-' flips the sign, so "#--5" is 5.
            while (!digits.empty() && digits.front() == '-') {
                negative = !negative;
                digits.remove_prefix(1);
            }
            if (!ParseHashInteger(digits, bits)) return IntResult::BadFormat;
            // Two's complement negation on unsigned bits, which cannot overflow: "#-5" gives
            // 0xFFFFFFFFFFFFFFFB.
            if (negative) *bits = ~*bits + 1;
            return IntResult::Ok;
        }
    } else if (type != LUA_TNUMBER) {
        return IntResult::BadType;
    }
    int64_t value = 0;
    if (!NumberToInt64(lua_tonumber(L, index), &value)) return IntResult::NoInteger;
    *bits = static_cast<uint64_t>(value);
    return IntResult::Ok;
}

// Must be called with the same index that ToInteger refused. BadFormat arises for strings alone,
// so lua_tostring has text to return there.
std::string IntegerError(lua_State* L, int index, IntResult result) {
    if (result == IntResult::NoInteger) return "number has no integer representation";
    if (result == IntResult::BadFormat)
        return std::string("integer format error: '") + lua_tostring(L, index) + "'";
    return std::string("number/string expected, got ") + luaL_typename(L, index);
}

int IntegerArgError(lua_State* L, int index, IntResult result) {
    // Copies the text to the Lua stack, so the std::string is gone before luaL_argerror raises.
    lua_pushstring(L, IntegerError(L, index, result).c_str());
    return luaL_argerror(L, index, lua_tostring(L, -1));
}

int BytesArgError(lua_State* L, int index) {
    return luaL_argerror(L, index,
                         lua_pushfstring(L, "string/buffer/slice expected, got %s", luaL_typename(L, index)));
}

// Values that fit 32 bits are pushed as plain numbers in every mode: -2147483648 to 4294967295
// when signed, up to 4294967295 when unsigned. Larger ones depend on the mode: signed -2147483649
// becomes "#-2147483649" or "#-0x80000001". ToInteger reads the decimal form back without going
// through a double.
void PushInt64(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode) {
    const auto value = static_cast<int64_t>(bits);
    const bool small =
        isSigned ? value >= INT32_MIN && value <= static_cast<int64_t>(UINT32_MAX) : bits <= UINT32_MAX;
    // Number mode converts through int64, so an unsigned 18446744073709551615 is pushed as -1, and
    // magnitudes above 2^53 may be rounded.
    if (mode == Int64Mode::Number || small) {
        lua_pushnumber(L, static_cast<double>(value));
        return;
    }
    // The longest text is 21 characters, such as "#18446744073709551615", so it fits with its
    // terminator.
    char text[32];
    const bool negative = isSigned && value < 0;
    // Negated as unsigned, so that INT64_MIN also gets its magnitude, 9223372036854775808.
    const uint64_t magnitude = negative ? ~bits + 1 : bits;
    if (mode == Int64Mode::String)
        std::snprintf(text, sizeof text, "#%s%llu", negative ? "-" : "",
                      static_cast<unsigned long long>(magnitude));
    else
        std::snprintf(text, sizeof text, "#%s0x%llX", negative ? "-" : "",
                      static_cast<unsigned long long>(magnitude));
    lua_pushstring(L, text);
}

// Turns Lua's inclusive 1-based i and j, at iArg and iArg + 1, into a half-open 0-based range. For
// size 6 and i = -3 with j missing, i becomes 4 and j becomes 6, giving 3 to 6. Both are bounded
// to the data, so positions outside it shorten the range instead of raising.
void Range(lua_State* L, int iArg, size_t size, size_t* begin, size_t* end) {
    const auto length = static_cast<lua_Number>(size);
    lua_Number i = luaL_optnumber(L, iArg, 1);
    lua_Number j = luaL_optnumber(L, iArg + 1, -1);
    if (i < 0) i += length + 1;
    if (j < 0) j += length + 1;
    i = Bounded(i, 1, length + 1);
    j = Bounded(j, 0, length);
    // Reversed ranges and empty data end here: size 0 gives i = 1 and j = 0.
    if (i > j) {
        *begin = *end = 0;
        return;
    }
    *begin = static_cast<size_t>(i) - 1;
    *end = static_cast<size_t>(j);
}

// Shared by pb.buffer and pb.slice, and works on a plain string too. A slice gives what is left of
// its current view, so i and j count from its read position.
int BytesResult(lua_State* L) {
    std::string_view bytes;
    if (!ToBytes(L, 1, &bytes)) BytesArgError(L, 1);
    return PushRange(L, bytes, 2, false);
}

int BytesToHex(lua_State* L) {
    std::string_view bytes;
    if (!ToBytes(L, 1, &bytes)) BytesArgError(L, 1);
    return PushRange(L, bytes, 2, true);
}

// `iArg` is the index of the optional i, with j after it; the selected part is pushed as a string,
// or as hex text.
int PushRange(lua_State* L, std::string_view bytes, int iArg, bool hex) {
    size_t begin = 0;
    size_t end = 0;
    Range(L, iArg, bytes.size(), &begin, &end);
    if (hex)
        PushHex(L, bytes.substr(begin, end - begin));
    else
        lua_pushlstring(L, bytes.data() + begin, end - begin);
    return 1;
}

// Two upper-case digits per byte with a space between bytes: the bytes 10 and 255 give "0A FF".
void PushHex(lua_State* L, std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) luaL_addchar(&out, ' ');
        // char may be signed, and a negative value would index kDigits out of range.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        luaL_addchar(&out, kDigits[byte >> 4]);
        luaL_addchar(&out, kDigits[byte & 15]);
    }
    luaL_pushresult(&out);
}

// Appends to `out` in pieces, so it needs no file size and works for standard input. The append
// may throw, which is why IoRead calls it inside Try.
bool ReadAll(std::FILE* file, std::string* out) {
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        out->append(chunk, got);
        // A short count means end of file or an error, and ferror tells which. A file of exactly
        // 65536 bytes takes a second read that returns 0.
        if (got < sizeof chunk) return std::ferror(file) == 0;
    }
}

// Leaves the new userdata on top of the stack and borrows `data`: the caller must keep the bytes
// alive through the slice's environment.
Slice* NewSlice(lua_State* L, const char* data, size_t size) {
    void* memory = lua_newuserdata(L, sizeof(Slice));
    auto* slice = new (memory) Slice();
    luaL_getmetatable(L, kSliceMeta);
    // Attached before the views are allocated, so __gc destroys the object even if the error below
    // is raised.
    lua_setmetatable(L, -2);
    slice->data = data;
    slice->size = size;
    // Sets up the bottom view over the whole data, which SliceLeave does not remove.
    if (!Try([&] { slice->views.assign(1, Slice::View{0, 0, size}); })) luaL_error(L, "not enough memory");
    return slice;
}

// A submodule whose table is also the __index of its userdata's metatable `meta`; calling the
// module makes a new userdata.
void OpenObjectModule(lua_State* L, int holder, const Function* functions, lua_CFunction call,
                      const char* meta, lua_CFunction length, lua_CFunction toString, lua_CFunction gc) {
    lua_newtable(L);
    SetFunctions(L, functions, holder);
    SetCall(L, call);
    // Creates the metatable just the first time in a Lua state. If the module is opened again, the
    // registered one is kept, and its __index still refers to the first module table.
    if (luaL_newmetatable(L, meta)) {
        const luaL_Reg methods[] = {
            {"__len", length}, {"__tostring", toString}, {"__gc", gc}, {nullptr, nullptr}};
        // The module table doubles as the method table, so buf:pack(...) and pb.buffer.pack(buf,
        // ...) reach the same function.
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, "__index");
        luaL_register(L, nullptr, methods);
    }
    // Pops the metatable and leaves the module table on top for the caller.
    lua_pop(L, 1);
}

void OpenBuffer(lua_State* L, int holder) {
    static const Function kBuffer[] = {
        {"new", BufferNew},     {"pack", BufferPack},     {"result", BytesResult}, {"tohex", BytesToHex},
        {"reset", BufferReset}, {"delete", BufferDelete}, {nullptr, nullptr},
    };
    OpenObjectModule(L, holder, kBuffer, BufferCall, kBufferMeta, BufferLength, BufferToString, BufferGc);
}

void OpenSlice(lua_State* L, int holder) {
    static const Function kSlice[] = {
        {"new", SliceNew},       {"unpack", SliceUnpack}, {"enter", SliceEnter}, {"leave", SliceLeave},
        {"level", SliceLevel},   {"result", BytesResult}, {"tohex", BytesToHex}, {"reset", SliceReset},
        {"delete", SliceDelete}, {nullptr, nullptr},
    };
    OpenObjectModule(L, holder, kSlice, SliceCall, kSliceMeta, SliceLength, SliceToString, SliceGc);
}

// The int32 and uint32 entries use one function for both directions, since each way is the same
// cast to 32 bits. The sint, float and double entries need a separate inverse.
void OpenConv(lua_State* L, int holder) {
    static const Function kConv[] = {
        {"encode_int32", EncodeInt32},
        {"decode_int32", EncodeInt32},
        {"encode_uint32", EncodeUInt32},
        {"decode_uint32", EncodeUInt32},
        {"encode_sint32", EncodeSInt32},
        {"decode_sint32", DecodeSInt32},
        {"encode_sint64", EncodeSInt64},
        {"decode_sint64", DecodeSInt64},
        {"encode_float", EncodeFloat},
        {"decode_float", DecodeFloat},
        {"encode_double", EncodeDouble},
        {"decode_double", DecodeDouble},
        {nullptr, nullptr},
    };
    lua_newtable(L);
    SetFunctions(L, kConv, holder);
}

void OpenIo(lua_State* L, int holder) {
    static const Function kIo[] = {
        {"read", IoRead}, {"write", IoWrite}, {"dump", IoDump}, {nullptr, nullptr}};
    lua_newtable(L);
    SetFunctions(L, kIo, holder);
}

}  // namespace engine::proto::pb
