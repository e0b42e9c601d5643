#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "engine/io/Files.h"
#include "engine/lua/modules/LuaPb.h"
#include "engine/lua/modules/LuaProtobufC.h"

namespace {

// Helpers every chunk can use: deep comparison and expected failures.
const char* const kPrelude = R"lua(
pb = require "pb"
pbc = require "protobuf.c"
assert(pb.load(TEST_PB) == true)

function same(a, b, path)
  path = path or "value"
  if type(a) ~= "table" or type(b) ~= "table" then
    if a ~= b then error(path .. ": " .. tostring(a) .. " ~= " .. tostring(b), 0) end
    return
  end
  for k, v in pairs(a) do same(v, b[k], path .. "." .. tostring(k)) end
  for k in pairs(b) do
    if a[k] == nil then error(path .. "." .. tostring(k) .. ": nil ~= " .. tostring(b[k]), 0) end
  end
end

function expect_error(fragment, f, ...)
  local ok, err = pcall(f, ...)
  if ok then error("no error, expected '" .. fragment .. "'", 2) end
  if not string.find(err, fragment, 1, true) then
    error("error '" .. err .. "' lacks '" .. fragment .. "'", 2)
  end
end

function varint(n)
  local out = ""
  while n >= 128 do
    out = out .. string.char(n % 128 + 128)
    n = math.floor(n / 128)
  end
  return out .. string.char(n)
end
)lua";

std::string DescriptorSet(const std::string& name) {
    auto bytes = engine::files::ReadBytes(std::string(CLIENT_DESCRIPTOR_DIR) + "/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

void SetGlobal(lua_State* L, const char* name, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
}

// Runs a chunk with a traceback; returns "" or the error.
std::string RunLua(lua_State* L, const std::string& code) {
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    const int handler = lua_gettop(L);
    std::string error;
    if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, handler) != 0) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        error = text ? std::string(text, length) : "(error is not a string)";
    }
    lua_settop(L, 0);
    return error;
}

class LuaPb : public ::testing::Test {
  protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        lua_pushcfunction(L, luaopen_pb);
        lua_setfield(L, -2, "pb");
        lua_pushcfunction(L, luaopen_protobuf_c);
        lua_setfield(L, -2, "protobuf.c");
        lua_settop(L, 0);
        SetGlobal(L, "TEST_PB", DescriptorSet("luapb_test.pb"));
        SetGlobal(L, "IMPORT_PB", DescriptorSet("luapb_import.pb"));
        SetGlobal(L, "THREE_PB", DescriptorSet("luapb_three.pb"));
        ASSERT_EQ(RunLua(L, kPrelude), "");
    }
    void TearDown() override { lua_close(L); }

    lua_State* L = nullptr;
};

TEST_F(LuaPb, RoundTripKeepsNestedRepeatedAndScalarValues) {
    EXPECT_EQ(RunLua(L, R"lua(
local bag = {
  owner = -9223372036854775808, open = true, blob = "a\0b\0\255", label = "zero\0inside",
  items = {
    { id = 18446744073709549568, name = "first", color = "BLUE",
      path = { {x = 1, y = -1}, {x = -2147483648, y = 2147483647} } },
    { id = 9007199254740993, path = {} },
  },
  counts = {1, -1, 300, 2147483647, -2147483648},
  plain = {5, 0, -5},
  tints = {"BLUE", 1, "RED"},
  tags = {"", "a\0b"},
  origin = {x = 3},
  ratio = 0.25, level = 0, scale = 1.5, stamp = 4294967296 * 3, flags = 4294967295,
  word = "w",
}
local expected = {
  owner = -9223372036854775808, open = true, blob = "a\0b\0\255", label = "zero\0inside",
  items = {
    { id = 18446744073709549568, name = "first", color = "BLUE",
      path = { {x = 1, y = -1}, {x = -2147483648, y = 2147483647} } },
    { id = 9007199254740992, name = "unnamed", color = "GREEN", path = {} },
  },
  counts = {1, -1, 300, 2147483647, -2147483648},
  plain = {5, 0, -5},
  tints = {"BLUE", "GREEN", "RED"},
  tags = {"", "a\0b"},
  origin = {x = 3, y = 0},
  ratio = 0.25, level = 0, scale = 1.5, stamp = 12884901888, flags = 4294967295,
  word = "w",
}
local bytes = pb.encode("luapb.test.Bag", bag)
same(pb.decode("luapb.test.Bag", bytes), expected)

-- Both modules share one encoding.
local env = pbc._env_new()
assert(pbc._env_register(env, TEST_PB) == true)
assert(pbc._encode(env, "luapb.test.Bag", bag) == bytes)
same(pbc._decode(env, "luapb.test.Bag", bytes), expected)
)lua"),
              "");
}

