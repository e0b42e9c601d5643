// fuzz-libs: engine
// fuzz-options: -detect_leaks=0 -max_len=4096 -timeout=10
// Descriptor sets from arbitrary bytes: loaded into a fresh pb state and a fresh protobuf.c
// environment, then every type is walked, encoded and decoded.
#include "FuzzLua.h"

namespace {

const char* const kScript = R"lua(
local c = require "protobuf.c"
local sample = "\8\1\16\2\26\1a\34\2\8\1\41\1\0\0\0\0\0\0\0\45\1\0\0\0\50\3\1\2\3"
function fuzz(bytes)
  pb.state(nil)
  local ok = pb.load(bytes)
  if ok then
    for name, _, kind in pb.types() do
      if kind == "enum" then
        for value, number in pb.fields(name) do pb.enum(name, value) pb.enum(name, number) end
      else
        for field, number in pb.fields(name) do pb.field(name, number) end
        pcall(pb.defaults, name)
        local good, t = pcall(pb.decode, name, sample)
        if good then pcall(pb.encode, name, t) end
        pcall(pb.decode, name, "")
      end
    end
  end
  local P = c._env_new()
  local anchor = c._gc(P)
  if pcall(c._env_register, P, bytes) then
    for name, _, kind in pb.types() do
      if kind ~= "enum" then
        local w = c._wmessage_new(P, name:sub(2))
        if w then
          pcall(c._wmessage_buffer_string, w)
          c._wmessage_delete(w)
        end
        pcall(c._decode, P, function(_, b) return b end, {}, name:sub(2), sample)
      end
    end
  end
  anchor = nil
end
)lua";

}  // namespace

CLIENT_FUZZ_LUA_TARGET(kScript)
