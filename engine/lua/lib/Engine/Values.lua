-- The engine's value types as script values. Native code pushes and reads these tables with the
-- metatables registered here (EngineNative.SetValueType).
local sqrt, acos, max, min, abs = math.sqrt, math.acos, math.max, math.min, math.abs
-- The native side's tolerances: vectors closer than this squared distance are equal (1e-10 as a
-- 32-bit float), rotations whose dot product is this close to 1 or -1 (q and -q are one rotation).
local kVectorEqualSqr = 9.9999994e-11
local kQuaternionEqualDot = 1 - 1e-6
local setmetatable, rawget = setmetatable, rawget

local function class(name)
    local mt = {}
    mt.__index = mt
    mt.__typename = name
    _G[name] = mt
    EngineNative.SetValueType(name, mt)
    return mt
end

-- Vector3 ------------------------------------------------------------------------------------
local Vector3 = class("Vector3")
function Vector3.New(x, y, z) return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3) end
function Vector3.__call(_, x, y, z) return Vector3.New(x, y, z) end
function Vector3:Set(x, y, z) self.x, self.y, self.z = x or 0, y or 0, z or 0 end
function Vector3:Clone() return Vector3.New(self.x, self.y, self.z) end
function Vector3:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z end
function Vector3:Magnitude() return sqrt(self:SqrMagnitude()) end
function Vector3:Normalize()
    local m = self:Magnitude()
    if m > 1e-5 then return Vector3.New(self.x / m, self.y / m, self.z / m) end
    return Vector3.New(0, 0, 0)
end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b) return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end
function Vector3.Distance(a, b) return (a - b):Magnitude() end
function Vector3.Lerp(a, b, t)
    t = max(0, min(1, t))
    return Vector3.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)
end
Vector3.__add = function(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__mul = function(a, b)
    if type(a) == "number" then return Vector3.New(a * b.x, a * b.y, a * b.z) end
    return Vector3.New(a.x * b, a.y * b, a.z * b)
end
Vector3.__div = function(a, d) return Vector3.New(a.x / d, a.y / d, a.z / d) end
Vector3.__unm = function(a) return Vector3.New(-a.x, -a.y, -a.z) end
Vector3.__eq = function(a, b) return (a - b):SqrMagnitude() < kVectorEqualSqr end
Vector3.__tostring = function(a) return string.format("(%.1f, %.1f, %.1f)", a.x, a.y, a.z) end
function Vector3.Zero() return Vector3.New(0, 0, 0) end
function Vector3.One() return Vector3.New(1, 1, 1) end
function Vector3.Up() return Vector3.New(0, 1, 0) end
function Vector3.Forward() return Vector3.New(0, 0, 1) end
function Vector3.Right() return Vector3.New(1, 0, 0) end

-- Vector2 ------------------------------------------------------------------------------------
local Vector2 = class("Vector2")
function Vector2.New(x, y) return setmetatable({ x = x or 0, y = y or 0 }, Vector2) end
function Vector2:SqrMagnitude() return self.x * self.x + self.y * self.y end
function Vector2:Magnitude() return sqrt(self:SqrMagnitude()) end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Distance(a, b) return (a - b):Magnitude() end
Vector2.__add = function(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
Vector2.__mul = function(a, b)
    if type(a) == "number" then return Vector2.New(a * b.x, a * b.y) end
    return Vector2.New(a.x * b, a.y * b)
end
Vector2.__eq = function(a, b) return (a - b):SqrMagnitude() < kVectorEqualSqr end
Vector2.__tostring = function(a) return string.format("(%.1f, %.1f)", a.x, a.y) end
function Vector2.Zero() return Vector2.New(0, 0) end
function Vector2.One() return Vector2.New(1, 1) end

-- Vector4 ------------------------------------------------------------------------------------
local Vector4 = class("Vector4")
function Vector4.New(x, y, z, w) return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4) end
Vector4.__add = function(a, b) return Vector4.New(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return Vector4.New(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end
Vector4.__tostring = function(a) return string.format("(%.1f, %.1f, %.1f, %.1f)", a.x, a.y, a.z, a.w) end

-- Quaternion ---------------------------------------------------------------------------------
local Quaternion = class("Quaternion")
function Quaternion.New(x, y, z, w) return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion) end
function Quaternion.Identity() return Quaternion.New(0, 0, 0, 1) end
function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Quaternion.Angle(a, b)
    local d = min(abs(Quaternion.Dot(a, b)), 1)
    return acos(d) * 2 * 57.29578
end
Quaternion.__mul = function(a, b)
    return Quaternion.New(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
Quaternion.__eq = function(a, b) return abs(Quaternion.Dot(a, b)) > kQuaternionEqualDot end
Quaternion.__tostring = function(a) return string.format("(%.1f, %.1f, %.1f, %.1f)", a.x, a.y, a.z, a.w) end

-- Color --------------------------------------------------------------------------------------
local Color = class("Color")
function Color.New(r, g, b, a) return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color) end
Color.__add = function(a, b) return Color.New(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a) end
Color.__sub = function(a, b) return Color.New(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a) end
Color.__mul = function(a, b)
    if type(b) == "number" then return Color.New(a.r * b, a.g * b, a.b * b, a.a * b) end
    return Color.New(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a)
end
Color.__eq = function(a, b) return a.r == b.r and a.g == b.g and a.b == b.b and a.a == b.a end
Color.__tostring = function(a) return string.format("RGBA(%.3f, %.3f, %.3f, %.3f)", a.r, a.g, a.b, a.a) end
function Color.White() return Color.New(1, 1, 1, 1) end
function Color.Black() return Color.New(0, 0, 0, 1) end
function Color.Clear() return Color.New(0, 0, 0, 0) end

-- Rect ---------------------------------------------------------------------------------------
local Rect = class("Rect")
function Rect.New(x, y, width, height) return setmetatable({ x = x or 0, y = y or 0, width = width or 0, height = height or 0 }, Rect) end
function Rect:Contains(p) return p.x >= self.x and p.x < self.x + self.width and p.y >= self.y and p.y < self.y + self.height end
Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(a) return string.format("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", a.x, a.y, a.width, a.height) end

-- Bounds -------------------------------------------------------------------------------------
local Bounds = class("Bounds")
function Bounds.New(center, size)
    return setmetatable({ center = center or Vector3.New(), extents = (size or Vector3.New()) * 0.5 }, Bounds)
end
function Bounds:Size() return self.extents * 2 end
function Bounds:Contains(p)
    local c, e = self.center, self.extents
    return math.abs(p.x - c.x) <= e.x and math.abs(p.y - c.y) <= e.y and math.abs(p.z - c.z) <= e.z
end
Bounds.__tostring = function(a) return "Center: " .. tostring(a.center) .. ", Extents: " .. tostring(a.extents) end

-- Ray ----------------------------------------------------------------------------------------
local Ray = class("Ray")
function Ray.New(origin, direction) return setmetatable({ origin = origin, direction = direction:Normalize() }, Ray) end
function Ray:GetPoint(distance) return self.origin + self.direction * distance end
Ray.__tostring = function(a) return "Origin: " .. tostring(a.origin) .. ", Dir: " .. tostring(a.direction) end

-- The engine module sees the same tables.
if ZarvoEngine ~= nil then
    for _, n in ipairs({ "Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Bounds", "Ray" }) do
        rawset(ZarvoEngine, n, _G[n])
    end
end