TEST_F(LuaPb, EncodingFollowsTheWireFormat) {
    EXPECT_EQ(RunLua(L, R"lua(
local function enc(t) return pb.encode("luapb.test.Bag", t) end
assert(enc({}) == "")
assert(enc({counts = {1, 2, 3}}) == "\50\3\1\2\3")  -- packed: one length-delimited field
assert(enc({plain = {1, 2}}) == "\56\1\56\2")      -- not packed: one field per element
assert(enc({level = -1}) == "\96\255\255\255\255\255\255\255\255\255\1")  -- negative int32: ten bytes
assert(pb.encode("luapb.test.Point", {x = -1}) == "\8\1")                  -- sint32 zigzag
-- A field present in the table is written even when it equals the default; nil fields are not.
assert(enc({open = false, label = nil}) == "\16\0")
assert(enc({blob = "", origin = {}}) == "\26\0\82\0")
-- Keys that name no field are left alone.
assert(enc({nosuch = 1, [1] = 2, [true] = 3}) == "")
-- A parser takes either form for either kind of array.
same(pb.decode("luapb.test.Bag", "\48\1\48\2").counts, {1, 2})
same(pb.decode("luapb.test.Bag", "\58\2\3\4").plain, {3, 4})
-- A leading dot in the type name is accepted.
assert(pb.encode(".luapb.test.Point", {x = 1}) == "\8\2")
)lua"),
              "");
}

TEST_F(LuaPb, AbsentFieldsReadAsTheirDefaults) {
    EXPECT_EQ(RunLua(L, R"lua(
-- Scalars take their declared or zero defaults, arrays are empty tables, and an absent
-- sub-message or oneof member stays nil.
same(pb.decode("luapb.test.Bag", ""), {
  owner = 0, open = false, blob = "", label = "", items = {}, counts = {}, plain = {}, tints = {},
  tags = {}, ratio = 0.5, level = -7, scale = 0, stamp = 0, flags = 0,
})
same(pb.decode("luapb.test.Item", ""), {id = 0, name = "unnamed", color = "GREEN", path = {}})
same(pb.decode("luapb.test.Bag", "\82\0").origin, {x = 0, y = 0})
same(pb.decode("luapb.test.Bag", "\136\1\0").number, 0)  -- a oneof member set to zero is there
)lua"),
              "");
}

TEST_F(LuaPb, EnumsTakeNamesOrNumbersAndDecodeToNames) {
    EXPECT_EQ(RunLua(L, R"lua(
same(pb.decode("luapb.test.Item", pb.encode("luapb.test.Item", {color = 5})).color, "BLUE")
same(pb.decode("luapb.test.Item", pb.encode("luapb.test.Item", {color = "RED"})).color, "RED")
expect_error("enum luapb.test.Color has no value named 'PURPLE'", pb.encode, "luapb.test.Item", {color = "PURPLE"})
expect_error("enum luapb.test.Color has no value 3", pb.encode, "luapb.test.Item", {color = 3})
expect_error("expected an enum name or number, got boolean", pb.encode, "luapb.test.Item", {color = true})
expect_error("field 'tints[2]'", pb.encode, "luapb.test.Bag", {tints = {"RED", "NOPE"}})
-- A closed enum's undeclared number on the wire is kept out of the field.
same(pb.decode("luapb.test.Item", "\24\3").color, "GREEN")

-- Open (proto3) enums carry any number; undeclared ones decode as numbers.
assert(pb.load(THREE_PB))
same(pb.decode("luapb.three.Setting", pb.encode("luapb.three.Setting", {mode = 9, values = {1, 2}})),
     {mode = 9, values = {1, 2}, text = "", scores = {}})
same(pb.decode("luapb.three.Setting", "").mode, "MODE_NONE")
assert(pb.encode("luapb.three.Setting", {values = {1, 2}}) == "\18\2\1\2")  -- packed by default
-- A map is an array of key-value entries.
local scores = {scores = {{key = "a", value = 3}}}
assert(pb.encode("luapb.three.Setting", scores) == "\34\5\10\1a\16\3")
same(pb.decode("luapb.three.Setting", "\34\5\10\1a\16\3").scores, scores.scores)
)lua"),
              "");
}

