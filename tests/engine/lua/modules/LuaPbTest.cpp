// The "pb" module: loading, encoding and decoding, options, type information, defaults, hooks and
// states, all driven from Lua as scripts use them.
#include <google/protobuf/descriptor.pb.h>

#include "LuaProtoTestSupport.h"

namespace {

using namespace luaproto_test;
namespace gpb = google::protobuf;

// Fixture for the scripts that need both schemas loaded before their first line. Options, hooks
// and loaded types stay in the state between calls, so a script that changes an option or a hook
// puts it back before a later part that depends on the default.
class LuaPb : public LuaProtoTest {
  protected:
    // A failed ASSERT here is fatal for the set-up, and GoogleTest then skips the test body, so a
    // schema that does not load shows up once and not as a string of unrelated script errors.
    void SetUp() override {
        // Has to come first: the script below runs on L and reads the globals TEST_PB and
        // THREE_PB, none of which this class sets itself.
        LuaProtoTest::SetUp();
        // RunLua hands back an empty string when the script ran to its end, which is why the tests
        // compare with "" and why a mismatch prints the Lua error.
        ASSERT_EQ(RunLua(L, "assert(pb.load(TEST_PB)); assert(pb.load(THREE_PB))"), "");
    }
};

// Each row pins exact bytes. A tag is the field number times 8 plus the wire type: packed counts
// is field 6, so 6*8+2 = 0x32, then the length 3, while unpacked plain repeats its tag 7*8+0 =
// 0x38 for both values. A negative int32 is widened to 64 bits and takes ten varint bytes, but a
// uint32 -1 takes five. For 2^31 the value first wraps to -2^31, which gives 80 80 80 80 F8 and so
// on. Tags of fields from 16 up need two bytes: 16*8+2 = 130 is 82 01.
TEST_F(LuaPb, EncodingFollowsTheWireFormat) {
    // The option encode_order is set first because Lua does not define the order in which a table
    // is walked, so rows with several fields would have no fixed bytes. The later part that runs
    // in table order therefore compares decoded tables and not bytes. In the comparison, gsub's
    // second result (the count) is dropped, since an operand is cut to one value. Byte strings
    // such as "\8\2" use Lua's decimal escapes.
    EXPECT_EQ(RunLua(L, R"lua(
pb.option "encode_order"  -- several fields: bytes in field-number order
local cases = {
  -- type, table, bytes
  {"luapb.test.Bag", {}, ""},
  {"luapb.test.Bag", {counts = {1, 2, 3}}, "32 03 01 02 03"},        -- [packed = true]
  {"luapb.test.Bag", {counts = {}}, ""},
  {"luapb.test.Bag", {plain = {1, 2}}, "38 01 38 02"},
  {"luapb.test.Bag", {level = -1}, "60 FF FF FF FF FF FF FF FF FF 01"},
  {"luapb.test.Point", {x = -1, y = 1}, "08 01 10 02"},                -- sint32 zigzag
  -- proto2 writes what the table holds, defaults included
  {"luapb.test.Bag", {open = false, level = 0, label = ""}, "10 00 22 00 60 00"},
  {"luapb.test.Bag", {blob = "", origin = {}}, "1A 00 52 00"},
  {"luapb.test.Bag", {nosuch = 1, [1] = 2, [true] = 3}, ""},
  -- integers: truncated, numeric strings, "#" strings, wrapped to the field's width
  {"luapb.test.Bag", {level = 1.5}, "60 01"},
  {"luapb.test.Bag", {level = -1.5}, "60 FF FF FF FF FF FF FF FF FF 01"},
  {"luapb.test.Bag", {level = "12"}, "60 0C"},
  {"luapb.test.Bag", {level = 2^31}, "60 80 80 80 80 F8 FF FF FF FF 01"},
  {"luapb.test.Bag", {level = "#-5"}, "60 FB FF FF FF FF FF FF FF FF 01"},
  {"luapb.test.Bag", {level = "--5"}, "60 05"},                      -- each sign flips
  {"luapb.test.Bag", {flags = "#0x1F"}, "78 1F"},
  {"luapb.test.Bag", {flags = -1}, "78 FF FF FF FF 0F"},
  {"luapb.test.Item", {id = -1}, "08 FF FF FF FF FF FF FF FF FF 01"},
  {"luapb.test.Bag", {stamp = "#0x0102030405060708"}, "71 08 07 06 05 04 03 02 01"},
  -- bool by truthiness, float overflow to infinity
  {"luapb.test.Bag", {open = 0}, "10 01"},
  {"luapb.test.Bag", {scale = 1e39}, "6D 00 00 80 7F"},
  -- enums by name, number, numeric or "#" string; oneof members all written
  {"luapb.test.Bag", {tints = {"BLUE", 1, "#3", "7"}}, "40 05 40 01 40 03 40 07"},
  {"luapb.test.Bag", {word = "a", number = 1}, "82 01 01 61 88 01 01"},
  {"luapb.test.Signed", {sign = "MINUS"}, "08 FF FF FF FF FF FF FF FF FF 01"},
  -- proto3: zero scalars left out, except oneof members and optional fields; messages always
  {"luapb.three.Three", {i32 = 0, s = "", mode = "MODE_NONE", flag = false, d = 0}, ""},
  {"luapb.three.Three", {oa = 0}, "68 00"},
  {"luapb.three.Three", {maybe = 0}, "60 00"},
  {"luapb.three.Three", {sub = {}}, "42 00"},
  {"luapb.three.Three", {modes = {1, 0}}, "4A 02 01 00"},            -- packed by default
  {"luapb.three.Three", {unpacked = {1, 2}}, "80 01 01 80 01 02"},
  {"luapb.three.Three", {names = {"a", ""}}, "52 01 61 52 00"},
  -- maps: a table key -> value, every entry with both parts
  {"luapb.three.Setting", {scores = {a = 3}}, "22 05 0A 01 61 10 03"},
  {"luapb.three.Setting", {scores = {a = 0}}, "22 05 0A 01 61 10 00"},
  {"luapb.three.Three", {settings = {[5] = {text = "x"}}}, "5A 07 08 05 12 03 1A 01 78"},
  -- extensions are fields
  {"luapb.test.Ext", {a = 1, tag = "t"}, "08 01 A2 06 01 74"},
}
for i, c in ipairs(cases) do
  local got = hex(pb.encode(c[1], c[2]))
  if got ~= c[3]:gsub(" ", "") then error("case " .. i .. ": " .. got .. " ~= " .. c[3], 0) end
end
pb.option "encode_default_values"
assert(pb.encode("luapb.three.Three", {i32 = 0}) == "\8\0")
pb.option "no_encode_default_values"
assert(pb.encode("luapb.three.Three", {i32 = 0}) == "")
-- In table order (the default) every field is still written once.
pb.option "no_encode_order"
local bytes = pb.encode("luapb.test.Bag", {label = "l", level = 3, counts = {1}, origin = {x = 1}})
same(pb.decode("luapb.test.Bag", bytes), {label = "l", level = 3, counts = {1}, origin = {x = 1}})
-- A pb.buffer collects encodings.
local buf = pb.buffer.new(">")
assert(pb.encode("luapb.test.Point", {x = 1}, buf) == buf)
assert(buf:result() == ">\8\2")
-- A leading dot names the same type.
assert(pb.encode(".luapb.test.Point", {x = 1}) == "\8\2")
)lua"),
              "");
}

// The case list is walked twice, once for the argument number and once for the detail, so both
// halves of a message are checked without spelling out the whole text. Range matters here: an
// int64 field given 2^63 raises, although an int32 field given 2^31 wraps. The value has to fit a
// 64-bit integer first, and only then is it narrowed to the field.
TEST_F(LuaPb, WrongValuesRaiseArgumentErrors) {
    // The wrapper functions store the result in a local before returning it. A plain "return
    // pb.encode(...)" would be a tail call, Lua would lose the name of the called function, and
    // the message could not say 'encode'. The chain is built from the inside out, so the outermost
    // node has value 1; 100 steps along next reach value 101. That makes 101 nested messages the
    // most that encode, and 102 raise. In the buffer case level may already have been written when
    // label fails, so the old length has to be restored.
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  {"luapb.test.Bag", {label = 5}, "string expected for field 'label', got number"},
  {"luapb.test.Bag", {blob = true}, "string expected for field 'blob', got boolean"},
  -- integer fields name the "#" strings they also take; real and enum fields say what they take
  {"luapb.test.Bag", {level = true}, "number/'#number' expected for field 'level', got boolean"},
  {"luapb.test.Bag", {level = "abc"}, "number/'#number' expected for field 'level', got string"},
  {"luapb.test.Bag", {level = "#"}, "number/'#number' expected for field 'level', got string"},
  {"luapb.test.Bag", {stamp = {}}, "number/'#number' expected for field 'stamp', got table"},
  {"luapb.test.Bag", {owner = 2^63}, "number has no integer representation"},
  {"luapb.test.Bag", {owner = -2^64}, "number has no integer representation"},
  {"luapb.test.Bag", {level = 0/0}, "number has no integer representation"},
  {"luapb.test.Bag", {ratio = "x"}, "number expected for field 'ratio', got string"},
  {"luapb.test.Bag", {origin = 5}, "table expected at field 'origin', got number"},
  {"luapb.test.Bag", {items = 5}, "table expected at field 'items', got number"},
  {"luapb.test.Bag", {items = {{path = {{x = "no"}}}}}, "number/'#number' expected for field 'x', got string"},
  {"luapb.test.Bag", {tints = {"NOPE"}}, "can not encode unknown enum 'NOPE' at field 'tints'"},
  {"luapb.test.Bag", {tints = {true}}, "number/string expected at enum field 'tints', got boolean"},
  {"luapb.test.Item", {color = {}}, "number/string expected at enum field 'color', got table"},
  {"luapb.three.Setting", {scores = {[1] = 1}}, "string expected for field 'key', got number"},
  {"luapb.three.Setting", {scores = {a = "x"}}, "number/'#number' expected for field 'value', got string"},
  {"luapb.three.Setting", {scores = 1}, "table expected at field 'scores', got number"},
}
for _, c in ipairs(cases) do expect_error("bad argument #2", pb.encode, c[1], c[2]) end
for _, c in ipairs(cases) do expect_error(c[3], pb.encode, c[1], c[2]) end
-- Called by name, the message names the function.
expect_error("bad argument #2 to 'encode' (string expected for field 'label', got number)",
             function() local bytes = pb.encode("luapb.test.Bag", {label = 5}) return bytes end)
expect_error("bad argument #1 to 'encode' (type 'luapb.test.Nope' does not exists)",
             function() local bytes = pb.encode("luapb.test.Nope", {}) return bytes end)
for _, f in ipairs{"decode", "pack", "unpack"} do
  expect_error("type 'luapb.test.Nope' does not exists", pb[f], "luapb.test.Nope", "")
end
expect_error("type 'luapb.test.Color' does not exists", pb.decode, "luapb.test.Color", "")
expect_error("bad argument #2", pb.encode, "luapb.test.Bag", 5)
expect_error("bad argument #2", pb.decode, "luapb.test.Bag", {})
-- A table that contains itself fails instead of recursing for ever.
local loop = {value = 1}
loop.next = loop
expect_error("message nesting too deep", pb.encode, "luapb.test.Node", loop)
local tree = {children = {}}
tree.children[1] = tree
expect_error("message nesting too deep", pb.encode, "luapb.test.Node", tree)
-- The deepest chain that encodes also decodes.
local function chain(levels)
  local node = {value = levels}
  for i = levels - 1, 1, -1 do node = {value = i, next = node} end
  return node
end
local back = pb.decode("luapb.test.Node", pb.encode("luapb.test.Node", chain(101)))
for i = 1, 100 do back = back.next end
assert(back.value == 101 and back.next == nil)
expect_error("message nesting too deep", pb.encode, "luapb.test.Node", chain(102))
-- A failed encode into a buffer leaves the buffer as it was.
local buf = pb.buffer.new("keep")
expect_error("got number", pb.encode, "luapb.test.Bag", {label = 5, level = 1}, buf)
assert(buf:result() == "keep")
)lua"),
              "");
}

