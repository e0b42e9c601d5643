// fuzz-libs: engine
// fuzz-options: -detect_leaks=0 -max_len=4096 -timeout=10
// protobuf.c reading arbitrary bytes: _decode (sub-messages decoded through the callback too),
// read messages with every reader on every field, and pattern unpacking.
#include "FuzzLua.h"

namespace {

const char* const kScript = R"lua(
local c = require "protobuf.c"
local P = c._env_new()
c._env_register(P, TEST_PB)
c._env_register(P, THREE_PB)
pb.load(TEST_PB)
pb.load(THREE_PB)
local types = {}
for name, _, kind in pb.types() do if kind ~= "enum" then types[#types + 1] = name:sub(2) end end
table.sort(types)
local readers = {"_rmessage_integer", "_rmessage_int32", "_rmessage_int64", "_rmessage_int52",
                 "_rmessage_uint52", "_rmessage_real", "_rmessage_string"}
local patterns = {
  {c._pattern_new(P, "luapb.test.Bag", "@ label %s counts %a origin %s level %d owner %D"), "sImid"},
  {c._pattern_new(P, "luapb.three.Three", "@ i64 %D modes %a f64 %D d %F settings %a"), "dIxrM"},
}
local depth = 0
local function callback(name, bytes)
  -- Decode nested messages as well, a few levels deep.
  if depth < 8 then
    depth = depth + 1
    pcall(c._decode, P, callback, {}, name, bytes)
    depth = depth - 1
  end
  return bytes
end
function fuzz(bytes)
  if #bytes < 1 then return end
  local name = types[bytes:byte(1) % #types + 1]
  local body = bytes:sub(2)
  c._decode(P, callback, {}, name, body)
  local r = c._rmessage_new(P, name, body)
  if r then
    for field in pb.fields("." .. name) do
      local n = c._rmessage_size(r, field)
      for i = 0, math.min(n, 3) do
        for _, reader in ipairs(readers) do c[reader](r, field, i) end
        if c._env_type(P, name, field) % 128 == 6 then
          local child = c._rmessage_message(r, field, i)
          if child then c._rmessage_delete(child) end
        end
      end
    end
    c._rmessage_delete(r)
  end
  for _, p in ipairs(patterns) do c._pattern_unpack(p[1], p[2], c._pattern_size(p[2]), body) end
end
)lua";

}  // namespace

CLIENT_FUZZ_LUA_TARGET(kScript)
