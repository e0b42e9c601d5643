// The "protobuf.c" module, through a small Lua wrapper written the way the library's own wrapper
// calls it (tests/engine/lua/modules/data/proto_wrapper.lua), and through its functions directly.
#include <google/protobuf/descriptor.pb.h>

#include "LuaProtoTestSupport.h"

namespace {

using namespace luaproto_test;

// Chunks reach the raw module as c and the wrapper as proto, whose env is the environment handle
// that c's functions take. The same descriptor sets go into protobuf.c and pb, so each codec can
// check bytes written by the other.
class LuaProtobufC : public LuaProtoTest {
  protected:
    void SetUp() override {
        LuaProtoTest::SetUp();
        // The decode of TEST_PB has to stay ahead of the first register, or it would no longer
        // show that the descriptor types are built in. The encode_order option fixes the field
        // order of pb's output, which the byte comparisons in the tests rely on. ASSERT_EQ makes
        // gtest skip the test body if this preparation fails.
        ASSERT_EQ(RunLua(L, R"lua(
c = require "protobuf.c"
proto = dofile(DATA_DIR .. "/proto_wrapper.lua")
-- Descriptor types are there before anything is registered.
local set = proto.decode("google.protobuf.FileDescriptorSet", TEST_PB)
assert(set.file[1].name == "luapb_test.proto", "descriptor types")
proto.register(TEST_PB)
proto.register(THREE_PB)
assert(pb.load(TEST_PB) and pb.load(THREE_PB))
pb.option "encode_order"
)lua"),
                  "");
    }
};

// Decoded tables mix stored values with defaults supplied on access, so the checks use rawget to
// tell them apart: blob is absent from the table yet reads as an empty string, while an absent
// origin is stored in the table once it has been read.
TEST_F(LuaProtobufC, MessagesRoundTripThroughTheWrapper) {
    // Before use, the lazy origin is a table with its type name in slot 1; extract replaces that
    // with real fields, so x is 9 and slot 1 is nil. In the callback case {x = 1} takes two bytes,
    // one for the tag and one for the value, hence n is 2. The trailing "more" argument reaches
    // the callback, and what the callback returns becomes the result of encode.
    EXPECT_EQ(RunLua(L, R"lua(
local bag = {
  label = "hi", open = true, level = 3, owner = -5, flags = 4000000000, ratio = 0.25, word = "w",
  items = {{id = 7, name = "n", color = "BLUE", path = {{x = 1, y = -1}, {x = 2}}}, {id = 8}},
  counts = {1, 2}, plain = {3}, tints = {"RED", "BLUE"}, tags = {"a", ""}, origin = {x = 5},
}
local bytes = proto.encode("luapb.test.Bag", bag)
-- The same bytes as pb writes in field-number order.
assert(bytes == pb.encode("luapb.test.Bag", bag), pb.tohex(bytes))
local t = proto.decode("luapb.test.Bag", bytes)
assert(t.label == "hi" and t.open == true and t.level == 3 and t.owner == -5 and t.flags == 4000000000)
assert(t.ratio == 0.25 and t.word == "w")
assert(t.items[1].path[1].y == -1 and t.items[1].path[2].y == 0 and t.items[1].color == "BLUE")
assert(t.items[2].name == "unnamed" and t.items[2].color == "GREEN" and #t.items[2].path == 0)
same(t.counts, {1, 2})
same(t.tints, {"RED", "BLUE"})
same(t.tags, {"a", ""})
assert(t.origin.x == 5 and t.origin.y == 0)
-- Absent fields read as defaults; absent arrays and messages are new tables that stay.
assert(rawget(t, "blob") == nil and t.blob == "" and t.scale == 0 and t.number == 0)
local empty = proto.decode("luapb.test.Bag", "")
assert(empty.level == -7 and empty.ratio == 0.5 and empty.open == false)
assert(empty.origin.x == 0 and rawget(empty, "origin") ~= nil)
empty.items[1] = "kept"
assert(empty.items[1] == "kept")
-- Sub-messages stay bytes until used; extract expands them all.
local lazy = proto.decode("luapb.test.Bag", pb.encode("luapb.test.Bag", {origin = {x = 9}}))
assert(rawget(lazy, "origin")[1] == "luapb.test.Point")
proto.extract(lazy)
assert(rawget(lazy.origin, "x") == 9 and rawget(lazy.origin, 1) == nil)
-- Encoding with a callback hands over the C buffer.
local n, extra = proto.encode("luapb.test.Point", {x = 1}, function(ptr, len, more)
  assert(type(ptr) == "userdata")
  return len, more
end, "more")
assert(n == 2 and extra == "more")
-- default() gives a table and its sub-tables default metatables.
local d = proto.default("luapb.test.Bag", {origin = {}, items = {{}}})
assert(d.level == -7 and d.origin.y == 0 and d.items[1].name == "unnamed")
)lua"),
              "");
}

// Covers the places where this module represents values differently from pb, mostly by encoding
// with one codec and decoding with the other.
TEST_F(LuaProtobufC, ValueFormsOfTheLibrary) {
    // The raw literal leaves the backslashes to Lua, which reads the escapes as decimal. A tag is
    // the field number times 8 plus the wire type, so "\8\0" is field 1 as a varint of 0, and
    // "\24\3" is field 3 with the value 3. A level of -7 writes nothing because -7 is its default.
    // The id 9007199254740993 is 2^53 + 1, which a double can't hold, so it reads back as 2^53.
    EXPECT_EQ(RunLua(L, R"lua(
-- fixed32 as a light userdata, fixed64 as eight little-endian bytes, both ways.
local bytes = pb.encode("luapb.test.Fixed", {f32 = 7, s32 = -2, f64 = "#0x0102030405060708", s64 = -1})
local t = proto.decode("luapb.test.Fixed", bytes)
assert(type(t.f32) == "userdata" and type(t.s32) == "userdata")
assert(t.f64 == "\8\7\6\5\4\3\2\1" and t.s64 == ("\255"):rep(8))
assert(proto.encode("luapb.test.Fixed", t) == bytes)
-- Optional fields equal to their default are left out.
assert(proto.encode("luapb.test.Bag", {level = -7, ratio = 0.5, open = false, label = ""}) == "")
assert(proto.encode("luapb.test.Item", {name = "unnamed", color = "GREEN"}) == "")
assert(proto.encode("luapb.test.Need", {id = 0}) == "\8\0")  -- required fields always are
-- Enums are written by name only.
expect_error("Write string error : 2", proto.encode, "luapb.test.Item", {color = 2})
expect_error("Write string error : PURPLE", proto.encode, "luapb.test.Item", {color = "PURPLE"})
-- Every key must be a field.
expect_error("nosuch", proto.encode, "luapb.test.Bag", {nosuch = 1})
-- Maps are arrays of entries; a key -> value table writes nothing.
local entries = {scores = {{key = "a", value = 3}}}
assert(proto.encode("luapb.three.Setting", entries) == pb.encode("luapb.three.Setting", {scores = {a = 3}}))
assert(proto.encode("luapb.three.Setting", {scores = {a = 3}}) == "")
local s = proto.decode("luapb.three.Setting", pb.encode("luapb.three.Setting", {scores = {a = 3}}))
assert(s.scores[1].key == "a" and s.scores[1].value == 3)
-- 64-bit integers are numbers; uint52 refuses negative values.
t = proto.decode("luapb.test.Item", pb.encode("luapb.test.Item", {id = "#9007199254740993"}))
assert(t.id == 9007199254740992)
expect_error("negative", proto.encode, "luapb.test.Item", {id = -1})
-- Enum numbers that have no name decode as numbers.
assert(proto.decode("luapb.test.Item", "\24\3").color == 3)
)lua"),
              "");
}

// Failures take two forms: decode returns false and a message, which fits inside assert, while
// encode and register raise. For unknown names check answers false and enum_id nil.
TEST_F(LuaProtobufC, FailuresAreResultsOrClearErrors) {
    // "\8" is a tag with no value after it, and "\34\5ab" announces five bytes for field 4 but has
    // two. In the Point cases field 5 is unknown: "\40\1" is skipped and x is still read, while
    // "\42\9" announces nine bytes that never come, yet the x read before it is kept. The value
    // byte 2 means x = 1 because x is zigzag-encoded.
    EXPECT_EQ(RunLua(L, R"lua(
same({proto.decode("luapb.test.Nope", "")}, {false, "Proto not found"})
same({proto.decode("luapb.test.Bag", "\8")}, {false, "decode context error"})
same({proto.decode("luapb.test.Bag", "\34\5ab")}, {false, "decode context error"})
assert(proto.lasterror() == "decode context error")
-- Unknown fields are dropped, and a malformed unknown field ends decoding quietly.
assert(proto.decode("luapb.test.Point", "\40\1\8\2").x == 1)
assert(proto.decode("luapb.test.Point", "\8\2\42\9").x == 1)
-- Registering again is fine; bytes that are no set fail.
proto.register(TEST_PB)
expect_error("register fail", proto.register, "garbage")
expect_error("Proto not found", function() return (assert(proto.decode("luapb.test.Nope", ""))) end)
assert(not pcall(proto.encode, "luapb.test.Nope", {}))
-- check and enum_id.
assert(proto.check("luapb.test.Bag") == true and proto.check("luapb.test.Nope") == false)
assert(proto.check("luapb.test.Bag", "label") == true and proto.check("luapb.test.Bag", "nope") == false)
assert(proto.enum_id("luapb.test.Color", "BLUE") == 5 and proto.enum_id("luapb.test.Color", "NOPE") == nil)
)lua"),
              "");
}

// A spec is a message type followed by field names; pack takes its values in that order and unpack
// returns them in the same order. Sub-messages go in as encoded bytes and come out as a pointer
// and a length, so decoding them is a separate step.
TEST_F(LuaProtobufC, PatternsPackAndUnpackPositionally) {
    // In "\82\2\8\2", 82 is field 10 with a length, 2 is that length, and "\8\2" is the Point with
    // x = 1. Empty input unpacks to five defaults, whereas malformed input gives no results at
    // all, and lasterror then tells why. The three refused patterns name an unknown field, ask for
    // %d on a string, and ask for %d on a repeated field. The sizes of "ibpRs" add up letter by
    // letter to 92.
    EXPECT_EQ(RunLua(L, R"lua(
local spec = "luapb.test.Bag label counts origin level open"
local point = pb.encode("luapb.test.Point", {x = 1})
local bytes = proto.pack(spec, "hi", {1, 2}, point, 4, true)
same(pb.decode("luapb.test.Bag", bytes), {label = "hi", counts = {1, 2}, origin = {x = 1}, level = 4, open = true})
local label, counts, origin, level, open = proto.unpack(spec, bytes)
assert(label == "hi" and level == 4 and open == true)
same(counts, {1, 2})
assert(type(origin[1]) == "userdata" and origin[2] == #point)
assert(proto.decode("luapb.test.Point", origin[1], origin[2]).x == 1)
-- Absent fields unpack as defaults; enums are numbers here.
local l2, c2, o2, lv2, op2 = proto.unpack(spec, "")
assert(l2 == "" and #c2 == 0 and o2[2] == 0 and lv2 == -7 and op2 == false)
assert(proto.pack("luapb.test.Item color", 5) == "\24\5")
assert(proto.unpack("luapb.test.Item color", "") == 1)
-- Messages may also be given as {pointer, length}.
assert(proto.pack("luapb.test.Bag origin", origin) == "\82\2\8\2")
-- Malformed data unpacks to nothing.
assert(select("#", proto.unpack(spec, "\8")) == 0 and proto.lasterror() == "decode context error")
expect_error("create patten", c._pattern_new, proto.env, "luapb.test.Bag", "@ nope %d")
expect_error("create patten", c._pattern_new, proto.env, "luapb.test.Bag", "@ label %d")
expect_error("create patten", c._pattern_new, proto.env, "luapb.test.Bag", "@ counts %d")
assert(c._pattern_size("ibpRs") == 4 + 4 + 4 + 64 + 16)
)lua"),
              "");
}

// Calls the module without the wrapper and follows handles through their lifetime. Deleting a read
// message also ends its children, and collecting an anchor ends the environment and the messages
// made from it. A stale handle must raise an error instead of reaching freed memory.
TEST_F(LuaProtobufC, FunctionsAndHandles) {
    auto deps = DescriptorSet("luapb_import.pb");
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(set.ParseFromString(deps));
    google::protobuf::FileDescriptorSet alone;  // a file without the one it imports
    // Picking the file by name keeps this independent of its position in the set. The copy still
    // lists its import, so registering ALONE has to fail, while IMPORT_PB, the full set, then
    // registers in the same environment.
    for (const auto& file : set.file())
        if (file.name() == "luapb_import.proto") *alone.add_file() = file;
    SetGlobal(L, "ALONE", alone.SerializeAsString());
    // A repeated field adds 128 to its type code: counts is 128 + 1 = 129 and items 128 + 6 = 134.
    // The map scores is also 134, since its entries are repeated messages. Setting an anchor
    // variable to nil drops the last reference, so the collections that follow can finalize it.
    // For late this happens inside the decode callback, and the decode must still deliver the
    // label and three items before the handle goes stale. In the last case "\82\0" is an empty
    // origin, enough to make the callback run.
    EXPECT_EQ(RunLua(L, R"lua(
local P = proto.env
-- Type codes and the full names of enum and message fields.
local codes = {
  {"luapb.test.Bag", "level", 1}, {"luapb.test.Bag", "ratio", 2}, {"luapb.test.Bag", "open", 3},
  {"luapb.test.Item", "color", 4, "luapb.test.Color"}, {"luapb.test.Bag", "label", 5},
  {"luapb.test.Bag", "origin", 6, "luapb.test.Point"}, {"luapb.test.Bag", "stamp", 7},
  {"luapb.test.Fixed", "f32", 8}, {"luapb.test.Bag", "blob", 9}, {"luapb.test.Bag", "owner", 10},
  {"luapb.test.Bag", "flags", 11}, {"luapb.test.Item", "id", 11}, {"luapb.test.Point", "x", 1},
  {"luapb.test.Bag", "counts", 129}, {"luapb.test.Bag", "items", 134, "luapb.test.Item"},
  {"luapb.three.Setting", "scores", 134, "luapb.three.Setting.ScoresEntry"},
  {"luapb.test.Bag", "nope", 0}, {"luapb.test.Nope", "x", 0},
}
for i, case in ipairs(codes) do
  local code, name = c._env_type(P, case[1], case[2])
  assert(code == case[3] and name == case[4], "code case " .. i)
end
-- Read messages.
local bytes = pb.encode("luapb.test.Bag", {level = 3, counts = {1, 2}, label = "l", origin = {x = 4}, tints = {"BLUE"}})
local r = c._rmessage_new(P, "luapb.test.Bag", bytes)
assert(c._rmessage_integer(r, "level", 0) == 3 and c._rmessage_size(r, "counts") == 2)
assert(c._rmessage_integer(r, "counts", 1) == 2 and c._rmessage_string(r, "label", 0) == "l")
assert(c._rmessage_string(r, "tints", 0) == "BLUE" and c._rmessage_real(r, "ratio", 0) == 0.5)
local child = c._rmessage_message(r, "origin", 0)
assert(c._rmessage_integer(child, "x", 0) == 4 and c._rmessage_message(r, "origin", 0) == child)
local absent = c._rmessage_message(c._rmessage_new(P, "luapb.test.Bag", ""), "origin", 0)
assert(c._rmessage_integer(absent, "y", 0) == 0)
assert(c._rmessage_new(P, "luapb.test.Bag", "\8") == nil and c._rmessage_new(P, "luapb.test.Nope", "") == nil)
c._rmessage_delete(r)
expect_error("rmessage handle expected", c._rmessage_integer, child, "x", 0)  -- went with its parent
expect_error("rmessage handle expected", c._rmessage_integer, {}, "x", 0)
-- Write messages.
local w = c._wmessage_new(P, "luapb.test.Bag")
c._wmessage_integer(w, "level", 3)
c._wmessage_integer(w, "level", 4)            -- a singular field keeps the last value
c._wmessage_int64(w, "stamp", "\1\0\0\0\0\0\0\0")
c._wmessage_integer(c._wmessage_message(w, "origin"), "x", 1)
c._wmessage_integer(c._wmessage_message(w, "origin"), "y", 2)  -- the same sub-message
local out = c._wmessage_buffer_string(w)
same(pb.decode("luapb.test.Bag", out), {level = 4, stamp = 1, origin = {x = 1, y = 2}})
local ptr, len = c._wmessage_buffer(w)
assert(type(ptr) == "userdata" and len == #out)
c._wmessage_delete(w)
expect_error("wmessage handle expected", c._wmessage_integer, w, "level", 1)
assert(c._wmessage_new(P, "luapb.test.Nope") == nil)
w = c._wmessage_new(P, "luapb.test.Bag")
expect_error("label", c._wmessage_integer, w, "label", 1)
expect_error("nosuch", c._wmessage_integer, w, "nosuch", 1)
expect_error("negative", c._wmessage_uint52, w, "flags", -1)
expect_error("8 bytes expected", c._wmessage_int64, w, "stamp", "short")
-- A sub-message chain deeper than the codec takes is refused, not a crash.
local deep = c._wmessage_new(P, "luapb.test.Node")
local node = deep
for i = 1, 150 do node = c._wmessage_message(node, "next") end
expect_error("nested too deep", c._wmessage_buffer_string, deep)
c._wmessage_delete(deep)
-- Environments are separate; a file whose import is missing does not register.
local other = c._env_new()
assert(c._env_type(other, "luapb.test.Bag") == false)
expect_error("register fail", c._env_register, other, ALONE)
c._env_register(other, IMPORT_PB)
assert(c._env_type(other, "luapb.other.Wrapper") == true)
-- The anchor frees its environment with everything in it.
local anchor = c._gc(other)
local kept = c._rmessage_new(other, "luapb.test.Bag", "")
anchor = nil
collectgarbage()
collectgarbage()
expect_error("env handle expected", c._env_type, other, "luapb.test.Bag")
expect_error("rmessage handle expected", c._rmessage_integer, kept, "level", 0)
expect_error("env handle expected", c._last_error, io.stdout)
-- An anchor collected in the middle of a call frees its environment only afterwards.
local late = c._env_new()
local late_anchor = c._gc(late)
c._env_register(late, TEST_PB)
local items = pb.encode("luapb.test.Bag", {origin = {x = 1}, items = {{}, {}, {}}, label = "l"})
local t = {}
assert(c._decode(late, function(_, b) late_anchor = nil collectgarbage() collectgarbage() return b end, t,
                 "luapb.test.Bag", items) == true)
assert(t.label == "l" and #t.items == 3)
expect_error("env handle expected", c._env_type, late, "luapb.test.Bag")
-- A decode callback may not change the types under the decode.
expect_error("register fail", c._decode, P, function() c._env_register(P, TEST_PB) end, {}, "luapb.test.Bag", "\82\0")
)lua"),
              "");
}

}  // namespace