// The difference between the syntaxes is what an absent field gives: nothing in proto2, a zero
// value or an empty table in proto3, except for sub-messages, optional fields and oneof members. A
// oneof adds an extra key with the name of the member seen last: 68 05 sets oa to 5, then 72 01 79
// sets ob to "y", so o reads "ob" while oa keeps its value.
TEST_F(LuaPb, DecodingFillsDefaultsPerSyntax) {
    // A map entry is a small message with key 1 and value 2, so 22 02 10 03 has only a value and
    // lands under the key "". A repeated key overwrites: a=3 followed by a=4 leaves 4. Merging a
    // singular message works per field, so 08 02 in the first part and 10 04 in the second give
    // x=1, y=2 after zigzag. In the group case 2B and 2C are the start and end tags of field 5;
    // the 08 01 between them is read as x, and zigzag turns 1 into -1.
    EXPECT_EQ(RunLua(L, R"lua(
-- proto2: only what is on the wire; required fields are never checked.
same(pb.decode("luapb.test.Bag", ""), {})
same(pb.decode("luapb.test.Need", ""), {})
assert(pb.encode("luapb.test.Need", {inner = {}}) == "\18\0")
same(pb.decode("luapb.test.Bag", "\82\0"), {origin = {}})
-- proto3: every scalar, array and map; sub-messages and optional fields stay nil.
local three = {i32 = 0, i64 = 0, u64 = 0, flag = false, s = "", b = "", mode = "MODE_NONE", modes = {},
               names = {}, settings = {}, unpacked = {}, f64 = 0, s64 = 0, d = 0, f = 0, sf64 = 0, u32 = 0}
same(pb.decode("luapb.three.Three", ""), three)
same(pb.decode("luapb.three.Three"), three)
-- oneofs name their member; proto3 optional fields are members of their own oneof.
local t = pb.decode("luapb.three.Three", pb.encode("luapb.three.Three", {ob = "x", maybe = 0}))
assert(t.o == "ob" and t.ob == "x" and t.oa == nil)
assert(t.maybe == 0 and t._maybe == "maybe")
t = pb.decode("luapb.three.Three", unhex("68 05 72 01 79"))  -- oa then ob: the last one wins the name
assert(t.o == "ob" and t.oa == 5 and t.ob == "y")
same(pb.decode("luapb.test.Bag", unhex("88 01 00")), {number = 0, choice = "number"})
-- Maps decode as key -> value; missing parts take their defaults.
local cases = {
  {"22 05 0A 01 61 10 03", {a = 3}},
  {"22 03 0A 01 61", {a = 0}},
  {"22 02 10 03", {[""] = 3}},
  {"22 00", {[""] = 0}},
  {"22 05 0A 01 61 10 03 22 05 0A 01 61 10 04", {a = 4}},
}
for i, c in ipairs(cases) do same(pb.decode("luapb.three.Setting", unhex(c[1])).scores, c[2], "case " .. i) end
same(pb.decode("luapb.three.Three", unhex("5A 02 08 07")).settings,
     {[7] = {mode = "MODE_NONE", values = {}, text = "", scores = {}}})
same(pb.decode("luapb.test.Signed", unhex("08 FF FF FF FF FF FF FF FF FF 01")), {sign = "MINUS"})
-- Enum numbers without a name stay numbers, in proto2 and proto3.
assert(pb.decode("luapb.test.Item", "\24\3").color == 3)
assert(pb.decode("luapb.three.Setting", "\8\9").mode == 9)
-- Both array forms decode; a singular message seen twice merges.
same(pb.decode("luapb.test.Bag", unhex("30 01 30 02 32 02 03 04")).counts, {1, 2, 3, 4})
same(pb.decode("luapb.test.Bag", unhex("3A 02 03 04 38 05")).plain, {3, 4, 5})
same(pb.decode("luapb.test.Bag", unhex("52 02 08 02 52 02 10 04")).origin, {x = 1, y = 2})
-- Decoding into a table keeps what it held.
local into = {keep = true}
assert(pb.decode("luapb.test.Point", "\8\2", into) == into)
same(into, {keep = true, x = 1})
-- Unknown fields are dropped; malformed ones end decoding quietly.
same(pb.decode("luapb.test.Point", unhex("28 01 08 02")), {x = 1})
local quiet = {"FF", "28", "2A 05 61 62", "2D 01 02", "29 01", "2F", "2E", "2C", "2B 2B 2B"}
for i, bytes in ipairs(quiet) do same(pb.decode("luapb.test.Point", unhex(bytes)), {}, "quiet " .. i) end
same(pb.decode("luapb.test.Point", unhex("08 02 28")), {x = 1})
-- The start and end tags of a group are stepped over alone: what lies between reads as fields.
same(pb.decode("luapb.test.Point", unhex("2B 08 01 2C 10 02")), {x = -1, y = 1})
same(pb.decode("luapb.three.Setting", unhex("22 04 03 0A 01 61")).scores, {a = 0})
)lua"),
              "");
}

