#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaClasses.h"
#include "engine/lua/LuaRef.h"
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

// What the functions the layer generates take and give, as text for the script reference. Each
// generated function records a describer when the program starts; the text is made on demand,
// once the classes are registered, so class names resolve.
//
// A describer gives one line per call form: ":" (an instance member, called obj:Name(...)) or "."
// (called Class.Name(...)), then the argument types and the result: ":(integer, string) => string".
// A variable's describer gives ": type" or ". type".
using Describer = std::string (*)();

void RecordDescription(lua_CFunction fn, Describer describe);
// The description of a generated function, or none for one written by hand without one.
std::optional<std::string> DescribeFunction(lua_CFunction fn);

template <lua_CFunction Fn, Describer Describe>
struct Described {
    static inline const bool recorded = (RecordDescription(Fn, Describe), true);
};

// The registered script name of a class tag, or `fallback`.
std::string ClassName(const void* tag, const char* fallback);

// The script type of a native type, as the reference writes it.
template <class T, class Enable = void>
struct TypeText {
    static std::string Get() { return "any"; }
};
template <>
struct TypeText<void> {
    static std::string Get() { return "nothing"; }
};
template <>
struct TypeText<bool> {
    static std::string Get() { return "boolean"; }
};
template <class T>
struct TypeText<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Get() { return "integer"; }
};
template <class T>
struct TypeText<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Get() { return "number"; }
};
template <class E>
struct TypeText<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Get() { return ClassName(ClassTag<E>(), "integer"); }
};
template <>
struct TypeText<std::string> {
    static std::string Get() { return "string"; }
};
template <>
struct TypeText<std::string_view> : TypeText<std::string> {};
template <>
struct TypeText<const char*> : TypeText<std::string> {};
template <class T>
struct TypeText<T*, std::enable_if_t<std::is_class_v<T>>> {
    static std::string Get() { return ClassName(ClassTag<std::remove_const_t<T>>(), "object"); }
};
template <class T>
struct TypeText<Handle<T>> : TypeText<T*> {};
template <class T>
struct TypeText<std::shared_ptr<T>> : TypeText<T*> {};
template <class T>
struct TypeText<std::vector<T>> {
    static std::string Get() { return "{" + TypeText<T>::Get() + "}"; }
};
template <class T>
struct TypeText<std::optional<T>> {
    static std::string Get() { return TypeText<T>::Get() + " or nil"; }
};
template <class R, class... A>
struct TypeText<std::function<R(A...)>> {
    static std::string Get() {
        std::string s = "callback(";
        bool first = true;
        ((s += (first ? "" : ", ") + TypeText<std::remove_cvref_t<A>>::Get(), first = false), ...);
        s += ")";
        if constexpr (!std::is_void_v<R>) s += " -> " + TypeText<R>::Get();
        return s;
    }
};
template <>
struct TypeText<LuaFunction> {
    static std::string Get() { return "function"; }
};
template <>
struct TypeText<LuaTable> {
    static std::string Get() { return "table"; }
};
template <>
struct TypeText<LuaRef> {
    static std::string Get() { return "any"; }
};
template <>
struct TypeText<DateTime> {
    static std::string Get() { return ClassName(ClassTag<DateTime>(), "System.DateTime"); }
};
#define ENGINE_LUA_VALUE_TEXT(T)                \
    template <>                                 \
    struct TypeText<T> {                        \
        static std::string Get() { return #T; } \
    };
ENGINE_LUA_VALUE_TEXT(Vector2)
ENGINE_LUA_VALUE_TEXT(Vector3)
ENGINE_LUA_VALUE_TEXT(Vector4)
ENGINE_LUA_VALUE_TEXT(Quaternion)
ENGINE_LUA_VALUE_TEXT(Color)
template <>
struct TypeText<Color32> {
    static std::string Get() { return "Color (stored as bytes)"; }
};
ENGINE_LUA_VALUE_TEXT(Rect)
ENGINE_LUA_VALUE_TEXT(Bounds)
ENGINE_LUA_VALUE_TEXT(Ray)
#undef ENGINE_LUA_VALUE_TEXT

// "integer, string" for the types of a tuple.
template <class Tuple, size_t... I>
std::string TypeList(std::index_sequence<I...>) {
    std::string s;
    ((s += (I ? ", " : "") + TypeText<std::tuple_element_t<I, Tuple>>::Get()), ...);
    return s;
}

}  // namespace engine::lua