TEST_F(LuaPb, IntegersMustBeWholeAndInRange) {
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  -- field, value, accepted
  {"level", 2147483647, true}, {"level", -2147483648, true},
  {"level", 2147483648, false}, {"level", -2147483649, false}, {"level", 1.5, false}, {"level", 0/0, false},
  {"flags", 4294967295, true}, {"flags", 4294967296, false}, {"flags", -1, false},
  {"owner", -9223372036854775808, true}, {"owner", 9223372036854775807, false},  -- the double is 2^63
  {"owner", math.huge, false}, {"owner", -math.huge, false},
  {"stamp", 18446744073709549568, true}, {"stamp", 18446744073709551615, false}, {"stamp", -1, false},
  {"ratio", math.huge, true}, {"ratio", -0.125, true},
  {"scale", 3.5, true}, {"scale", 1e39, false}, {"scale", -math.huge, true},
}
for i, c in ipairs(cases) do
  local field, value, accepted = c[1], c[2], c[3]
  local ok, result = pcall(pb.encode, "luapb.test.Bag", {[field] = value})
  if ok ~= accepted then error("case " .. i .. " (" .. field .. "): " .. tostring(result), 0) end
  if ok then
    assert(pb.decode("luapb.test.Bag", result)[field] == value, "case " .. i)
  else
    assert(result:find("pb.encode: field '" .. field .. "' of luapb.test.Bag: ", 1, true), result)
  end
end
expect_error("expected an integer within the range of uint32, got -1", pb.encode, "luapb.test.Bag", {flags = -1})
-- Numbers in strings are not numbers.
expect_error("expected a number, got string", pb.encode, "luapb.test.Bag", {level = "5"})
)lua"),
              "");
}

TEST_F(LuaPb, WrongValuesNameTheFieldAndType) {
    EXPECT_EQ(RunLua(L, R"lua(
local cases = {
  {{open = 1}, "pb.encode: field 'open' of luapb.test.Bag: expected a boolean, got number"},
  {{label = 5}, "field 'label' of luapb.test.Bag: expected a string, got number"},
  {{origin = 5}, "field 'origin' of luapb.test.Bag: expected a table (message luapb.test.Point), got number"},
  {{counts = 5}, "field 'counts' of luapb.test.Bag: expected a table (array), got number"},
  {{counts = {1, "2"}}, "field 'counts[2]' of luapb.test.Bag: expected a number, got string"},
  {{items = {{}, {path = {{x = "no"}}}}}, "field 'items[2].path[1].x' of luapb.test.Bag: expected a number"},
  {{plain = {nil, 2}}, "field 'plain[1]' of luapb.test.Bag: array has a hole"},
  {{word = "a", number = 1}, "of oneof 'choice' may be set"},
}
for _, c in ipairs(cases) do expect_error(c[2], pb.encode, "luapb.test.Bag", c[1]) end
expect_error("bad argument #2", pb.encode, "luapb.test.Bag", 5)
expect_error("bad argument #1", pb.encode, nil, {})
expect_error("bad argument #2", pb.decode, "luapb.test.Bag", {})
-- The module is still in order afterwards.
assert(pb.encode("luapb.test.Bag", {open = true}) == "\16\1")
)lua"),
              "");
}

TEST_F(LuaPb, UnknownTypesFailInBothModules) {
    EXPECT_EQ(RunLua(L, R"lua(
expect_error("pb.encode: unknown message type 'luapb.test.Nope'", pb.encode, "luapb.test.Nope", {})
expect_error("pb.decode: unknown message type 'Point'", pb.decode, "Point", "")
expect_error("pb.decode: unknown message type 'luapb.test.Color'", pb.decode, "luapb.test.Color", "")
local env = pbc._env_new()
expect_error("protobuf.c._decode: unknown message type 'luapb.test.Point'", pbc._decode, env, "luapb.test.Point", "")
expect_error("protobuf.c._encode: unknown message type 'luapb.test.Point'", pbc._encode, env, "luapb.test.Point", {})
)lua"),
              "");
}

