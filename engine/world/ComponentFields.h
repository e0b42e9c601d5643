#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/world/ComponentRegistry.h"

namespace engine::fields {

// The JSON forms of setting values in templates: numbers, booleans and strings as themselves,
// enumerations as their number, vectors and colours as arrays ([x, y], [x, y, z], [x, y, z, w],
// [r, g, b, a] with a optional), rects as [x, y, width, height]. A value of the wrong form throws,
// which instantiation logs as a skipped setting.
inline void Read(const nlohmann::json& j, float& v) {
    if (!j.is_number()) throw std::invalid_argument("a number was expected");
    v = j.get<float>();
}
inline void Read(const nlohmann::json& j, int& v) {
    if (!j.is_number_integer()) throw std::invalid_argument("an integer was expected");
    v = j.get<int>();
}
inline void Read(const nlohmann::json& j, uint32_t& v) {
    if (!j.is_number_integer() || j.get<int64_t>() < 0)
        throw std::invalid_argument("a whole number was expected");
    v = j.get<uint32_t>();
}
inline void Read(const nlohmann::json& j, bool& v) {
    if (!j.is_boolean()) throw std::invalid_argument("true or false was expected");
    v = j.get<bool>();
}
inline void Read(const nlohmann::json& j, std::string& v) {
    if (!j.is_string()) throw std::invalid_argument("a string was expected");
    v = j.get<std::string>();
}
inline void Numbers(const nlohmann::json& j, size_t min, size_t max, float* out) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        throw std::invalid_argument("an array of " + std::to_string(min) + " numbers was expected");
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw std::invalid_argument("an array of numbers was expected");
        out[i] = j[i].get<float>();
    }
}
inline void Read(const nlohmann::json& j, Vector2& v) {
    float n[2];
    Numbers(j, 2, 2, n);
    v = Vector2(n[0], n[1]);
}
inline void Read(const nlohmann::json& j, Vector3& v) {
    float n[3];
    Numbers(j, 3, 3, n);
    v = Vector3(n[0], n[1], n[2]);
}
inline void Read(const nlohmann::json& j, Vector4& v) {
    float n[4];
    Numbers(j, 4, 4, n);
    v = Vector4(n[0], n[1], n[2], n[3]);
}
inline void Read(const nlohmann::json& j, Color& v) {
    float n[4] = {0, 0, 0, 1};
    Numbers(j, 3, 4, n);
    v = Color(n[0], n[1], n[2], n[3]);
}
inline void Read(const nlohmann::json& j, Rect& v) {
    float n[4];
    Numbers(j, 4, 4, n);
    v = Rect(n[0], n[1], n[2], n[3]);
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void Read(const nlohmann::json& j, E& v) {
    int n = 0;
    Read(j, n);
    v = static_cast<E>(n);
}

inline nlohmann::json Write(float v) {
    return v;
}
inline nlohmann::json Write(int v) {
    return v;
}
inline nlohmann::json Write(uint32_t v) {
    return v;
}
inline nlohmann::json Write(bool v) {
    return v;
}
inline nlohmann::json Write(const std::string& v) {
    return v;
}
inline nlohmann::json Write(Vector2 v) {
    return {v.x, v.y};
}
inline nlohmann::json Write(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline nlohmann::json Write(Vector4 v) {
    return {v.x, v.y, v.z, v.w};
}
inline nlohmann::json Write(Color v) {
    return {v.r, v.g, v.b, v.a};
}
inline nlohmann::json Write(const Rect& v) {
    return {v.x, v.y, v.width, v.height};
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
nlohmann::json Write(E v) {
    return static_cast<int>(v);
}

// A setting read and written through a component's public member.
template <class T, class V>
ComponentField Member(std::string name, V T::*member) {
    return {std::move(name),
            [member](Component& c, const nlohmann::json& j) { Read(j, static_cast<T&>(c).*member); },
            [member](const Component& c) { return Write(static_cast<const T&>(c).*member); },
            {},
            {}};
}

// A setting read and written through a getter and a setter (so that the component hears of it).
template <class T, class G, class S>
ComponentField Property(std::string name, G (T::*get)() const, void (T::*set)(S)) {
    using V = std::remove_cvref_t<G>;
    return {std::move(name),
            [set](Component& c, const nlohmann::json& j) {
                V v{};
                Read(j, v);
                (static_cast<T&>(c).*set)(v);
            },
            [get](const Component& c) { return Write((static_cast<const T&>(c).*get)()); },
            {},
            {}};
}

// A reference to an object or component of the same tree, set through a setter.
template <class T, class U>
ComponentField RefProperty(std::string name, U* (T::*get)() const, void (T::*set)(U*)) {
    ComponentField f;
    f.name = std::move(name);
    f.readRef = [set](Component& c, Object* target) {
        U* typed = dynamic_cast<U*>(target);
        if (target && !typed) return false;
        (static_cast<T&>(c).*set)(typed);
        return true;
    };
    f.writeRef = [get](const Component& c) -> Object* { return (static_cast<const T&>(c).*get)(); };
    return f;
}

// A list of references of the same tree ([{"$ref": id}, ...], null for none).
template <class T, class U>
ComponentField RefList(std::string name, std::vector<Handle<U>> T::*member) {
    ComponentField f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j) {
        auto& list = static_cast<T&>(c).*member;
        list.clear();
        for (const auto& ref : j)
            list.emplace_back(ref.is_null() ? nullptr : dynamic_cast<U*>(ReferenceScope::ResolveRef(ref)));
    };
    f.write = [member](const Component& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& h : static_cast<const T&>(c).*member)
            out.push_back(ReferenceScope::RefTo(h.Get()));
        return out;
    };
    return f;
}

}  // namespace engine::fields
