#pragma once
#include <memory>
#include <string>
#include <string_view>

struct lua_State;

namespace engine {

// Message types loaded from serialized descriptor sets, and the conversion between Lua tables and
// the protocol-buffer wire format, through libprotobuf's descriptors and reflection. Both Lua codec
// modules ("pb" and "protobuf.c") are thin openers over this one class; docs/lua-protobuf.md
// describes what scripts see.
//
// Nothing here throws to the caller: the C++ operations return an error text (empty on success),
// and the Lua functions turn that text into a Lua error once every C++ object they held is gone.
class LuaProtoCodec {
  public:
    LuaProtoCodec();
    ~LuaProtoCodec();
    LuaProtoCodec(const LuaProtoCodec&) = delete;
    LuaProtoCodec& operator=(const LuaProtoCodec&) = delete;

    // Adds every file of a serialized FileDescriptorSet (as `protoc --descriptor_set_out
    // --include_imports` writes it), in any order. A file already loaded with the same content is
    // skipped. All or nothing: on failure the loaded types stay exactly as they were.
    std::string Load(std::string_view descriptorSet);
    void Clear();

    // Type names are full message names ("pkg.Msg"), with or without a leading '.'.
    // Encodes the table at stack `index` as a message of `typeName` and pushes the bytes as a string.
    std::string Encode(lua_State* L, std::string_view typeName, int index) const;
    // Decodes `bytes` as a message of `typeName` and pushes it as a table.
    std::string Decode(lua_State* L, std::string_view typeName, std::string_view bytes) const;

    // --- Lua side, shared by the modules. A codec lives in a full userdata with a finaliser.

    // Pushes a new codec userdata; raises a Lua error when it cannot be made.
    static LuaProtoCodec& PushNew(lua_State* L);
    // The codec userdata at `index`, or a Lua argument error.
    static LuaProtoCodec& Check(lua_State* L, int index);

    // Bodies of the Lua functions. Their arguments start at stack index `arg`; `fn` names the
    // function in error messages ("pb.decode: ...").
    static int LuaLoad(lua_State* L, LuaProtoCodec& codec, int arg, const char* fn);  // bytes -> true
    static int LuaClear(lua_State* L, LuaProtoCodec& codec);                          // -> nothing
    static int LuaEncode(lua_State* L, LuaProtoCodec& codec, int arg,
                         const char* fn);  // type, table -> bytes
    static int LuaDecode(lua_State* L, LuaProtoCodec& codec, int arg,
                         const char* fn);  // type, bytes -> table

  private:
    struct Schema;
    std::unique_ptr<Schema> schema_;  // none while nothing is loaded
};

}  // namespace engine