// Offsets count from 1, as Lua string positions do, and run over the whole input even inside a
// nested message. In 2A 03 08 01 12 the nested part covers bytes 3 to 5 and ends with a tag whose
// length is absent, so the error names offset 6. A type mismatch names the byte just after the
// tag. Unlike an unknown field, which ends decoding quietly, a field the schema knows raises here.
TEST_F(LuaPb, MalformedKnownFieldsRaise) {
    // The nesting loop wraps the bytes 200 times in field 2 (tag \18) and writes the length varint
    // by hand: a length of 130 becomes the bytes 130 and 1, since 130 % 128 = 2 plus the
    // continuation bit 128, then 130 / 128 rounds down to 1. The over-long varint in the table
    // fails because 64 bits need at most ten bytes. The final decode shows that the nesting error
    // leaves no depth behind for the next call.
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  {"luapb.test.Point", "0A 01 61", "type mismatch for field 'x' at offset 2, varint expected for type sint32, got bytes"},
  {"luapb.test.Bag", "22 05 61 62", "unfinished bytes (len 5 at offset 3)"},   -- where the bytes begin
  {"luapb.test.Bag", "22 FF", "invalid bytes length: 0 (at offset 2)"},        -- a length that does not read
  {"luapb.test.Bag", "22 FF FF FF FF 0F", "invalid bytes length: 4294967295 (at offset 2)"},
  {"luapb.test.Bag", "08", "invalid varint value at offset 2"},
  {"luapb.test.Bag", "08 FF FF FF FF FF FF FF FF FF FF 01", "invalid varint value at offset 2"},
  {"luapb.test.Bag", "71 01 02", "invalid fixed64 value at offset 2"},
  {"luapb.test.Bag", "6D 01", "invalid fixed32 value at offset 2"},
  {"luapb.test.Bag", "2A 03 08 01 12", "invalid bytes length: 0 (at offset 6)"},
  {"luapb.test.Bag", "2A 02 12 05", "unfinished bytes (len 5 at offset 5)"},
  {"luapb.test.Bag", "10 01 0D 00 00 00 00", "type mismatch for field 'owner' at offset 4, varint expected for type int64, got 32bit"},
  -- repeated fields (maps too) say so
  {"luapb.three.Setting", "20 01", "type mismatch for repeated field 'scores' at offset 2, bytes expected for type message, got varint"},
  {"luapb.test.Bag", "2D 00 00 00 00", "type mismatch for repeated field 'items' at offset 2, bytes expected for type message, got 32bit"},
  {"luapb.test.Bag", "31 00 00 00 00 00 00 00 00", "type mismatch for repeated field 'counts' at offset 2, varint expected for type int32, got 64bit"},
}
for i, c in ipairs(cases) do
  local ok, err = pcall(pb.decode, c[1], unhex(c[2]))
  if ok or not err:find(c[3], 1, true) then error("case " .. i .. ": " .. tostring(err), 0) end
end
-- Nesting past the limit is an error, not a crash.
local bytes = ""
for i = 1, 200 do
  local n, len = #bytes, ""
  repeat len = len .. string.char(n % 128 + (n >= 128 and 128 or 0)); n = math.floor(n / 128) until n == 0
  bytes = "\18" .. len .. bytes
end
expect_error("message nesting too deep", pb.decode, "luapb.test.Node", bytes)
-- The module is fine afterwards.
same(pb.decode("luapb.test.Point", "\8\2"), {x = 1})
)lua"),
              "");
}

