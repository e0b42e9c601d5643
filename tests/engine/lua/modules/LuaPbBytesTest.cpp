// The byte-level parts of "pb": hex and ranges, pb.buffer, pb.slice, pb.conv, pb.io, pb.unsafe.
#include "LuaProtoTestSupport.h"

namespace {

using namespace luaproto_test;

using LuaPbBytes = LuaProtoTest;

// Positions follow string.sub: they start at 1, both ends are included and negative ones count
// from the end. Result and tohex accept strings, buffers and slices alike, even when called as
// plain functions, but a number is refused instead of being read as text.
TEST_F(LuaPbBytes, HexAndRanges) {
    // Lua reads \10 as the decimal byte 10, hence 0A. In fromhex the separators and zz are
    // skipped, and the single f at the end, lacking a partner, yields no byte. The range 2 to -2
    // over six letters keeps 2 to 5. NaN as a start acts as position 1, and as an end it gives an
    // empty result.
    EXPECT_EQ(RunLua(L, R"lua(
assert(pb.tohex("\10\3\1") == "0A 03 01")
assert(pb.tohex("") == "")
assert(pb.tohex("\1\2\3\4", 2, 3) == "02 03")
assert(pb.tohex("\1\2\3\4", -2) == "03 04")
assert(pb.fromhex("0a 03-01 zz f") == "\10\3\1")
assert(pb.result("abcdef", 2, -2) == "bcde")
assert(pb.result("abcdef", 5, 2) == "")
assert(pb.result(pb.buffer.new("abc"), 2) == "bc")
assert(pb.result(pb.slice.new("abcdef", 2, 4)) == "bcd")
expect_error("bad argument #1", pb.tohex, 5)
-- The buffer's and slice's result and tohex take plain strings (and each other) as well.
local any = {
  {pb.buffer.tohex, {"\1\2"}, "01 02"}, {pb.buffer.result, {"abc", 2}, "bc"}, {pb.slice.tohex, {"\255", -1}, "FF"},
  {pb.slice.result, {"abc", 1, 2}, "ab"}, {pb.buffer.result, {pb.slice.new("abc", 2)}, "bc"},
  {pb.slice.tohex, {pb.buffer.new("\10")}, "0A"},
}
for i, c in ipairs(any) do assert(c[1](unpack(c[2])) == c[3], "case " .. i) end
expect_error("bad argument #1", pb.buffer.tohex, nil)
-- Odd positions are clamped, NaN included.
assert(pb.result("abc", 0/0) == "abc" and pb.result("abc", 1, 0/0) == "" and pb.tohex("abc", -1e300, 1e300) == "61 62 63")
)lua"),
              "");
}

// A group in brackets is written as its length followed by its content. For v (v (v)) v with 1 to
// 4 the inner group is 01 03, the outer content 02 01 03 has length 3, and the whole is 01 03 02
// 01 03 04. A failed pack leaves the buffer as it was: keep still holds k although its first value
// was valid.
TEST_F(LuaPbBytes, BuffersPackWireValues) {
    // 300 is written seven bits at a time, low part first: 2C with the continuation bit is AC,
    // then 02. A negative v is taken as 64 bits and needs ten bytes, while u keeps 32 bits and
    // needs five; J uses zigzag, so -2 becomes 3. The # letter inserts a length at an offset: the
    // mark is 2 after 0A, the bytes 08 01 follow, and 02 goes in before them.
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  -- format, arguments, bytes
  {"v", {300}, "AC 02"},
  {"v", {-1}, "FF FF FF FF FF FF FF FF FF 01"},
  {"d", {1}, "01 00 00 00"},
  {"q", {"#0x0102030405060708"}, "08 07 06 05 04 03 02 01"},
  {"s", {"ab"}, "02 61 62"},
  {"c", {"ab"}, "61 62"},
  {"s", {pb.buffer.new("xy")}, "02 78 79"},
  {"b", {false}, "00"}, {"b", {0}, "01"},
  {"f", {1.5}, "00 00 C0 3F"},
  {"F", {1}, "00 00 00 00 00 00 F0 3F"},
  {"i", {-1}, "FF FF FF FF FF FF FF FF FF 01"},
  {"j", {-1}, "01"},
  {"u", {-1}, "FF FF FF FF 0F"},
  {"x", {-1}, "FF FF FF FF"},
  {"y", {-2}, "FE FF FF FF"},
  {"I", {"#-2"}, "FE FF FF FF FF FF FF FF FF 01"},
  {"J", {-2}, "03"},
  {"U", {"#18446744073709551615"}, "FF FF FF FF FF FF FF FF FF 01"},
  {"X", {1}, "01 00 00 00 00 00 00 00"},
  {"Y", {-1}, "FF FF FF FF FF FF FF FF"},
  {"v(vs)", {10, 8, "x"}, "0A 03 08 01 78"},
  {"v (v (v)) v", {1, 2, 3, 4}, "01 03 02 01 03 04"},
  {"t", {"ab"}, "02 61 62"},
  -- integer strings: "#", signs that each flip, hex
  {"v", {"---1"}, "FF FF FF FF FF FF FF FF FF 01"}, {"v", {"#--0x10"}, "10"},
}
for i, c in ipairs(cases) do
  local got = hex(pb.buffer.pack(c[1], unpack(c[2])))
  if got ~= c[3]:gsub(" ", "") then error("case " .. i .. ": " .. got, 0) end
end
-- A buffer grows; methods return it.
local b = pb.buffer.new("ab", "cd")
assert(#b == 4 and b:result() == "abcd" and b:tohex(-1) == "64")
assert(tostring(b):match("^pb.Buffer: 0x"))
assert(pb.buffer("x"):result() == "x")
assert(b:reset("z") == b and b:result() == "z")
b:reset()
assert(b:pack("v", 10) == b)
local mark = #b + 1
b:pack("vv", 8, 1)
b:pack("#", mark)              -- the length of what was written since the mark, inserted there
assert(b:tohex() == "0A 02 08 01")
b:pack("#", 0)                 -- 0 is the start, as 1
assert(b:tohex() == "04 0A 02 08 01")
b:pack("#", -2)                -- negative offsets count from the end
assert(b:tohex() == "04 0A 02 02 08 01")
b:delete()
assert(#b == 0)
-- Nesting is bounded; malformed formats and values are argument errors.
assert(#pb.buffer.pack(("("):rep(100) .. (")"):rep(100)) == 100)
local errors = {
  {{("("):rep(101) .. (")"):rep(101)}, "format nesting too deep"},
  {{"(v", 1}, "unmatch '(' in format"},
  {{")"}, "unexpected ')' in format"},
  {{"z"}, "invalid formater: 'z'"},
  {{"v", "x"}, "integer format error: 'x'"},
  {{"v"}, "number/string expected, got no value"},
  {{"v", 2^64}, "number has no integer representation"},
  -- integer letters name the "#" strings they also take; the real ones only numbers
  {{"i", "x"}, "number/'#number' expected for type 'int32', got string"},
  {{"U", true}, "number/'#number' expected for type 'uint64', got boolean"},
  {{"x", "#"}, "number/'#number' expected for type 'fixed32', got string"},
  {{"s", 5}, "string expected, got number"},
  {{"f", {}}, "number expected for type 'float', got table"},
  {{"F", "#1"}, "number expected for type 'double', got string"},
  {{"#", 5}, "encode bytes fail"},
}
for _, e in ipairs(errors) do expect_error(e[2], pb.buffer.pack, unpack(e[1])) end
local keep = pb.buffer.new("k")
expect_error("bad argument #4", keep.pack, keep, "vv", 1, "x")
assert(keep:result() == "k")
)lua"),
              "");
}

// A slice reads forward through a view, and enter puts a nested view on top. Reading at the end of
// the data gives nil, but a value that is cut off raises an error with its offset. A refused enter
// takes nothing: with length 9 and one byte left, the position stays at 2.
TEST_F(LuaPbBytes, SlicesReadWithAStackOfViews) {
    // After the tag 18 at position 4, enter reads the length 3 at 5 and opens 6 to 8. level gives
    // position, start and end; the outer view already stands at 9, so nothing is left after leave.
    // In c*c@+@ a read of two letters is followed by a jump to 5, one letter, the position 6 and a
    // move by -10, which stops at 1. At the end, entering the field keeps decode within the
    // point's bytes.
    EXPECT_EQ(RunLua(L, R"lua(
local s = pb.slice.new("\8\150\1\18\3abc")
assert(#s == 8 and tostring(s):match("^pb.Slice: 0x"))
local tag, value = s:unpack("vv")
assert(tag == 8 and value == 150 and s:unpack("@") == 4)
assert(s:unpack("v") == 18)
assert(s:enter() == s and s:level() == 2)
same({s:level(2)}, {6, 6, 8})
same({s:level(1)}, {9, 1, 8})
assert(#s == 3 and s:unpack("c", 3) == "abc" and s:unpack("v") == nil)
same({s:leave()}, {s, 1})
assert(s:unpack("v") == nil and #s == 0)
-- Typed letters, positions and counts.
local t = pb.slice(pb.buffer.pack("ijuxyIJUXYbfFs", -1, -1, -1, -1, -2, -3, -3, 5, 6, -7, true, 1.5, 0.25, "s"))
same({t:unpack("ijuxyIJUXYbfFs")}, {-1, -1, 4294967295, 4294967295, -2, -3, -3, 5, 6, -7, true, 1.5, 0.25, "s"})
local r = pb.slice("abcdef")
same({r:unpack("c*c@+@", 2, 5, 1, -10)}, {"ab", "e", 6, 1})
expect_error("invalid sub string at offset 1", r.unpack, r, "c", 7)
assert(r:enter(2, 4):unpack("c", 3) == "bcd")
same({pb.slice.unpack("\1\2", "vv")}, {1, 2})
same({pb.slice("abc"):unpack("*@+@", 0/0, 1e300)}, {1, 4})
expect_error("invalid sub string at offset 1", pb.slice.unpack, "abc", "c", 0/0)
assert(pb.slice("abc"):enter(0/0, 1e300):result() == "abc")
assert(select("#", pb.slice("abc"):level(0/0)) == 0)
same({pb.slice.unpack(pb.buffer.new("\3"), "v")}, {3})
-- Malformed input raises with the offset in the slice's data.
local bad = pb.slice("\1\255")
assert(bad:unpack("v") == 1)
expect_error("invalid varint value at offset 2", bad.unpack, bad, "v")
local malformed = {
  -- bytes, format, error
  {"\5ab", "s", "invalid bytes value at offset 1"},
  {"\1\5ab", "vs", "invalid bytes value at offset 2"},
  {"\1\255", "vs", "invalid bytes value at offset 2"},
  {"\255\255\255\255\15", "s", "invalid bytes value at offset 1"},
  {"\1\2\3", "vvd", "invalid fixed32 value at offset 3"},
  {"\1\2\3", "q", "invalid fixed64 value at offset 1"},
}
for _, c in ipairs(malformed) do expect_error(c[3], pb.slice.unpack, c[1], c[2]) end
expect_error("bytes wireformat expected at offset 1", pb.slice("\5ab").enter, pb.slice("\5ab"))
local nested = pb.slice("\1\9x")
nested:unpack("v")
expect_error("bytes wireformat expected at offset 2", nested.enter, nested)
assert(nested:level() == 1 and nested:unpack("@") == 2)  -- nothing was consumed
expect_error("invalid formater: 'z'", pb.slice.unpack, "", "z")
expect_error("string/buffer/slice expected, got boolean", pb.slice.unpack, true, "v")
local deep = pb.slice("\1\2")
deep:enter()
expect_error("level (3) exceed max level 2", deep.leave, deep, 3)
same({deep:leave(2)}, {deep, 1})  -- never below the slice's own view
expect_error("number expected, got no value", pb.slice.unpack, "a", "c")
-- result, tohex, reset, delete; decoding from a view.
local u = pb.slice("abc")
u:unpack("c", 1)
assert(u:result() == "bc" and u:tohex() == "62 63" and u:result(2) == "c")
assert(u:reset("xyz") == u and u:result() == "xyz")
u:delete()
assert(#u == 0 and u:unpack("v") == nil)
assert(pb.load(TEST_PB))
local point = pb.encode("luapb.test.Point", {x = 1})
local v = pb.slice("\10" .. string.char(#point) .. point .. "\16\1")
v:unpack("v")
v:enter()
same(pb.decode("luapb.test.Point", v), {x = 1})
)lua"),
              "");
}

// The conversions work on the number that goes on the wire, and input too wide for 32 bits is cut
// to the low ones: 2^32 + 5 gives 5. A value of 2^64 has no 64-bit form and is refused instead of
// being cut.
TEST_F(LuaPbBytes, ConvGivesWireForms) {
    // Zigzag maps -1 to 1, 1 to 2 and 3 back to -2. The float and double cases work on bit
    // patterns, so 1.5 is 0x3FC00000. In the string modes a negative int32 appears as its
    // sign-extended 64-bit value, 2^64 - 1 for -1, while encode_uint32(-1) fits in 32 bits and
    // stays a number.
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  {"encode_int32", -1, -1}, {"encode_int32", 2^32 + 5, 5}, {"encode_int32", 2^31, -2^31},
  {"decode_int32", 4294967295, -1}, {"encode_uint32", -1, 4294967295}, {"decode_uint32", 2^32 + 1, 1},
  {"encode_sint32", -1, 1}, {"encode_sint32", 1, 2}, {"decode_sint32", 3, -2},
  {"encode_sint64", -3, 5}, {"decode_sint64", 5, -3}, {"decode_sint64", "#18446744073709551615", -2^63},
  {"encode_float", 1.5, 0x3FC00000}, {"decode_float", 0x3FC00000, 1.5},
  {"encode_double", 1, 0x3FF0000000000000}, {"decode_double", 0x3FF0000000000000, 1},
  {"decode_double", "#0x3FF0000000000000", 1}, {"encode_int32", "7", 7},
}
for i, c in ipairs(cases) do
  local got = pb.conv[c[1]](c[2])
  if got ~= c[3] then error("case " .. i .. " (" .. c[1] .. "): " .. tostring(got), 0) end
end
expect_error("number/string expected, got table", pb.conv.encode_int32, {})
expect_error("integer format error: '1x'", pb.conv.encode_int32, "1x")
expect_error("number has no integer representation", pb.conv.encode_int32, 2^64)
-- 32-bit results are wire values read unsigned, as the int64 modes give them.
pb.option "int64_as_string"
same({pb.conv.encode_int32(-1), pb.conv.decode_sint32(1), pb.conv.encode_uint32(-1)},
     {"#18446744073709551615", "#18446744073709551615", 4294967295})
pb.option "int64_as_hexstring"
assert(pb.conv.decode_int32(2^31) == "#0xFFFFFFFF80000000")
pb.option "int64_as_number"
)lua"),
              "");
}

// The file functions report a failed open as nil and a message, but a value of the wrong type
// raises an argument error. The unsafe functions work on an address and a length, so the string
// behind the address has to stay referenced while it is read; the local bytes does that.
TEST_F(LuaPbBytes, IoAndUnsafe) {
    // Decoding 2 bytes covers just the first field, so y stays unset in the table passed in. The
    // types are cleared before the unsafe load, so finding Bag proves that the load worked; its
    // second result is the position after the last byte, size + 1. A null address is refused even
    // with length 0.
    EXPECT_EQ(RunLua(L, R"lua(
local path = os.tmpname()
assert(pb.io.dump(path, "ab", pb.buffer.new("cd"), pb.slice("ef")) == true)
assert(pb.io.read(path) == "abcdef")
os.remove(path)
local none, msg = pb.io.read(path)
assert(none == nil and msg:find("No such file", 1, true))
none, msg = pb.io.dump("/nonexistent-folder/x", "a")
assert(none == nil and type(msg) == "string")
assert(pb.io.write() == true)
expect_error("bad argument #2", pb.io.dump, path, {})

assert(pb.load(TEST_PB))
local bytes = pb.pack("luapb.test.Point", 1, 2)
local ptr, len = pb.unsafe.touserdata(bytes)
assert(type(ptr) == "userdata" and len == #bytes)
same(pb.unsafe.decode("luapb.test.Point", ptr, len), {x = 1, y = 2})
local into = {}
assert(pb.unsafe.decode("luapb.test.Point", ptr, 2, into) == into and into.x == 1 and into.y == nil)
assert(pb.unsafe.slice(ptr, len):unpack("v") == 8)
local set, size = pb.unsafe.touserdata(TEST_PB)
pb.clear()
same({pb.unsafe.load(set, size)}, {true, size + 1})
assert(pb.type("luapb.test.Bag"))
expect_error("bad argument #2", pb.unsafe.decode, "luapb.test.Point", "not a pointer", 1)
expect_error("invalid length", pb.unsafe.slice, ptr, -1)
-- Any other value is a null pointer, which the functions that read memory refuse.
local null, zero = pb.unsafe.touserdata(io.stdin)
assert(type(null) == "userdata" and zero == 0)
expect_error("userdata expected, got userdata", pb.unsafe.slice, null, 0)
expect_error("userdata expected, got userdata", pb.unsafe.decode, "luapb.test.Point", null, 0)
)lua"),
              "");
}

}  // namespace
