// fuzz-libs: engine
// fuzz-options: -detect_leaks=0 -max_len=4096 -timeout=10
// pb.decode of arbitrary bytes as each test type under option sets chosen by the first byte,
// then encoding the result again; and pb.slice reading the bytes with formats from them.
#include "FuzzLua.h"

namespace {

const char* const kScript = R"lua(
assert(pb.load(TEST_PB) and pb.load(THREE_PB))
local types = {}
for name, _, kind in pb.types() do if kind ~= "enum" then types[#types + 1] = name end end
table.sort(types)
local option_pairs = {
  {"enum_as_name", "enum_as_value"}, {"int64_as_number", "int64_as_string"},
  {"no_decode_default_array", "decode_default_array"}, {"no_decode_default_message", "decode_default_message"},
  {"auto_default_values", "use_default_values"}, {"no_encode_order", "encode_order"},
}
local letters = "vdqscbfFijuxyIJUXY@"
function fuzz(bytes)
  if #bytes < 2 then return end
  local select_byte, options = bytes:byte(1, 2)
  for i, pair in ipairs(option_pairs) do pb.option(pair[(math.floor(options / 2 ^ (i - 1)) % 2) + 1]) end
  if options >= 192 then pb.option "use_default_metatable" end
  local body = bytes:sub(3)
  local name = types[select_byte % #types + 1]
  local ok, t = pcall(pb.decode, name, body)
  if ok and type(t) == "table" then
    pcall(pb.encode, name, t)
    pcall(pb.unpack, name, body)
  end
  -- The slice reader, with a format of letters taken from the bytes.
  local format = {}
  for i = 1, math.min(#body, 8) do
    local k = body:byte(i) % #letters + 1
    format[#format + 1] = letters:sub(k, k)
  end
  local s = pb.slice.new(body)
  pcall(s.unpack, s, table.concat(format), 1, 2, 3)
  pcall(s.enter, s)
  pcall(s.unpack, s, "vvvv")
end
)lua";

}  // namespace

CLIENT_FUZZ_LUA_TARGET(kScript)