// Row and mode are joined by index: mode m is checked against c[2 + m], so a new mode needs both a
// name in modes and a new last column. In the two string modes a value from -2^31 to 2^32-1 still
// comes back as a plain number: 4294967295 stays a number, 4294967296 becomes "#4294967296". As a
// number, 2^53+1 rounds to 9007199254740992, and an unsigned value is read as signed, so 2^64-1
// gives -1.
TEST_F(LuaPb, SixtyFourBitFormsFollowTheOption) {
    EXPECT_EQ(RunLua(L, R"lua(
local function round(field, value)
  return pb.decode("luapb.three.Three", pb.encode("luapb.three.Three", {[field] = value}))[field]
end
local cases = {
  -- field, value, int64_as_number, int64_as_string, int64_as_hexstring
  {"i64", 5, 5, 5, 5},
  {"i64", -5, -5, -5, -5},
  {"i64", "#9007199254740993", 9007199254740992, "#9007199254740993", "#0x20000000000001"},
  {"i64", "#-9007199254740993", -9007199254740992, "#-9007199254740993", "#-0x20000000000001"},
  {"i64", 4294967295, 4294967295, 4294967295, 4294967295},
  {"i64", 4294967296, 4294967296, "#4294967296", "#0x100000000"},
  {"i64", -2147483648, -2147483648, -2147483648, -2147483648},
  {"i64", -2147483649, -2147483649, "#-2147483649", "#-0x80000001"},
  {"u64", "#18446744073709551615", -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"u64", "#9223372036854775808", -2^63, "#9223372036854775808", "#0x8000000000000000"},
  {"u64", -1, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"f64", "#0x8000000000000001", -2^63, "#9223372036854775809", "#0x8000000000000001"},
  {"s64", "#-9223372036854775808", -2^63, "#-9223372036854775808", "#-0x8000000000000000"},
  {"sf64", 2^40, 2^40, "#1099511627776", "#0x10000000000"},
  {"u32", 4294967295, 4294967295, 4294967295, 4294967295},
}
local modes = {"int64_as_number", "int64_as_string", "int64_as_hexstring"}
for m, mode in ipairs(modes) do
  pb.option(mode)
  for i, c in ipairs(cases) do
    local got = round(c[1], c[2])
    if got ~= c[2 + m] then error(mode .. " case " .. i .. ": " .. tostring(got), 0) end
  end
end
-- Enum numbers are the wire's 64 bits, unsigned: -1 (all ones) is 2^64-1 when not a number.
assert(pb.load(VALUES_PB))
local function sign(value, as_value)
  pb.option(as_value and "enum_as_value" or "enum_as_name")
  local got = pb.decode("luapb.values.Phone", pb.encode("luapb.values.Phone", {sign = value})).sign
  pb.option "enum_as_name"
  return got
end
local all_ones = "\255\255\255\255\255\255\255\255\255\1"
local forms = {
  -- what, result, int64_as_number, int64_as_string, int64_as_hexstring
  {"enum -1 as value", function() return sign(-1, true) end, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"enum -1 by name", function() return sign("MINUS") end, "MINUS", "MINUS", "MINUS"},
  {"unnamed enum -2", function() return sign(-2) end, -2, "#18446744073709551614", "#0xFFFFFFFFFFFFFFFE"},
  {"unnamed enum 7", function() return sign(7) end, 7, 7, 7},
  {"packed enum -1", function()
     return pb.decode("luapb.values.Phone", pb.encode("luapb.values.Phone", {signs = {-3}})).signs[1]
   end, -3, "#18446744073709551613", "#0xFFFFFFFFFFFFFFFD"},
  {"pb.enum", function() return pb.enum("luapb.values.Sign", "MINUS") end, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"uint64 field", function() return pb.decode("luapb.test.Item", "\8" .. all_ones).id end,
   -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"slice v", function() return pb.slice.unpack(all_ones, "v") end, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"slice q", function() return pb.slice.unpack(("\255"):rep(8), "q") end, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
  {"slice I", function() return pb.slice.unpack(all_ones, "I") end, -1, -1, -1},
  {"slice U", function() return pb.slice.unpack(all_ones, "U") end, -1, "#18446744073709551615", "#0xFFFFFFFFFFFFFFFF"},
}
for m, mode in ipairs(modes) do
  pb.option(mode)
  for _, c in ipairs(forms) do
    local got = c[2]()
    if got ~= c[2 + m] then error(mode .. ", " .. c[1] .. ": " .. tostring(got), 0) end
  end
end
-- The "#" forms go back in exactly.
pb.option "int64_as_string"
for _, v in ipairs{"#9007199254740993", "#-9223372036854775808", "#9223372036854775807"} do
  assert(round("i64", v) == v, v)
end
-- The mode also governs pb.conv and pb.enum results.
assert(pb.conv.encode_sint64("#-9007199254740993") == "#18014398509481985")
assert(pb.conv.decode_sint64("#18014398509481985") == "#-9007199254740993")
assert(pb.enum("luapb.test.Color", "BLUE") == 5)
pb.option "int64_as_number"
assert(pb.conv.decode_sint64("#18014398509481985") == -9007199254740992)
)lua"),
              "");
}

// Four ways to treat absent fields are checked in turn: by syntax (auto), copied in, left out, or
// read through a metatable. In the metatable mode rawget shows that i32 is not stored in the
// message although reading it gives 0. Arrays and maps cannot be shared that way, because a script
// that appends to one message's array would change the others, so two decodes have to give
// different modes tables.
TEST_F(LuaPb, OptionsChangeDefaultsEnumsAndOrder) {
    // The options are switched one after another in the same state, so each "no_" or "auto_" line
    // is needed to undo the step before it. Default messages go one level down for a type that
    // contains itself: Node gives {next = {}} and stops there. A oneof member such as oc is not
    // filled in, since that would claim a choice the bytes do not make. The input "\96\1" is field
    // 12, level, with value 1, and it overrides the declared default -7.
    EXPECT_EQ(RunLua(L, R"lua(
-- use_default_values: declared proto2 defaults appear, other fields do not.
pb.option "use_default_values"
same(pb.decode("luapb.test.Defaults", ""),
     {answer = 42, raw = "a\1\\z", yes = true, big = -9007199254740992, color = "BLUE", ratio = math.huge})
same(pb.decode("luapb.test.Bag", ""), {ratio = 0.5, level = -7})
same(pb.decode("luapb.test.Bag", "\96\1"), {ratio = 0.5, level = 1})
-- no_default_values: only the wire; decode_default_array adds empty arrays and maps.
pb.option "no_default_values"
same(pb.decode("luapb.three.Three", ""), {})
same(pb.decode("luapb.three.Three", "\8\1"), {i32 = 1})
pb.option "decode_default_array"
same(pb.decode("luapb.three.Three", ""), {modes = {}, names = {}, settings = {}, unpacked = {}})
same(pb.decode("luapb.test.Point", ""), {})
pb.option "no_decode_default_array"
-- use_default_metatable: nothing copied, defaults read through the metatable.
pb.option "use_default_metatable"
local d = pb.decode("luapb.test.Defaults", "\8\7")
same(d, {answer = 7})
assert(d.yes == true and d.color == "BLUE" and d.plain == nil)
assert(getmetatable(d) == pb.defaults("luapb.test.Defaults"))
local three = pb.decode("luapb.three.Three", "\66\0")
assert(rawget(three, "i32") == nil and three.i32 == 0 and three.sub.text == "")
-- proto3 arrays and maps are tables of each decoded message's own, not the metatable's.
same(three, {modes = {}, names = {}, settings = {}, unpacked = {}, sub = {values = {}, scores = {}}})
assert(getmetatable(three.sub) == pb.defaults("luapb.three.Setting"))
assert(pb.decode("luapb.three.Three", "").modes ~= pb.decode("luapb.three.Three", "").modes)
same(pb.decode("luapb.test.Bag", ""), {})
pb.option "decode_default_array"
same(pb.decode("luapb.test.Bag", unhex("52 00")), {origin = {}, items = {}, counts = {}, plain = {}, tints = {}, tags = {}})
pb.option "no_decode_default_array"
pb.option "auto_default_values"
-- decode_default_message: absent sub-messages become default tables, recursively but finitely.
pb.option "decode_default_message"
same(pb.decode("luapb.test.Bag", ""), {origin = {}})
same(pb.decode("luapb.test.Node", ""), {next = {}})
local t = pb.decode("luapb.three.Three", "")
same(t.sub, {mode = "MODE_NONE", values = {}, text = "", scores = {}})
assert(t.oc == nil)
pb.option "no_decode_default_message"
-- enum_as_value
pb.option "enum_as_value"
assert(pb.decode("luapb.three.Setting", "\8\1").mode == 1)
assert(pb.decode("luapb.three.Setting", "").mode == 0)
pb.option "enum_as_name"
assert(pb.decode("luapb.three.Setting", "\8\1").mode == "MODE_ON")
expect_error("invalid option 'nope'", pb.option, "nope")
)lua"),
              "");
}

// The number of arguments decides what pb.hook does: with the type alone it returns the current
// hook and leaves it in place, while an explicit nil removes it and returns the old one. A hook
// that returns nothing keeps the value as it was. Errors raised in a hook reach the caller of
// encode or decode.
TEST_F(LuaPb, HooksReplaceValues) {
    // The seen list depends on encode_order. Encoding top directly records it first; in the Bag,
    // items is field 5 and origin is field 10, so top is met again before inner, which gives three
    // entries and not four. Without the option the last two could swap. An encode hook's result
    // takes the place of the value and is checked like one, so a Bag hook returning 5 fails with
    // "table expected, got number".
    EXPECT_EQ(RunLua(L, R"lua(
local function point(t) return t.x .. "," .. t.y end
assert(pb.hook("luapb.test.Point", point) == nil)
assert(pb.hook("luapb.test.Point") == point)
local bytes = pb.encode("luapb.test.Bag", {origin = {x = 1, y = 2}, tints = {"BLUE"}})
-- Hooks run only once enabled.
assert(type(pb.decode("luapb.test.Bag", bytes).origin) == "table")
pb.option "enable_hooks"
same(pb.decode("luapb.test.Bag", bytes).origin, "1,2")
assert(pb.decode("luapb.test.Point", "\8\2\16\4") == "1,2")   -- the top-level value too
pb.hook("luapb.test.Color", function(name) return name:lower() end)
same(pb.decode("luapb.test.Bag", bytes).tints, {"blue"})
assert(pb.hook("luapb.test.Point", nil) == point)
assert(type(pb.decode("luapb.test.Bag", bytes).origin) == "table")
pb.hook("luapb.test.Point", function() error("hook failed") end)
expect_error("hook failed", pb.decode, "luapb.test.Bag", bytes)
pb.hook("luapb.test.Point", nil)
pb.option "disable_hooks"
-- Encode hooks turn other values into messages.
pb.encode_hook("luapb.test.Point", function(v)
  if type(v) == "string" then local x, y = v:match("(%d+),(%d+)") return {x = tonumber(x), y = tonumber(y)} end
end)
pb.encode_hook("luapb.test.Color", function(v) if v == "blue" then return "BLUE" end end)
expect_error("table expected at field 'origin', got string", pb.encode, "luapb.test.Bag", {origin = "1,2"})
pb.option "enable_enchooks"
assert(pb.encode("luapb.test.Bag", {origin = "1,2"}) == pb.encode("luapb.test.Bag", {origin = {x = 1, y = 2}}))
assert(pb.encode("luapb.test.Bag", {tints = {"blue"}}) == "\64\5")
-- The value a call encodes goes through its type's hook too.
pb.encode_hook("luapb.test.Bag", function(t) if t.short then return {label = t.short} end end)
assert(pb.encode("luapb.test.Bag", {short = "s"}) == "\34\1s")
pb.encode_hook("luapb.test.Bag", function() return 5 end)
expect_error("table expected, got number", pb.encode, "luapb.test.Bag", {})
pb.encode_hook("luapb.test.Bag", nil)
-- A hook sees each value of its type once, the one given and the nested ones.
local seen = {}
pb.encode_hook("luapb.test.Point", function(v) seen[#seen + 1] = v end)
local top, inner = {x = 1}, {y = 2}
pb.encode("luapb.test.Point", top)
pb.option "encode_order"
pb.encode("luapb.test.Bag", {origin = inner, items = {{path = {top}}}})
pb.option "no_encode_order"
assert(#seen == 3 and seen[1] == top and seen[2] == top and seen[3] == inner)
pb.encode_hook("luapb.test.Point", function() error("enc hook failed") end)
expect_error("enc hook failed", pb.encode, "luapb.test.Bag", {origin = {}})
pb.option "disable_enchooks"
expect_error("function expected, got number", pb.hook, "luapb.test.Point", 5)
expect_error("type not found", pb.hook, "luapb.test.Nope", print)
expect_error("type not found", pb.encode_hook, "luapb.test.Nope", print)
)lua"),
              "");
}

// The local pack stores the result count in n, because a nil in the middle of a result list, such
// as a field without a default, would make the # operator unreliable, and because "no results" has
// to differ from "one nil". The results of pb.field are name, number, type, default and label,
// followed by the name and index of the oneof for its members only, hence 5 or 7 values.
TEST_F(LuaPb, TypeInformation) {
    // In the loop over types the position in the list is itself the expected number, so the list
    // must stay in the order of descriptor.proto, from double = 1 to sint64 = 18. The last lines
    // tie type letters to slices: the encoded Bag is "\34\1l", unpack("v") takes the tag 34, and
    // the letter looked up from the type of label then reads the length and the text.
    EXPECT_EQ(RunLua(L, R"lua(
local function pack(...) return {n = select("#", ...), ...} end
same(pack(pb.type("luapb.test.Bag")), {n = 3, ".luapb.test.Bag", "Bag", "message"})
same(pack(pb.type(".luapb.test.Color")), {n = 3, ".luapb.test.Color", "Color", "enum"})
same(pack(pb.type("luapb.three.Setting.ScoresEntry")), {n = 3, ".luapb.three.Setting.ScoresEntry", "ScoresEntry", "map"})
same(pack(pb.type("luapb.test.Nope")), {n = 0})
local kinds = {}
for name, basename, kind in pb.types() do kinds[name] = kind end
assert(kinds[".luapb.test.Bag"] == "message" and kinds[".luapb.three.Mode"] == "enum")
assert(kinds[".luapb.three.Three.SettingsEntry"] == "map")

local fields = {
  -- type, field, results
  {"luapb.test.Bag", "counts", {n = 5, "counts", 6, "int32", nil, "packed"}},
  {"luapb.test.Bag", 5, {n = 5, "items", 5, ".luapb.test.Item", nil, "repeated"}},
  {"luapb.test.Bag", "ratio", {n = 5, "ratio", 11, "double", "0.5", "optional"}},
  {"luapb.test.Item", "color", {n = 5, "color", 3, ".luapb.test.Color", "GREEN", "optional"}},
  {"luapb.test.Bag", "number", {n = 7, "number", 17, "int32", nil, "optional", "choice", 0}},
  {"luapb.test.Need", "id", {n = 5, "id", 1, "int32", nil, "optional"}},
  {"luapb.three.Three", "modes", {n = 5, "modes", 9, ".luapb.three.Mode", nil, "packed"}},
  {"luapb.three.Three", "unpacked", {n = 5, "unpacked", 16, "int32", nil, "repeated"}},
  {"luapb.three.Three", "settings", {n = 5, "settings", 11, ".luapb.three.Three.SettingsEntry", nil, "repeated"}},
  {"luapb.three.Three", "oc", {n = 7, "oc", 15, ".luapb.three.Setting", nil, "optional", "o", 0}},
  {"luapb.three.Three", "maybe", {n = 7, "maybe", 12, "int32", nil, "optional", "_maybe", 1}},
  {"luapb.test.Ext", "tag", {n = 5, "tag", 100, "string", nil, "optional"}},
  {"luapb.test.Bag", "nope", {n = 0}},
  {"luapb.test.Nope", "x", {n = 0}},
}
for i, c in ipairs(fields) do same(pack(pb.field(c[1], c[2])), c[3], "field case " .. i) end
local names = {}
for name, number in pb.fields("luapb.test.Point") do names[#names + 1] = name .. number end
same(names, {"x1", "y2"})
local values = {}
for name, number in pb.fields("luapb.test.Color") do values[#values + 1] = name .. "=" .. number end
same(values, {"RED=0", "GREEN=1", "BLUE=5"})
for _ in pb.fields("luapb.test.Nope") do error("fields of an unknown type") end
local signs = {}
for name, number in pb.fields("luapb.test.Sign") do signs[name] = number end
same(signs, {MINUS = -1, ZERO = 0, PLUS = 1})

local enums = {
  {"luapb.test.Color", "BLUE", {n = 1, 5}}, {"luapb.test.Color", 5, {n = 1, "BLUE"}},
  {"luapb.test.Color", 3, {n = 0}}, {"luapb.test.Color", "PINK", {n = 0}}, {"luapb.test.Nope", 1, {n = 0}},
  {"luapb.test.Sign", "MINUS", {n = 1, -1}}, {"luapb.test.Sign", -1, {n = 1, "MINUS"}},
}
for i, c in ipairs(enums) do same(pack(pb.enum(c[1], c[2])), c[3], "enum case " .. i) end

local formats = {
  {"I", {n = 2, "int64", 3}}, {"j", {n = 2, "sint32", 17}}, {"g", {n = 2, "group", 10}},
  {"varint", {n = 2, "v", 0}}, {"32bit", {n = 2, "d", 5}}, {"64bit", {n = 2, "q", 1}},
  {"gstart", {n = 2, "!", 3}}, {"gend", {n = 2, "!", 4}}, {"G", {n = 2, "!", -1}},
  {"luapb.test.Bag", {n = 2, "message", 11}}, {"luapb.test.Color", {n = 2, "enum", 14}},
  {"z", {n = 2, "!", -1}}, {"nothing", {n = 2, "!", -1}},
}
for i, c in ipairs(formats) do same(pack(pb.typefmt(c[1])), c[2], "typefmt case " .. i) end
-- Every field type has a letter of its own, numbered as descriptor.proto does, and the slice
-- reads a field's value with the letter of its type.
local types = {"double", "float", "int64", "uint64", "int32", "fixed64", "fixed32", "bool", "string", "group",
               "message", "bytes", "uint32", "enum", "sfixed32", "sfixed64", "sint32", "sint64"}
for id, name in ipairs(types) do
  local letter, number = pb.typefmt(name)
  assert(#letter == 1 and letter ~= "!" and number == id, name)
  assert(pb.typefmt(letter) == name, name)
end
local label = pb.slice(pb.encode("luapb.test.Bag", {label = "l"}))
label:unpack("v")
assert(label:unpack(pb.typefmt(select(3, pb.field("luapb.test.Bag", "label")))) == "l")
)lua"),
              "");
}

// Passing a table or any other second argument returns the table that was in use until then. That
// is why the call with nil still gives {answer = 1}, and only the decode after it sees the rebuilt
// defaults with answer 42. A replaced table stays in force until it is cleared, so it is checked
// through decode and not just through pb.defaults.
TEST_F(LuaPb, DefaultTables) {
    // The metatables for "*array" and "*map" belong to the state and not to one type. Only the
    // array one is taken away half way through; map is still set when three.settings is checked
    // later. In the loop the input "\48\1" is field 6 with value 1, so it appends to the counts
    // table the caller passed in, which keeps ownArray, while plain is created by the decode and
    // gets arr.
    EXPECT_EQ(RunLua(L, R"lua(
pb.option "use_default_values"  -- (options rebuild the tables: enum and 64-bit forms)
local d = pb.defaults("luapb.test.Defaults")
assert(d.__index == d and getmetatable(d) == nil)
assert(d.answer == 42 and d.raw == "a\1\\z" and d.color == "BLUE" and d.plain == nil)
assert(pb.defaults("luapb.three.Setting").mode == "MODE_NONE" and pb.defaults("luapb.three.Setting").text == "")
assert(pb.defaults("luapb.test.Defaults") == d)  -- built once
-- A table of the script's own replaces the defaults; nil rebuilds them.
assert(pb.defaults("luapb.test.Defaults", {answer = 1}) == d)
same(pb.decode("luapb.test.Defaults", ""), {answer = 1})
same(pb.defaults("luapb.test.Defaults", nil), {answer = 1})
assert(pb.decode("luapb.test.Defaults", "").answer == 42)
pb.defaults("luapb.test.Defaults", {answer = 2})
pb.defaults("luapb.test.Defaults", "clear")  -- so does any value that is not a table
assert(pb.decode("luapb.test.Defaults", "").answer == 42)
pb.option "auto_default_values"
-- "*array" and "*map" are the metatables of decoded arrays and maps.
local array, map = {}, {}
assert(pb.defaults("*array", array) == nil)
assert(pb.defaults("*map", map) == nil)
local s = pb.decode("luapb.three.Setting", unhex("12 01 01 22 05 0A 01 61 10 03"))
assert(getmetatable(s.values) == array and getmetatable(s.scores) == map)
assert(getmetatable(pb.decode("luapb.three.Setting", "").values) == array)
assert(pb.defaults("*a", nil) == array)
assert(getmetatable(pb.decode("luapb.three.Setting", "").values) == nil)
-- With decode_default_array the empty tables of absent arrays and maps get them too ("*arr":
-- only the letter after "*" counts).
local arr = {}
assert(pb.defaults("*arr", arr) == nil)
pb.option "no_default_values"
pb.option "decode_default_array"
local bag = pb.decode("luapb.test.Bag", "")
assert(getmetatable(bag.counts) == arr and getmetatable(bag.items) == arr)
local three = pb.decode("luapb.three.Three", "")
assert(getmetatable(three.settings) == map and getmetatable(three.modes) == arr)
-- A table given to decode keeps its own metatable, and so do the arrays it holds; the default
-- metatable goes only to a table without one.
local own, ownArray = {}, {}
for _, option in ipairs{"no_default_values", "use_default_values", "use_default_metatable"} do
  pb.option(option)
  local into = setmetatable({counts = setmetatable({}, ownArray)}, own)
  assert(pb.decode("luapb.test.Bag", "\48\1", into) == into, option)
  assert(getmetatable(into) == own and getmetatable(into.counts) == ownArray and into.counts[1] == 1, option)
  assert(getmetatable(into.plain) == arr, option)
end
assert(getmetatable(pb.decode("luapb.test.Bag", "", {})) == pb.defaults("luapb.test.Bag"))
pb.option "no_decode_default_array"
pb.option "auto_default_values"
expect_error("type not found", pb.defaults, "luapb.test.Nope")
)lua"),
              "");
}

// Positions follow the fields of the type, and nil skips one: pack(nil, 2) writes only y as
// "\16\4", since zigzag turns 2 into 4. Unpack returns one value per field even when the last ones
// are nil, so callers can rely on the count; Phone gives 8 results under no_default_values with
// empty input.
TEST_F(LuaPb, PackAndUnpackArePositional) {
    // The rows of the Phone table list fewer values than n says, and the rest are nil: index 5 is
    // an absent array of scalars and 7 and 8 are not filled either. With decode_default_array and
    // decode_default_message on, 5 and 7 become empty tables, but 8 stays nil. The message in the
    // last check names 'pack' because the call is not a tail call.
    EXPECT_EQ(RunLua(L, R"lua(
assert(pb.pack("luapb.test.Point", 1, -1) == "\8\2\16\1")
assert(pb.pack("luapb.test.Point", nil, 2) == "\16\4")
local buf = pb.buffer.new()
assert(pb.pack("luapb.test.Point", buf, 1) == buf and buf:result() == "\8\2")
local n = select("#", pb.unpack("luapb.test.Point", "\8\2"))
assert(n == 2)
local x, y = pb.unpack("luapb.test.Point", "\8\2")
assert(x == 1 and y == 0)
local mode, values, text, scores = pb.unpack("luapb.three.Setting", "\8\1")
assert(mode == "MODE_ON" and #values == 0 and text == "")
same(scores, {key = "", value = 0})  -- an absent map: what an empty entry decodes to
-- Absent scalars take their declared default, else their zero value, in either syntax; absent
-- messages (and arrays and maps of them) what decoding an empty one of their type gives; arrays
-- of scalars and oneof members come as decoding gives them.
assert(pb.load(VALUES_PB))
local function all(...) return {n = select("#", ...), ...} end
local cases = {
  -- option, bytes, results
  {"auto_default_values", "", {n = 8, "", 0, "NONE", "BLUE", nil, {}}},
  {"auto_default_values", "0A 01 61 18 01", {n = 8, "a", 0, 1, "BLUE", nil, {}}},
  {"auto_default_values", "32 02 08 02", {n = 8, "", 0, "NONE", "BLUE", nil, {x = 1}}},
  {"use_default_values", "", {n = 8, "", 0, "NONE", "BLUE", nil, {}}},
  {"use_default_metatable", "", {n = 8, "", 0, "NONE", "BLUE", nil, {}}},
  {"no_default_values", "", {n = 8}},
  {"no_default_values", "10 05", {n = 8, nil, 5}},
}
for i, c in ipairs(cases) do
  pb.option(c[1])
  same(all(pb.unpack("luapb.values.Phone", unhex(c[2]))), c[3], "unpack case " .. i)
end
pb.option "use_default_values"
same(all(pb.unpack("luapb.test.Defaults", "")), {n = 7, 42, "a\1\\z", true, -9007199254740992, "BLUE", math.huge, ""})
pb.option "decode_default_array"
pb.option "decode_default_message"
same(all(pb.unpack("luapb.values.Phone", "")), {n = 8, "", 0, "NONE", "BLUE", {}, {}, {}})
pb.option "no_decode_default_array"
pb.option "no_decode_default_message"
pb.option "no_default_values"
assert(select(3, pb.unpack("luapb.three.Setting", "\8\1")) == nil)
expect_error("bad argument #2 to 'pack' (number/'#number' expected for field 'y', got string)",
             function() local bytes = pb.pack("luapb.test.Point", 1, "x") return bytes end)
)lua"),
              "");
}

// pb.state(x) makes x current and returns the one it replaces, so each assertion on its result
// also checks which state was active. Here first has both schemas and enum_as_value, while second
// has only THREE_PB and the default options. The same bytes "\8\1" therefore decode to "MODE_ON"
// in second and to 1 in first.
TEST_F(LuaPb, StatesCarryTypesOptionsAndHooks) {
    // Dropping the state does not drop its contents: first is held by a Lua variable, and putting
    // it back brings the Bag type with it. The with_state block near the end runs on a state
    // without Bag, and the line after it checks that the earlier state has been put back.
    EXPECT_EQ(RunLua(L, R"lua(
local first = pb.state()
assert(tostring(first):match("^pb.State: "))
pb.option "enum_as_value"
assert(pb.state(nil) == first)              -- detached: a fresh state is made on use
assert(pb.type("luapb.test.Bag") == nil)
assert(pb.load(THREE_PB))
assert(pb.decode("luapb.three.Setting", "\8\1").mode == "MODE_ON")  -- options are per state
local second = pb.state(first)
assert(pb.decode("luapb.three.Setting", "\8\1").mode == 1)
assert(pb.type("luapb.test.Bag"))
assert(pb.state(second) == first)
assert(pb.type("luapb.test.Bag") == nil and pb.type("luapb.three.Setting"))
pb.state(first)
with_state(function() assert(pb.type("luapb.test.Bag") == nil) end)
assert(pb.type("luapb.test.Bag"))
expect_error("bad argument #1", pb.state, "x")
)lua"),
              "");
}

using LuaPbFirstUse = LuaProtoTest;

// Uses the base fixture directly, because LuaPb loads schemas in its set-up and pb would then have
// a state already. Even as the first call, pb.state(nil) has to return an object that can be put
// back later, and what is loaded afterwards belongs to the next state and not to that object.
TEST_F(LuaPbFirstUse, StateGivesAnObjectBeforeAnyOtherCall) {
    EXPECT_EQ(RunLua(L, R"lua(
local old = pb.state(nil)  -- nothing has used pb yet
assert(tostring(old):match("^pb.State: "))
assert(pb.load(TEST_PB))
local loaded = pb.state(old)
assert(pb.type("luapb.test.Bag") == nil)
assert(pb.state(loaded) == old and pb.type("luapb.test.Bag"))
)lua"),
              "");
}

// A hook is script code that runs in the middle of an encode or decode. Changing the types at that
// point would take away the descriptions the running call is using, so pb.clear raises and Bag
// must still be there afterwards. Buffers may change, so the call cannot depend on their contents
// staying put while a hook runs.
TEST_F(LuaPb, HooksCannotPullDataFromUnderACall) {
    // The input buffer is deleted inside the hook, yet both origin and label must arrive,
    // whichever of them comes first in the bytes. For output, the hook empties the buffer and
    // writes "\1", and the encoding is appended to whatever the buffer holds at the end, so "old"
    // is gone. The comparison encodes once more, which runs the hook again and resets out; the
    // buffer's result has to be read before that.
    EXPECT_EQ(RunLua(L, R"lua(
pb.option "enable_hooks"
pb.option "enable_enchooks"
-- Types change only between calls.
pb.hook("luapb.test.Point", function() pb.clear() end)
expect_error("while it encodes or decodes", pb.decode, "luapb.test.Bag", pb.encode("luapb.test.Bag", {origin = {}}))
assert(pb.type("luapb.test.Bag"))
-- A buffer being decoded or encoded into may change in a hook.
local input = pb.buffer.new(pb.encode("luapb.test.Bag", {origin = {x = 1}, label = "after"}))
pb.hook("luapb.test.Point", function(t) input:delete() return t end)
same(pb.decode("luapb.test.Bag", input), {origin = {x = 1}, label = "after"})
pb.hook("luapb.test.Point", nil)
local out = pb.buffer.new("old")
pb.encode_hook("luapb.test.Point", function(t) out:delete() out:pack("v", 1) end)
pb.encode("luapb.test.Bag", {origin = {x = 1}}, out)
assert(out:result() == "\1" .. pb.encode("luapb.test.Bag", {origin = {x = 1}}))
)lua"),
              "");
}

// --- loading

std::string Set(std::initializer_list<gpb::FileDescriptorProto> files) {
    // Files keep the order of the list in the serialized set. The load order test depends on this,
    // since it compares a set with the importing file first against one with the dependency first.
    gpb::FileDescriptorSet set;
    // The assignment copies into an element that the set owns, so a caller can go on using or
    // changing its own descriptor.
    for (const auto& file : files)
        *set.add_file() = file;
    return set.SerializeAsString();
}

// Builds descriptors by hand, not with a schema compiler, so the tests can describe files that a
// compiler would refuse or reorder. A file without a syntax counts as proto2.
gpb::FileDescriptorProto File(const std::string& name, const std::string& package,
                              const std::string& syntax = "") {
    gpb::FileDescriptorProto file;
    file.set_name(name);
    // Setting an empty string would still mark the field as present and write it, so an empty
    // argument leaves the field out of the bytes altogether.
    if (!package.empty()) file.set_package(package);
    if (!syntax.empty()) file.set_syntax(syntax);
    return file;
}

// Appends a singular field and returns it for further changes. The pointer belongs to the message
// and must not be deleted or outlive it. Cases that need another label, or no type at all, fill in
// the field themselves.
gpb::FieldDescriptorProto* AddField(gpb::DescriptorProto* message, const std::string& name, int number,
                                    gpb::FieldDescriptorProto::Type type, const std::string& typeName = "") {
    auto* field = message->add_field();
    field->set_name(name);
    field->set_number(number);
    field->set_label(gpb::FieldDescriptorProto::LABEL_OPTIONAL);
    field->set_type(type);
    // For message and enum fields only; a leading dot makes the name absolute, and without it the
    // name is looked up from the enclosing scopes outwards.
    if (!typeName.empty()) field->set_type_name(typeName);
    return field;
}

// Covers what a loader meets when schemas arrive in pieces: repeated file names, types extended by
// a later load, references and extensions ahead of their targets, and bytes that do not parse. The
// descriptors are built first and handed to Lua as globals; the script then loads them in the
// order that makes each case happen.
TEST_F(LuaPb, LoadingMergesAndNeverRaisesForBadBytes) {
    using T = gpb::FieldDescriptorProto;
    // Two unnamed chunks ("<input>") define different messages; both stay.
    auto first = File("<input>", "chunk");
    // The message is added without a name and gets it on the next line through index 0. The
    // options sub-message is there so that the loader has to get past a part of the field that has
    // no effect on coding.
    AddField(first.add_message_type(), "a", 1, T::TYPE_INT32)->mutable_options()->set_deprecated(true);
    first.mutable_message_type(0)->set_name("One");
    // The script expects pb.field to report no default here, so the text "nil" must not be taken
    // for a declared default value.
    first.mutable_message_type(0)->mutable_field(0)->set_default_value("nil");  // what a Lua compiler writes
    auto second = File("<input>", "chunk");
    second.add_message_type()->set_name("Two");
    AddField(second.mutable_message_type(0), "b", 1, T::TYPE_STRING);
    // Loading a type again extends it: old and new fields decode.
    auto again = File("<input>", "chunk");
    again.add_message_type()->set_name("One");
    // Number 2 does not clash with field a, number 1. The script can then join bytes encoded
    // before and after this load, "\8\1" and "\16\2", and decode both fields from one message.
    AddField(again.mutable_message_type(0), "c", 2, T::TYPE_INT32);
    // A reference ahead of its target, and a proto3 enum that starts at 3.
    auto ahead = File("ahead.proto", "late", "proto3");
    auto* holder = ahead.add_message_type();
    holder->set_name("Holder");
    // No file loaded at this point declares Later. Until the target arrives it acts as a message
    // without fields, so encoding {later = {v = 1}} gives "\10\0": the tag of field 1 and length
    // 0.
    AddField(holder, "later", 1, T::TYPE_MESSAGE, ".late.Later");
    auto* odd = ahead.add_enum_type();
    odd->set_name("Odd");
    odd->add_value()->set_name("THREE");
    // A schema compiler insists that the first value of a proto3 enum is 0. The loader has to
    // accept 3 and look it up like any other number.
    odd->mutable_value(0)->set_number(3);
    // An extension ahead of its target.
    auto ext = File("ext.proto", "late");
    auto* extension = ext.add_extension();
    extension->set_name("extra");
    extension->set_number(7);
    extension->set_label(T::LABEL_OPTIONAL);
    extension->set_type(T::TYPE_INT32);
    // Loaded before the file that declares Later, so extra has to be kept with the type and still
    // be there once the target adds v. The script checks both in one round trip.
    extension->set_extendee(".late.Later");
    auto target = File("target.proto", "late");
    target.add_message_type()->set_name("Later");
    AddField(target.mutable_message_type(0), "v", 1, T::TYPE_INT32);

    // An enum loaded again gains values.
    auto oneValue = File("<input>", "chunk");
    oneValue.add_enum_type()->set_name("E");
    oneValue.mutable_enum_type(0)->add_value()->set_name("A");
    oneValue.mutable_enum_type(0)->mutable_value(0)->set_number(1);
    // A copy, so the changes below leave oneValue as the set that holds only A.
    auto manyValues = oneValue;
    // Adds V0 to V19 with the numbers 10 to 29, so the enum grows from one value to 21 in a single
    // load. The script looks up the last one, V19 = 29.
    for (int i = 0; i < 20; ++i) {
        auto* value = manyValues.mutable_enum_type(0)->add_value();
        value->set_name("V" + std::to_string(i));
        value->set_number(10 + i);
    }
    // Renames A to B in the copy but keeps its number 1. After both loads the two names lead to 1,
    // since A is known from the first load, while looking up 1 gives B, the name loaded later.
    manyValues.mutable_enum_type(0)->mutable_value(0)->set_name("B");
    // A field and an extension without a name.
    auto unnamedField = File("unnamed.proto", "chunk");
    unnamedField.add_message_type()->set_name("Unnamed");
    // Here the name is present but empty, whereas the extension below has no name field at all.
    // Both forms have to make the load fail.
    AddField(unnamedField.mutable_message_type(0), "", 1, T::TYPE_INT32);
    auto unnamedExtension = File("unnamed.proto", "chunk");
    // This message has no fields, so the only thing in the set that can make the load fail is the
    // extension.
    unnamedExtension.add_message_type()->set_name("Unnamed");
    auto* nameless = unnamedExtension.add_extension();
    nameless->set_number(2);
    nameless->set_type(T::TYPE_INT32);
    nameless->set_extendee(".chunk.Unnamed");
    SetGlobal(L, "UNNAMED_FIELD", Set({unnamedField}));
    SetGlobal(L, "UNNAMED_EXTENSION", Set({unnamedExtension}));
    SetGlobal(L, "ONE_VALUE", Set({oneValue}));
    SetGlobal(L, "MANY_VALUES", Set({manyValues}));
    SetGlobal(L, "FIRST", Set({first}));
    SetGlobal(L, "SECOND", Set({second}));
    SetGlobal(L, "AGAIN", Set({again}));
    SetGlobal(L, "AHEAD", Set({ahead}));
    SetGlobal(L, "EXT", Set({ext}));
    SetGlobal(L, "TARGET", Set({target}));
    // On success pb.load returns true and the position after the last byte, hence #FIRST + 1. Bad
    // input gives false with a position: in "\10\4\34\2\18\5" byte 5 is the tag 18 of a field, its
    // length 5 runs past the end, and the result is 6, just after that tag. The seven bytes of
    // "garbage" contain no such value and end at 8. After the unnamed sets the type must be
    // unknown, so a failed load leaves nothing half declared.
    EXPECT_EQ(RunLua(L, R"lua(
local ok, pos = pb.load(FIRST)
assert(ok == true and pos == #FIRST + 1)
assert(pb.load(SECOND))
assert(pb.type("chunk.One") and pb.type("chunk.Two"))
assert(select(4, pb.field("chunk.One", "a")) == nil)  -- "nil" is no default
local old = pb.encode("chunk.One", {a = 1})
assert(pb.load(AGAIN))
same(pb.decode("chunk.One", old .. pb.encode("chunk.One", {c = 2})), {a = 1, c = 2})

assert(pb.load(AHEAD))
-- A message type that a field names but no file declared yet codes as an empty message; pb.type
-- and pb.types do not know it.
assert(pb.encode("late.Holder", {later = {v = 1}}) == "\10\0")
same(pb.decode("late.Holder", "\10\2\8\1").later, {})
assert(pb.type("late.Later") == nil)
for name in pb.types() do assert(name ~= ".late.Later") end
expect_error("type 'late.Later' does not exists", pb.encode, "late.Later", {})
assert(pb.enum("late.Odd", 3) == "THREE")
assert(pb.load(EXT))
assert(pb.load(TARGET))
same(pb.decode("late.Holder", pb.encode("late.Holder", {later = {v = 1, extra = 2}})), {later = {v = 1, extra = 2}})

assert(pb.load(ONE_VALUE) and pb.load(MANY_VALUES))
assert(pb.enum("chunk.E", "A") == 1 and pb.enum("chunk.E", "B") == 1 and pb.enum("chunk.E", "V19") == 29)
assert(pb.enum("chunk.E", 1) == "B")  -- the newest name of a number
-- Bad bytes come back as false and a position, never as an error.
-- The position is where a value of the set could not be read (just after its tag), else past
-- the end; unknown fields that do not read are stepped over.
same({pb.load("garbage")}, {false, 8})
same({pb.load(TEST_PB:sub(1, #TEST_PB - 3))}, {false, 2})
same({pb.load("\10\4\34\2\18\5")}, {false, 6})  -- a message's field is cut short
-- Every field and extension has a name.
for _, set in ipairs{UNNAMED_FIELD, UNNAMED_EXTENSION} do
  assert(pb.load(set) == false and pb.type("chunk.Unnamed") == nil)
end
expect_error("bad argument #1", pb.load, nil)
assert(pb.load(pb.buffer.new(TEST_PB)))
assert(pb.type("luapb.test.Bag"))
)lua"),
              "");
}

// Checks that references resolve whichever file is loaded first, in one set or in separate loads.
// Each order runs in its own state; otherwise types left by an earlier order would satisfy the
// later ones and hide a failure.
TEST_F(LuaPb, TypesOfADependencyAreReachableInAnyLoadOrder) {
    using T = gpb::FieldDescriptorProto;
    // dep1.proto: a message and an enum; main.proto imports it and refers to them fully, by a
    // name relative to its own package, and without saying whether the type is a message or an
    // enum (as a compiler that tolerates unknown types writes them); it also extends Dep1.
    auto dep = File("dep1.proto", "dep1");
    auto* dep1 = dep.add_message_type();
    dep1->set_name("Dep1");
    AddField(dep1, "id", 1, T::TYPE_INT32);
    // The end of an extension range is exclusive, so 100 to 199 are open to extensions, and note
    // below uses the first of them.
    dep1->add_extension_range()->set_start(100);
    dep1->mutable_extension_range(0)->set_end(200);
    auto* kind = dep.add_enum_type();
    kind->set_name("Kind");
    kind->add_value()->set_name("K0");
    kind->add_value()->set_name("K1");
    // K0 has no number of its own, which reads as 0; K1 needs the 1 so that the script can tell
    // the two apart in the decoded result.
    kind->mutable_value(1)->set_number(1);
    auto main = File("main.proto", "dep1.app");
    main.add_dependency("dep1.proto");
    auto* holder = main.add_message_type();
    holder->set_name("Main");
    AddField(holder, "full", 1, T::TYPE_MESSAGE, ".dep1.Dep1");
    // Relative name: the search starts in dep1.app and moves outwards until it finds the enum in
    // dep1. The script checks that pb.field reports the full name .dep1.Kind.
    AddField(holder, "relative", 2, T::TYPE_ENUM, "Kind");
    // Filled in by hand because AddField would set a type, and this field has to go out with a
    // type name alone. That it is a message can be known only from Dep1 itself, possibly after
    // this file has been loaded.
    auto* untyped = holder->add_field();
    untyped->set_name("untyped");
    untyped->set_number(3);
    untyped->set_label(T::LABEL_REPEATED);
    untyped->set_type_name(".dep1.Dep1");
    auto* extension = main.add_extension();
    extension->set_name("note");
    extension->set_number(100);
    extension->set_label(T::LABEL_OPTIONAL);
    extension->set_type(T::TYPE_STRING);
    // The extension mentions Dep1 and so makes the type known before its file arrives, with note
    // as its only field.
    extension->set_extendee(".dep1.Dep1");
    SetGlobal(L, "DEP", Set({dep}));
    SetGlobal(L, "MAIN", Set({main}));
    // Both files in one set, dependent first. This differs from loading MAIN and then DEP, where
    // the first load has to finish without the dependency.
    SetGlobal(L, "MAIN_THEN_DEP", Set({main, dep}));
    SetGlobal(L, "DEP_THEN_MAIN", Set({dep, main}));
    // The last order loads the dependency twice, so a repeated declaration must do no harm. In the
    // second block the bytes hold full = {id = 1} and relative = 1. With MAIN alone, id is an
    // unknown field and relative has no enum to read it with, so {full = {}} is left; after DEP
    // the same bytes decode completely, which means the fields of Main pick up types that arrive
    // later.
    EXPECT_EQ(RunLua(L, R"lua(
local value = {full = {id = 1, note = "n"}, relative = "K1", untyped = {{id = 2}}}
local orders = {{DEP_THEN_MAIN}, {MAIN_THEN_DEP}, {MAIN, DEP}, {DEP, MAIN}, {MAIN_THEN_DEP, DEP}}
for i, sets in ipairs(orders) do
  with_state(function()
    for _, set in ipairs(sets) do assert(pb.load(set)) end
    assert(pb.type("dep1.Dep1") and pb.type(".dep1.Kind") and pb.type("dep1.app.Main"), "order " .. i)
    same(pb.decode("dep1.app.Main", pb.encode("dep1.app.Main", value)), value, "order " .. i)
    same({pb.field("dep1.app.Main", "relative")}, {"relative", 2, ".dep1.Kind", nil, "optional"})
    same({pb.field("dep1.app.Main", "untyped")}, {"untyped", 3, ".dep1.Dep1", nil, "repeated"})
  end)
end
-- Until the dependency arrives, what it declares is skipped (Dep1 is known through the extension
-- alone); then it decodes.
with_state(function()
  assert(pb.load(MAIN))
  local bytes = "\10\2\8\1\16\1"
  same(pb.decode("dep1.app.Main", bytes), {full = {}})
  assert(pb.load(DEP))
  same(pb.decode("dep1.app.Main", bytes), {full = {id = 1}, relative = "K1"})
end)
)lua"),
              "");
}

// Runs the whole circle: descriptor.proto is loaded as a schema, used to encode tables into
// descriptor sets, and those sets are loaded as schemas in turn. It fails if encoding, decoding
// and loading do not agree on the same format.
TEST_F(LuaPb, SchemasCompiledInLuaLoad) {
    // A schema compiler written in Lua registers its own descriptor.proto, then encodes the
    // descriptor sets it builds as tables (enums as numbers) and loads them chunk by chunk.
    gpb::FileDescriptorSet descriptor;
    // The protobuf library carries the description of descriptor.proto, so no file has to be read.
    // CopyTo fills the element just added, which makes it a set with one file, the form pb.load
    // takes.
    gpb::FileDescriptorSet::descriptor()->file()->CopyTo(descriptor.add_file());
    SetGlobal(L, "DESCRIPTOR_PB", descriptor.SerializeAsString());
    // Label 1 is optional and 3 is repeated; type 5 is int32, 9 is string and 11 is message. Both
    // chunks use the file name "<input>", and B refers to .gen.A from the chunk before, so a
    // second load under the same name must add to the first and not replace it. The last check
    // decodes TEST_PB, which was not made by pb, with the same schema.
    EXPECT_EQ(RunLua(L, R"lua(
assert(pb.load(DESCRIPTOR_PB))
local function chunk(message)
  return pb.encode(".google.protobuf.FileDescriptorSet", {file = {{
    name = "<input>", package = "gen", syntax = "proto3", message_type = {message},
  }}})
end
assert(pb.load(chunk{name = "A", field = {
  {name = "id", number = 1, label = 1, type = 5},
  {name = "tags", number = 2, label = 3, type = 9, default_value = "nil", options = {deprecated = true}},
}}))
assert(pb.load(chunk{name = "B", field = {{name = "a", number = 1, label = 1, type = 11, type_name = ".gen.A"}}}))
local bytes = pb.encode("gen.B", {a = {id = 3, tags = {"x"}}})
same(pb.decode("gen.B", bytes), {a = {id = 3, tags = {"x"}}})
-- Descriptor sets decode, options included.
local set = pb.decode(".google.protobuf.FileDescriptorSet", chunk{name = "C", options = {deprecated = true}})
assert(set.file[1].name == "<input>" and set.file[1].message_type[1].options.deprecated == true)
assert(pb.decode(".google.protobuf.FileDescriptorSet", TEST_PB).file[1].name == "luapb_test.proto")
)lua"),
              "");
}

// Follows pb.clear from a single type through single fields to the whole state. A missing file is
// reported the way io.open does it, with nil, a message and an error number, and does not raise.
TEST_F(LuaPb, LoadFileAndClear) {
    // The bytes are encoded before Point is cleared, so they still contain origin; decoding has to
    // step over it and go on to label. Encoding the same table afterwards gives no bytes, because
    // origin has no type to write. Hooks are enabled before the full clear, since a disabled hook
    // would not run whether it had survived or not.
    EXPECT_EQ(RunLua(L, R"lua(
assert(pb.loadfile(DESCRIPTOR_DIR .. "/luapb_import.pb"))
assert(pb.type("luapb.other.Wrapper"))
local missing = DATA_DIR .. "/no-such.pb"
local ok, msg, errno = pb.loadfile(missing)
assert(ok == nil and msg:find("no-such.pb: ", 1, true) and type(errno) == "number")
-- Clearing one type leaves the rest; fields that use it are skipped.
local bytes = pb.encode("luapb.test.Bag", {origin = {x = 1}, label = "l"})
pb.clear("luapb.test.Point")
assert(pb.type("luapb.test.Point") == nil and pb.type("luapb.test.Bag"))
same(pb.decode("luapb.test.Bag", bytes), {label = "l"})
assert(pb.encode("luapb.test.Bag", {origin = {x = 1}}) == "")
-- One field, by name or number.
pb.clear("luapb.test.Bag", "label")
pb.clear("luapb.test.Bag", 2)
assert(pb.field("luapb.test.Bag", "label") == nil and pb.field("luapb.test.Bag", "open") == nil)
assert(pb.field("luapb.test.Bag", "blob"))
pb.option "enable_hooks"
pb.hook("luapb.test.Bag", function() return "hooked" end)
pb.clear()
assert(pb.type("luapb.test.Bag") == nil)
assert(pb.load(TEST_PB))
assert(pb.decode("luapb.test.Bag", "") ~= "hooked")  -- hooks went with the types
)lua"),
              "");
}

// Makes its own Lua states instead of using the fixture, because the opening itself is under test
// and a second state is needed. The helpers that other scripts use are not set up here, so the
// scripts keep to plain Lua and pb.
TEST(LuaPbOpen, OpenersRegisterTheirModulesAndShareOneStatePerLuaState) {
    // The Lua manager calls the entry points on a fresh state, then empties the stack.
    lua_State* L = luaL_newstate();
    // The standard libraries have to be there first: the script calls require, and the modules
    // must be found through it.
    luaL_openlibs(L);
    // The opener for pb runs twice on purpose. The second run must leave the tables that require
    // returns identical to the globals and must not start a separate state.
    for (lua_CFunction open : {luaopen_pb, luaopen_protobuf_c, luaopen_pb}) {
        lua_pushcfunction(L, open);
        // An unprotected call: an error in an opener would end the whole test program and not just
        // this test.
        lua_call(L, 0, 0);
    }
    lua_settop(L, 0);
    SetGlobal(L, "TEST_PB", DescriptorSet("luapb_test.pb"));
    EXPECT_EQ(RunLua(L, R"lua(
local p, c = require "pb", require "protobuf.c"
assert(p == pb and c == protobuf.c)
for _, name in ipairs{"io", "conv", "buffer", "slice", "unsafe"} do
  assert(require("pb." .. name) == pb[name], name)
end
assert(pb.load(TEST_PB))
assert(pb.type("luapb.test.Bag"))
)lua"),
              "");

    // pb.unsafe.use("global") points another Lua state at the state loaded last.
    lua_State* other = luaL_newstate();
    luaL_openlibs(other);
    lua_pushcfunction(other, luaopen_pb);
    lua_call(other, 0, 0);
    // The new Lua state starts with a pb state of its own, so Bag is unknown at first. After
    // use("global") it sees the types loaded through L, and encoding x=1 to "\8\2" proves it,
    // since nothing was loaded on this side. The switch back to "local" must bring the empty state
    // back, and an unknown word raises.
    EXPECT_EQ(RunLua(other, R"lua(
assert(pb.type("luapb.test.Bag") == nil)
assert(pb.unsafe.use("global") == true)
assert(pb.encode("luapb.test.Point", {x = 1}) == "\8\2")
assert(pb.unsafe.use("local") == true)
assert(pb.type("luapb.test.Bag") == nil)
expect = pcall(pb.unsafe.use, "elsewhere")
assert(not expect)
)lua"),
              "");
    // state:setdefault() names the shared state in place of the one loaded last.
    SetGlobal(other, "THREE_PB", DescriptorSet("luapb_three.pb"));
    // This load makes the state of other the one loaded last. Without the next step, "global"
    // would now lead back to other itself.
    EXPECT_EQ(RunLua(other, "assert(pb.load(THREE_PB))"), "");
    EXPECT_EQ(RunLua(L, "pb.state():setdefault()"), "");
    // Bag is known and Setting is not, which is true only of the state behind L, so the explicit
    // choice wins over the later load. The script ends on "local" so that other no longer points
    // at a state of L.
    EXPECT_EQ(RunLua(other, R"lua(
assert(pb.unsafe.use("global") == true)
assert(pb.type("luapb.test.Bag") and pb.type("luapb.three.Setting") == nil)
assert(pb.unsafe.use("local") == true)
)lua"),
              "");
    // Closed before L, whose pb state it had been using, so the shared state is still alive while
    // other is taken down.
    lua_close(other);
    lua_close(L);
}

}  // namespace
