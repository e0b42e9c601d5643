/*
 * Converts the engine's math values to script tables and back, field by field. Each kind's
 * metatable is kept in the registry under a key of its own; SetValueMetatable stores it,
 * NewValueTable attaches it and IsValue compares against it. The Check functions ask only for a
 * table with the right fields, not for the metatable, so a plain table converts too. Bounds and
 * Ray nest two Vector3 tables and build on that type's conversions.
 */
#include "engine/lua/LuaStack.h"

namespace engine::lua {
namespace {
// Only the addresses matter: each element is a unique registry key for its kind, and the bytes are
// not read.
char valueKeys[static_cast<int>(ValueKind::Count)];

void PushMeta(lua_State* L, ValueKind kind) {
    lua_pushlightuserdata(L, &valueKeys[static_cast<int>(kind)]);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};
// Listed in the order of ValueKind. The Check functions below pick their name by a literal index,
// so a reordering must change those too.
const char* const kNames[] = {"Vector2", "Vector3", "Vector4", "Quaternion",
                              "Color",   "Rect",    "Bounds",  "Ray"};
}  // namespace

// Throws a C++ exception, so destructors run on the way out. A Vector3 wanted at position 2 where
// nil was passed reads "bad argument #2 (Vector3 expected, got nil)".
void ThrowArgError(lua_State* L, int idx, const char* expected) {
    throw ScriptError(std::string("bad argument #") + std::to_string(idx) + " (" + expected +
                      " expected, got " + luaL_typename(L, idx) + ")");
}

uint32_t NumberToMask(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod keeps the sign of its operand, so a negative result is moved up by 2^32 to fit the
    // unsigned cast. For -2.7, trunc gives -2, fmod leaves -2, and the sum is 4294967294, or
    // 0xFFFFFFFE.
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

void SetValueMetatable(lua_State* L, ValueKind kind, int idx) {
    // Made absolute first, since the key pushed next would shift a relative index.
    idx = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
    lua_pushlightuserdata(L, &valueKeys[static_cast<int>(kind)]);
    lua_pushvalue(L, idx);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void NewValueTable(lua_State* L, ValueKind kind, int fields) {
    lua_createtable(L, 0, fields);
    PushMeta(L, kind);
    // Before the kind's metatable has been stored the lookup gives nil; the value then stays a
    // plain table.
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

bool IsValue(lua_State* L, int idx, ValueKind kind) {
    // lua_getmetatable pushes nothing when there is no metatable, so this early return leaves the
    // stack balanced.
    if (!lua_istable(L, idx) || !lua_getmetatable(L, idx)) return false;
    PushMeta(L, kind);
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

void ReadFields(lua_State* L, int idx, const char* const* names, float* out, int count,
                const char* expected) {
    if (!lua_istable(L, idx)) ThrowArgError(L, idx, expected);
    for (int k = 0; k < count; ++k) {
        // Not a raw read, so an __index metamethod can supply a field. lua_tonumber turns a
        // missing or non-numeric one into 0.
        lua_getfield(L, idx, names[k]);
        out[k] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
}

void SetField(lua_State* L, const char* name, float v) {
    lua_pushnumber(L, v);
    lua_setfield(L, -2, name);
}

namespace {
void PushFloats(lua_State* L, ValueKind kind, const char* const* names, std::initializer_list<float> values) {
    NewValueTable(L, kind, static_cast<int>(values.size()));
    const char* const* name = names;
    // names needs at least as many entries as values; a Vector2 uses just the first two of kXYZW.
    for (float v : values)
        SetField(L, *name++, v);
}
}  // namespace

void Stack<Vector2>::Push(lua_State* L, const Vector2& v) {
    PushFloats(L, ValueKind::Vector2, kXYZW, {v.x, v.y});
}
Vector2 Stack<Vector2>::Check(lua_State* L, int i) {
    float f[2];
    ReadFields(L, i, kXYZW, f, 2, kNames[0]);
    return {f[0], f[1]};
}

void Stack<Vector3>::Push(lua_State* L, const Vector3& v) {
    PushFloats(L, ValueKind::Vector3, kXYZW, {v.x, v.y, v.z});
}
Vector3 Stack<Vector3>::Check(lua_State* L, int i) {
    float f[3];
    ReadFields(L, i, kXYZW, f, 3, kNames[1]);
    return {f[0], f[1], f[2]};
}

void Stack<Vector4>::Push(lua_State* L, const Vector4& v) {
    PushFloats(L, ValueKind::Vector4, kXYZW, {v.x, v.y, v.z, v.w});
}
Vector4 Stack<Vector4>::Check(lua_State* L, int i) {
    float f[4];
    ReadFields(L, i, kXYZW, f, 4, kNames[2]);
    return {f[0], f[1], f[2], f[3]};
}

void Stack<Quaternion>::Push(lua_State* L, const Quaternion& v) {
    PushFloats(L, ValueKind::Quaternion, kXYZW, {v.x, v.y, v.z, v.w});
}
Quaternion Stack<Quaternion>::Check(lua_State* L, int i) {
    float f[4];
    ReadFields(L, i, kXYZW, f, 4, kNames[3]);
    return {f[0], f[1], f[2], f[3]};
}

void Stack<Color>::Push(lua_State* L, const Color& v) {
    PushFloats(L, ValueKind::Color, kRGBA, {v.r, v.g, v.b, v.a});
}
Color Stack<Color>::Check(lua_State* L, int i) {
    float f[4];
    ReadFields(L, i, kRGBA, f, 4, kNames[4]);
    return {f[0], f[1], f[2], f[3]};
}

void Stack<Rect>::Push(lua_State* L, const Rect& v) {
    PushFloats(L, ValueKind::Rect, kRect, {v.x, v.y, v.width, v.height});
}
Rect Stack<Rect>::Check(lua_State* L, int i) {
    float f[4];
    ReadFields(L, i, kRect, f, 4, kNames[5]);
    return {f[0], f[1], f[2], f[3]};
}

void Stack<Bounds>::Push(lua_State* L, const Bounds& v) {
    NewValueTable(L, ValueKind::Bounds, 2);
    // The nested table is pushed above the new one, and lua_setfield pops it into the field,
    // leaving the outer table on top.
    Stack<Vector3>::Push(L, v.center);
    lua_setfield(L, -2, "center");
    Stack<Vector3>::Push(L, v.extents);
    lua_setfield(L, -2, "extents");
}
Bounds Stack<Bounds>::Check(lua_State* L, int i) {
    if (!lua_istable(L, i)) ThrowArgError(L, i, kNames[6]);
    Bounds b;
    lua_getfield(L, i, "center");
    b.center = Stack<Vector3>::Check(L, lua_gettop(L));
    // The center is still on the stack here, so i must be a positive index; a relative one would
    // now point at another slot.
    lua_getfield(L, i, "extents");
    b.extents = Stack<Vector3>::Check(L, lua_gettop(L));
    lua_pop(L, 2);
    return b;
}

void Stack<Ray>::Push(lua_State* L, const Ray& v) {
    NewValueTable(L, ValueKind::Ray, 2);
    Stack<Vector3>::Push(L, v.origin());
    lua_setfield(L, -2, "origin");
    Stack<Vector3>::Push(L, v.direction());
    lua_setfield(L, -2, "direction");
}
Ray Stack<Ray>::Check(lua_State* L, int i) {
    if (!lua_istable(L, i)) ThrowArgError(L, i, kNames[7]);
    lua_getfield(L, i, "origin");
    Vector3 o = Stack<Vector3>::Check(L, lua_gettop(L));
    lua_getfield(L, i, "direction");
    Vector3 d = Stack<Vector3>::Check(L, lua_gettop(L));
    // Both field tables stay on the stack until the two vectors have been copied out, then go
    // together.
    lua_pop(L, 2);
    return Ray(o, d);
}

}  // namespace engine::lua
