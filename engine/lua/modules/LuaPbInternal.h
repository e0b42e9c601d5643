#pragma once
// Pieces of the "pb" module shared by its files (LuaPb.cpp: types, codec and state;
// LuaPbBuffer.cpp: the buffer, slice, conv and io submodules). Not for other users.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/modules/ProtoSchema.h"

struct lua_State;

namespace engine::proto::pb {

enum class Int64Mode : uint8_t { Number, String, HexString };
enum class DefaultMode : uint8_t { Auto, None, Copy, Metatable };

struct Options {
    bool enumAsValue = false;
    Int64Mode int64 = Int64Mode::Number;
    DefaultMode defaults = DefaultMode::Auto;
    bool defaultArray = false;
    bool defaultMessage = false;
    bool encodeDefaults = false;
    bool encodeOrder = false;
    bool hooks = false;
    bool encodeHooks = false;
};

// The part of a state that several Lua states may share (pb.unsafe.use): types and options.
// `busy` counts encodes and decodes in progress; hooks they run may not change the types.
struct Core {
    ProtoSchema schema;
    Options options;
    std::atomic<int> busy{0};
};

constexpr const char* kBufferMeta = "pb.Buffer";
constexpr const char* kSliceMeta = "pb.Slice";
constexpr const char* kStateMeta = "pb.State";

struct Buffer {
    std::string bytes;
};

// A reader over bytes with a stack of views; positions are offsets into `data`.
struct Slice {
    struct View {
        size_t start = 0;
        size_t pos = 0;
        size_t end = 0;
    };
    const char* data = nullptr;
    size_t size = 0;
    std::vector<View> views;  // never empty while the slice is alive

    View& Current() { return views.back(); }
    std::string_view Rest() const { return {data + views.back().pos, views.back().end - views.back().pos}; }
};

// Every function of the module and its submodules has the module's holder table as upvalue 1:
// [1] the current state (userdata), [2] the state kept aside while a shared one is in use.
constexpr int kHolderState = 1;
constexpr int kHolderLocal = 2;

// The options of the current state (the defaults when no state exists yet).
const Options& CurrentOptions(lua_State* L);

// A string, pb.Buffer or pb.Slice (its unread bytes) at `index`.
bool ToBytes(lua_State* L, int index, std::string_view* out);
Buffer* ToBuffer(lua_State* L, int index);
Slice* ToSlice(lua_State* L, int index);

enum class IntResult { Ok, BadType, BadFormat, NoInteger };
// A number (truncated toward zero), a numeric string, or an integer string: an optional "#", any
// number of "-" (each one flips the sign), then decimal or 0x-hex digits; as 64 bits. BadFormat
// for other strings, BadType for other values.
IntResult ToInteger(lua_State* L, int index, uint64_t* bits);
// Raises the argument error for `result` (not Ok), as the raw format letters and pb.conv word it:
// "number/string expected, got boolean", "integer format error: 'x'". No C++ object may be alive
// in the caller.
int IntegerArgError(lua_State* L, int index, IntResult result);
std::string IntegerError(lua_State* L, int index, IntResult result);
// The argument error for a value that is not a string, pb.buffer or pb.slice.
int BytesArgError(lua_State* L, int index);
// A 64-bit value as the int64 mode says; unsigned values count as negative beyond 2^63.
void PushInt64(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode);

// string.sub-style range of `size` bytes from the optional arguments i and j.
void Range(lua_State* L, int iArg, size_t size, size_t* begin, size_t* end);
void PushHex(lua_State* L, std::string_view bytes);
// Pushes the range of `bytes` that arguments iArg and iArg + 1 give, as bytes or as hex.
int PushRange(lua_State* L, std::string_view bytes, int iArg, bool hex);

// result(data [, i [, j]]) and tohex(data [, i [, j]]) of pb, pb.buffer and pb.slice: any bytes
// (a string, buffer or slice) or a range of them, as they are or as hex pairs.
int BytesResult(lua_State* L);
int BytesToHex(lua_State* L);

// Sets the functions as fields of the table at the stack top, each with the holder (at stack
// index `holder`) as its upvalue.
struct Function {
    const char* name;
    int (*fn)(lua_State*);
};
void SetFunctions(lua_State* L, const Function* functions, int holder);

// Each opener leaves its submodule's table on the stack.
void OpenBuffer(lua_State* L, int holder);
void OpenSlice(lua_State* L, int holder);
void OpenConv(lua_State* L, int holder);
void OpenIo(lua_State* L, int holder);

// Reads the whole stream; false with errno set when reading fails.
bool ReadAll(std::FILE* file, std::string* out);
// A new slice userdata over `data` (no owner: the caller keeps the bytes alive).
Slice* NewSlice(lua_State* L, const char* data, size_t size);

}  // namespace engine::proto::pb