TEST_F(LuaPb, MalformedBytesAndMissingRequiredFieldsFail) {
    EXPECT_EQ(RunLua(L, R"lua(
local good = pb.encode("luapb.test.Bag", {label = "hello", items = {{name = "x"}}})
local cases = {
  "\255",                       -- a tag cut short
  good:sub(1, #good - 1),       -- the last sub-message cut short
  "\34\5ab",                    -- a string longer than the bytes
  "\8",                         -- a tag without its value
  "\14",                        -- wire type 6 does not exist
  "\12",                        -- a group end without its start
  "\8\255\255\255\255\255\255\255\255\255\255\1",  -- a varint longer than ten bytes
}
for i, bytes in ipairs(cases) do
  expect_error("pb.decode: malformed bytes for message luapb.test.Bag", pb.decode, "luapb.test.Bag", bytes)
end
-- Nesting past the parser's depth limit.
local deep = ""
for i = 1, 200 do deep = "\18" .. varint(#deep) .. deep end
expect_error("malformed bytes for message luapb.test.Node", pb.decode, "luapb.test.Node", deep)

expect_error("pb.decode: message luapb.test.Need lacks required fields: id", pb.decode, "luapb.test.Need", "")
expect_error("lacks required fields: inner.id", pb.decode, "luapb.test.Need", "\8\1\18\0")
expect_error("pb.encode: message luapb.test.Need lacks required fields: id", pb.encode, "luapb.test.Need", {})
expect_error("lacks required fields: inner.id", pb.encode, "luapb.test.Need", {id = 1, inner = {}})
assert(pb.encode("luapb.test.Need", {id = 1}) == "\8\1")
same(pb.decode("luapb.test.Bag", good).items[1].name, "x")
)lua"),
              "");
}

TEST_F(LuaPb, DeepTablesAreRefusedAtTheDepthTheParserAccepts) {
    EXPECT_EQ(RunLua(L, R"lua(
local loop = {value = 1}
loop.next = loop
expect_error("pb.encode: field 'next.next.next", pb.encode, "luapb.test.Node", loop)
expect_error("nested more than 100 levels deep", pb.encode, "luapb.test.Node", loop)
local tree = {children = {}}
tree.children[1] = tree
expect_error("nested more than 100 levels deep", pb.encode, "luapb.test.Node", tree)

-- The deepest table that encodes also decodes, and one level more is refused.
local function chain(levels)
  local node = {value = levels}
  for i = levels - 1, 1, -1 do node = {value = i, next = node} end
  return node
end
local bytes = pb.encode("luapb.test.Node", chain(101))
local back = pb.decode("luapb.test.Node", bytes)
for i = 1, 100 do back = back.next end
assert(back.value == 101 and back.next == nil)
expect_error("nested more than 100 levels deep", pb.encode, "luapb.test.Node", chain(102))
)lua"),
              "");
}

namespace gpb = google::protobuf;

std::string Serialized(const gpb::FileDescriptorSet& set) {
    return set.SerializeAsString();
}

TEST_F(LuaPb, DamagedDescriptorSetsFailAndKeepTheLoadedTypes) {
    const std::string good = DescriptorSet("luapb_test.pb");

    gpb::FileDescriptorSet missingType;  // a good file first, then one that cannot build
    auto* fine = missingType.add_file();
    fine->set_name("fine.proto");
    fine->set_package("fine");
    fine->add_message_type()->set_name("Ok");
    auto* broken = missingType.add_file();
    broken->set_name("broken.proto");
    broken->set_package("broken");
    auto* field = broken->add_message_type();
    field->set_name("A");
    auto* b = field->add_field();
    b->set_name("b");
    b->set_number(1);
    b->set_label(gpb::FieldDescriptorProto::LABEL_OPTIONAL);
    b->set_type(gpb::FieldDescriptorProto::TYPE_MESSAGE);
    b->set_type_name(".broken.Missing");

    gpb::FileDescriptorSet missingImport;
    auto* needs = missingImport.add_file();
    needs->set_name("needs.proto");
    needs->add_dependency("absent.proto");
    needs->add_message_type()->set_name("Needs");

    gpb::FileDescriptorSet duplicate;
    auto* dup = duplicate.add_file();
    dup->set_name("dup.proto");
    dup->set_package("luapb.test");
    dup->add_message_type()->set_name("Point");

    gpb::FileDescriptorSet renamed;
    auto* other = renamed.add_file();
    other->set_name("luapb_test.proto");
    other->set_package("elsewhere");

    struct Case {
        const char* label;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"garbage", "\xff\xff\xff", "pb.load: damaged descriptor set"},
        {"truncated", good.substr(0, good.size() / 2), "pb.load: damaged descriptor set"},
        {"missing type", Serialized(missingType),
         "pb.load: broken.proto: broken.A.b: \".broken.Missing\" is not defined"},
        {"missing import", Serialized(missingImport),
         "'needs.proto' imports 'absent.proto', which is neither loaded"},
        {"duplicate symbol", Serialized(duplicate), "\"luapb.test.Point\" is already defined"},
        {"same name, other content", Serialized(renamed),
         "file 'luapb_test.proto' is already loaded with different"},
    };
    for (const Case& c : cases) {
        SetGlobal(L, "BAD", c.bytes);
        SetGlobal(L, "FRAGMENT", c.error);
        EXPECT_EQ(RunLua(L, R"lua(
expect_error(FRAGMENT, pb.load, BAD)
assert(pb.encode("luapb.test.Point", {x = 1}) == "\8\2")
expect_error("unknown message type 'fine.Ok'", pb.encode, "fine.Ok", {})
local env = pbc._env_new()
assert(pbc._env_register(env, TEST_PB))
expect_error(FRAGMENT:gsub("^pb.load", "protobuf.c._env_register"), pbc._env_register, env, BAD)
)lua"),
                  "")
            << c.label;
    }
}

TEST_F(LuaPb, LoadingIsIdempotentAndClearForgets) {
    EXPECT_EQ(RunLua(L, R"lua(
assert(pb.load(TEST_PB) == true)
assert(pb.load(IMPORT_PB) == true)  -- carries luapb_test.proto again, unchanged
local back = pb.decode("luapb.other.Wrapper",
                       pb.encode("luapb.other.Wrapper", {bag = {label = "in"}, colors = {"BLUE", "RED"}}))
same(back.colors, {"BLUE", "RED"})
assert(back.bag.label == "in")
assert(pb.clear() == nil)
expect_error("pb.encode: unknown message type 'luapb.test.Point'", pb.encode, "luapb.test.Point", {})
assert(pb.load(IMPORT_PB))  -- brings its import along
assert(pb.encode("luapb.test.Point", {x = 1}) == "\8\2")
expect_error("bad argument #1", pb.load, nil)
)lua"),
              "");
}

TEST_F(LuaPb, ProtobufCEnvironmentsAreSeparate) {
    EXPECT_EQ(RunLua(L, R"lua(
local a, b = pbc._env_new(), pbc._env_new()
assert(pbc._env_register(a, TEST_PB) == true)
local bytes = pbc._encode(a, "luapb.test.Bag", {label = "x", counts = {1}})
same(pbc._decode(a, "luapb.test.Bag", bytes).counts, {1})
expect_error("protobuf.c._encode: unknown message type", pbc._encode, b, "luapb.test.Bag", {})
expect_error("protobuf.c._decode: malformed bytes", pbc._decode, a, "luapb.test.Bag", "\255")
expect_error("bad argument #1", pbc._encode, {}, "luapb.test.Bag", {})
expect_error("bad argument #1", pbc._env_register, io.stdout, TEST_PB)
-- pb's types are apart from every environment.
pb.clear()
same(pbc._decode(a, "luapb.test.Bag", bytes).label, "x")
assert(getmetatable(a) == "protobuf codec")
a, b = nil, nil
collectgarbage()
collectgarbage()
)lua"),
              "");
}

TEST(LuaPbOpen, OpenersCalledDirectlyRegisterTheirModules) {
    // The Lua manager calls the entry points on a fresh state, then empties the stack.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_pb);
    lua_call(L, 0, 0);
    lua_pushcfunction(L, luaopen_protobuf_c);
    lua_call(L, 0, 0);
    lua_settop(L, 0);
    SetGlobal(L, "TEST_PB", DescriptorSet("luapb_test.pb"));
    EXPECT_EQ(RunLua(L, R"lua(
local p, c = require "pb", require "protobuf.c"
assert(p == pb and c == protobuf.c)
assert(p.load(TEST_PB))
local env = c._env_new()
assert(c._env_register(env, TEST_PB))
assert(c._encode(env, "luapb.test.Point", {y = 2}) == p.encode("luapb.test.Point", {y = 2}))
)lua"),
              "");
    lua_close(L);
}

}  // namespace
