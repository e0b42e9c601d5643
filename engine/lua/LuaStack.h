#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaClasses.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/ScriptError.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::lua {

// Values between scripts and native code. Stack<T> has Push, Is (a type check for choosing among
// call forms) and Check (convert, or throw ScriptError).
template <class T, class Enable = void>
struct Stack;

[[noreturn]] void ThrowArgError(lua_State* L, int idx, const char* expected);

// A script number to a native integer: truncation toward zero, saturating at the type's range, NaN to 0.
template <class I>
I NumberToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(d);
}

// A 32-bit mask or set of flags (layers, areas), as scripts hold them: a number's 32 bits, read as
// the script's bit library reads a number (bit.tobit): -1 and bit.bnot(0) are every bit, as is
// 0xFFFFFFFF; any whole number is taken modulo 2^32, a fraction cut toward zero first, NaN and the
// infinities are no bits. An integer conversion would saturate instead: -1 to 0 for an unsigned
// field, 0xFFFFFFFF to 0x7FFFFFFF for a signed one.
uint32_t NumberToMask(double d);

// A parameter of a bound function that takes a mask (Stack<Mask32> converts with NumberToMask).
struct Mask32 {
    uint32_t bits = 0;
};

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Is(lua_State* L, int i) { return lua_isboolean(L, i); }
    // Only a boolean is a flag: any other value (nil included) is refused.
    static bool Check(lua_State* L, int i) {
        if (!lua_isboolean(L, i)) ThrowArgError(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    // A string that reads as a number converts as Lua's own functions convert it (one API call
    // per argument, which the cost of a bound call depends on).
    static T Check(lua_State* L, int i) {
        int isNumber = 0;
        double d = lua_tonumberx(L, i, &isNumber);
        if (!isNumber) ThrowArgError(L, i, "number");
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(d);
        else
            return NumberToInteger<T>(d);
    }
};

template <class E>
struct Stack<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Push(lua_State* L, E v) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<U>(v))); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static E Check(lua_State* L, int i) { return static_cast<E>(Stack<U>::Check(L, i)); }
};

template <>
struct Stack<Mask32> {
    static void Push(lua_State* L, Mask32 v) { lua_pushnumber(L, static_cast<lua_Number>(v.bits)); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static Mask32 Check(lua_State* L, int i) {
        int isNumber = 0;
        double d = lua_tonumberx(L, i, &isNumber);
        if (!isNumber) ThrowArgError(L, i, "number");
        return {NumberToMask(d)};
    }
};

// Byte strings, embedded zeros included, both ways.
template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING || lua_isnil(L, i); }
    static std::string Check(lua_State* L, int i) {
        if (lua_isnil(L, i)) return {};
        if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER) ThrowArgError(L, i, "string");
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return std::string(s, len);
    }
};
template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};
template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
};

// Native objects: engine objects through proxies, plain objects by pointer; nil passes nullptr.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T* v) { PushObject(L, v); }
    static bool Is(lua_State* L, int i) {
        if (lua_isnil(L, i)) return true;
        ObjectBox* b = ToBox(L, i);
        return b && IsKindOf(b->tag, ClassTag<std::remove_const_t<T>>());
    }
    static T* Check(lua_State* L, int i) {
        using U = std::remove_const_t<T>;
        if (ObjectBox* b = ExactBox(L, i, ClassTag<U>()))
            return b->Alive() ? static_cast<T*>(b->ptr) : nullptr;
        if (lua_isnoneornil(L, i)) return nullptr;
        ObjectBox* b = ToBox(L, i);
        void* p = b ? CastBox(*b, ClassTag<std::remove_const_t<T>>()) : nullptr;
        if (!p) {
            const ClassInfo* info = FindClassInfo(ClassTag<std::remove_const_t<T>>());
            ThrowArgError(L, i, info ? info->qualifiedName.c_str() : "object");
        }
        if (!b->Alive()) return nullptr;  // a destroyed object arrives as none
        return static_cast<T*>(p);
    }
};

// A weak handle crosses as its object, or nil once the object is gone.
template <class T>
struct Stack<Handle<T>> {
    static void Push(lua_State* L, const Handle<T>& h) { PushObject(L, h.Get()); }
    static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
    static Handle<T> Check(lua_State* L, int i) { return Handle<T>(Stack<T*>::Check(L, i)); }
};

template <>
struct Stack<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& f) { f.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_isfunction(L, i) || lua_isnil(L, i); }
    static LuaFunction Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) ThrowArgError(L, i, "function");
        return LuaFunction(LuaRef::FromStack(L, i));
    }
};
template <>
struct Stack<LuaTable> {
    static void Push(lua_State* L, const LuaTable& t) { t.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_istable(L, i) || lua_isnil(L, i); }
    static LuaTable Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_istable(L, i)) ThrowArgError(L, i, "table");
        return LuaTable(LuaRef::FromStack(L, i));
    }
};
template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& r) { r.Push(L); }
    static bool Is(lua_State*, int) { return true; }
    static LuaRef Check(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
};

// The engine's value types are script tables with the metatables the base library defines
// (Vector3, Quaternion, ...). The kinds index the metatables the library registered.
enum class ValueKind { Vector2, Vector3, Vector4, Quaternion, Color, Rect, Bounds, Ray, Count };
// Pushes a new table of `fields` slots carrying the kind's metatable.
void NewValueTable(lua_State* L, ValueKind kind, int fields);
bool IsValue(lua_State* L, int idx, ValueKind kind);
// Reads numeric fields of a value table (missing fields read 0); throws when idx holds no table.
void ReadFields(lua_State* L, int idx, const char* const* names, float* out, int count, const char* expected);
void SetField(lua_State* L, const char* name, float v);
// Stores a value type's metatable (called by the base library through EngineNative.SetValueType).
void SetValueMetatable(lua_State* L, ValueKind kind, int idx);

