-- A small wrapper over protobuf.c in the manner of the Lua wrapper that game scripts use with it:
-- one environment per Lua state, encoding through write messages, decoding into tables whose
-- sub-messages are expanded on first use and whose absent fields read as defaults, and
-- positional packing through patterns. Decode failures come back as false and a message.
local c = require "protobuf.c"

local M = {}
local P = c._env_new()
local GC = c._gc(P)
M.env = P

function M.lasterror() return c._last_error(P) end
function M.register(bytes) c._env_register(P, bytes) end

function M.check(typename, field)
  if field == nil then return c._env_type(P, typename) end
  return c._env_type(P, typename, field) ~= 0
end

function M.enum_id(enum_type, name) return c._env_enum_id(P, enum_type, name) end

-- Writers by type code; arrays add 128 to the code.
local encode_message
local writers = {
  c._wmessage_integer,                                               -- 1 int
  c._wmessage_real,                                                  -- 2 real
  function(w, k, v) c._wmessage_integer(w, k, v and 1 or 0) end,     -- 3 bool
  c._wmessage_string,                                                -- 4 enum, by name
  c._wmessage_string,                                                -- 5 string
  function(w, k, v, sub) encode_message(c._wmessage_message(w, k), sub, v) end,  -- 6 message
  c._wmessage_int64,                                                 -- 7 fixed64
  c._wmessage_int32,                                                 -- 8 fixed32
  c._wmessage_string,                                                -- 9 bytes
  c._wmessage_int52,                                                 -- 10 int64
  c._wmessage_uint52,                                                -- 11 uint
}

function encode_message(w, typename, t)
  for k, v in pairs(t) do
    local code, sub = c._env_type(P, typename, k)
    if code == 0 then error(k, 0) end
    local write = writers[code % 128]
    if code >= 128 then
      for _, item in ipairs(v) do write(w, k, item, sub) end
    else
      write(w, k, v, sub)
    end
  end
end

function M.encode(typename, t, fn, ...)
  local w = c._wmessage_new(P, typename)
  assert(w, typename)
  encode_message(w, typename, t)
  if fn then
    local ptr, len = c._wmessage_buffer(w)
    return (function(...)
      c._wmessage_delete(w)
      return ...
    end)(fn(ptr, len, ...))
  end
  local bytes = c._wmessage_buffer_string(w)
  c._wmessage_delete(w)
  return bytes
end

-- Readers of default values by type code.
local readers = {
  c._rmessage_integer,
  c._rmessage_real,
  function(r, k) return c._rmessage_integer(r, k, 0) ~= 0 end,
  c._rmessage_string,
  c._rmessage_string,
  nil,
  c._rmessage_int64,
  c._rmessage_int32,
  c._rmessage_string,
  c._rmessage_int52,
  c._rmessage_uint52,
}

local defaults = {}
local lazy = {}
local decode_callback

-- The metatable of a type's decoded tables: absent fields read as their defaults, and absent
-- arrays and messages as new tables that stay in the table.
local function default_table(typename)
  local mt = defaults[typename]
  if mt then return mt end
  local empty = c._rmessage_new(P, typename, "")
  c._add_rmessage(GC, empty)
  mt = {}
  mt.__index = function(t, key)
    local code, sub = c._env_type(P, typename, key)
    if code == 0 then return nil end
    local v
    if code >= 128 then
      v = {}
    elseif code == 6 then
      v = setmetatable({}, default_table(sub))
    else
      return readers[code](empty, key, 0)
    end
    rawset(t, key, v)
    return v
  end
  defaults[typename] = mt
  return mt
end

-- A sub-message arrives as {typename, bytes} and is decoded in place on first use.
local function expand(t)
  local typename, bytes = rawget(t, 1), rawget(t, 2)
  rawset(t, 1, nil)
  rawset(t, 2, nil)
  setmetatable(t, default_table(typename))
  if not c._decode(P, decode_callback, t, typename, bytes) then error(c._last_error(P)) end
end

lazy.__index = function(t, key)
  expand(t)
  return t[key]
end

decode_callback = function(typename, bytes) return setmetatable({typename, bytes}, lazy) end

function M.decode(typename, buffer, length)
  local t = {}
  if c._decode(P, decode_callback, t, typename, buffer, length) then
    return setmetatable(t, default_table(typename))
  end
  return false, c._last_error(P)
end

function M.extract(t)
  if getmetatable(t) == lazy then expand(t) end
  for _, v in pairs(t) do
    if type(v) == "table" then M.extract(v) end
  end
  return t
end

function M.default(typename, t)
  t = t or {}
  setmetatable(t, default_table(typename))
  for k, v in pairs(t) do
    local code, sub = c._env_type(P, typename, k)
    if code == 6 and type(v) == "table" then
      M.default(sub, v)
    elseif code == 6 + 128 and type(v) == "table" then
      for _, item in ipairs(v) do M.default(sub, item) end
    end
  end
  return t
end

-- Patterns: "Type field field ..." packs and unpacks those fields positionally.
local letters = {"i", "r", "b", "i", "s", "m", "x", "p", "s", "d", "u"}
local specs = {"%d", "%F", "%d", "%d", "%s", "%s", "%D", "%d", "%s", "%D", "%D"}
local patterns = {}

local function pattern(spec)
  local p = patterns[spec]
  if p then return p end
  local typename, names = spec:match("^%s*(%S+)%s*(.*)$")
  local format, code_letters = {"@"}, {}
  for name in names:gmatch("%S+") do
    local code = c._env_type(P, typename, name)
    if code == 0 then error(name, 0) end
    local letter = letters[code % 128]
    if code >= 128 then
      letter = letter:upper()
      format[#format + 1] = name .. " %a"
    else
      format[#format + 1] = name .. " " .. specs[code]
    end
    code_letters[#code_letters + 1] = letter
  end
  local cpattern = c._pattern_new(P, typename, table.concat(format, " "))
  c._add_pattern(GC, cpattern)
  local all = table.concat(code_letters)
  p = {cpattern, all, c._pattern_size(all)}
  patterns[spec] = p
  return p
end

function M.pack(spec, ...)
  local p = pattern(spec)
  return c._pattern_pack(p[1], p[2], p[3], ...)
end

function M.unpack(spec, data, length)
  local p = pattern(spec)
  return c._pattern_unpack(p[1], p[2], p[3], data, length)
end

return M