template <>
struct Stack<Vector2> {
    static void Push(lua_State* L, const Vector2& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Vector2); }
    static Vector2 Check(lua_State* L, int i);
};
template <>
struct Stack<Vector3> {
    static void Push(lua_State* L, const Vector3& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Vector3); }
    static Vector3 Check(lua_State* L, int i);
};
template <>
struct Stack<Vector4> {
    static void Push(lua_State* L, const Vector4& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Vector4); }
    static Vector4 Check(lua_State* L, int i);
};
template <>
struct Stack<Quaternion> {
    static void Push(lua_State* L, const Quaternion& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Quaternion); }
    static Quaternion Check(lua_State* L, int i);
};
template <>
struct Stack<Color> {
    static void Push(lua_State* L, const Color& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Color); }
    static Color Check(lua_State* L, int i);
};
// A byte colour crosses as a Color table (channels 0 to 1), rounded to bytes on the way in.
template <>
struct Stack<Color32> {
    static void Push(lua_State* L, const Color32& v) { Stack<Color>::Push(L, v.ToColor()); }
    static bool Is(lua_State* L, int i) { return Stack<Color>::Is(L, i); }
    static Color32 Check(lua_State* L, int i) { return Color32(Stack<Color>::Check(L, i)); }
};
template <>
struct Stack<Rect> {
    static void Push(lua_State* L, const Rect& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Rect); }
    static Rect Check(lua_State* L, int i);
};
template <>
struct Stack<Bounds> {
    static void Push(lua_State* L, const Bounds& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Bounds); }
    static Bounds Check(lua_State* L, int i);
};
template <>
struct Stack<Ray> {
    static void Push(lua_State* L, const Ray& v);
    static bool Is(lua_State* L, int i) { return IsValue(L, i, ValueKind::Ray); }
    static Ray Check(lua_State* L, int i);
};

// The date-time value type crosses as a copy, in a box of its registered class (System.DateTime).
template <>
struct Stack<DateTime> {
    static void Push(lua_State* L, const DateTime& v) { PushOwned(L, std::make_shared<DateTime>(v)); }
    static bool Is(lua_State* L, int i) { return ExactBox(L, i, ClassTag<DateTime>()) != nullptr; }
    static DateTime Check(lua_State* L, int i) {
        ObjectBox* b = ExactBox(L, i, ClassTag<DateTime>());
        if (!b) ThrowArgError(L, i, "System.DateTime");
        return *static_cast<DateTime*>(b->ptr);
    }
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// An absent value crosses as nil, both ways.
template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Stack<T>::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || Stack<T>::Is(L, i); }
    static std::optional<T> Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Stack<T>::Check(L, i);
    }
};

// A list crosses as a new script array (1-based); a script array is read from 1 up to its length,
// and a list object of the layer (LuaList.h) of the same elements is copied.
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            Stack<T>::Push(L, v[k]);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
    static bool Is(lua_State* L, int i) {
        return lua_istable(L, i) || ExactBox(L, i, ClassTag<std::vector<T>>()) != nullptr;
    }
    static std::vector<T> Check(lua_State* L, int i) {
        if (!lua_istable(L, i)) {
            if (ObjectBox* b = ExactBox(L, i, ClassTag<std::vector<T>>()); b && b->Alive())
                return *static_cast<std::vector<T>*>(b->ptr);
            ThrowArgError(L, i, "table");
        }
        const int n = static_cast<int>(lua_objlen(L, i));
        std::vector<T> out;
        out.reserve(static_cast<size_t>(n));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(Stack<T>::Check(L, lua_gettop(L)));
            lua_pop(L, 1);
        }
        return out;
    }
};

// Shared objects: the script's box shares ownership. Reading one back needs a box that owns its
// object (one made by New or pushed as shared); a borrowed object cannot be shared safely.
template <class T>
struct SharedStack {
    static void Push(lua_State* L, std::shared_ptr<T> v) { PushOwned(L, std::move(v)); }
    static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
    static std::shared_ptr<T> Check(lua_State* L, int i) {
        T* p = Stack<T*>::Check(L, i);
        if (!p) return nullptr;
        ObjectBox* b = ToBox(L, i);
        if (!b->keep) ThrowArgError(L, i, "shared object");
        return std::shared_ptr<T>(b->keep, p);
    }
};
template <class T>
struct Stack<std::shared_ptr<T>> : SharedStack<T> {};

// Lists shared between their owner and the scripts: the list object itself crosses (its class
// registered by ListWrap, engine/lua/LuaList.h), so both sides see one list. A script array
// (read from 1 to its length) is taken as a new list; nil is no list.
template <class T>
struct Stack<std::shared_ptr<std::vector<T>>> {
    using List = std::vector<T>;
    static void Push(lua_State* L, std::shared_ptr<List> v) { PushOwned(L, std::move(v)); }
    static bool Is(lua_State* L, int i) { return lua_istable(L, i) || SharedStack<List>::Is(L, i); }
    static std::shared_ptr<List> Check(lua_State* L, int i) {
        if (lua_istable(L, i)) return std::make_shared<List>(Stack<List>::Check(L, i));
        return SharedStack<List>::Check(L, i);
    }
};

template <class T>
void Push(lua_State* L, const T& v) {
    if constexpr (std::is_array_v<T>)
        Stack<const char*>::Push(L, v);
    else
        Stack<Bare<T>>::Push(L, v);
}
inline void Push(lua_State* L, std::nullptr_t) {
    lua_pushnil(L);
}

}  // namespace engine::lua
