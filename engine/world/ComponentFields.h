#pragma once
#include <functional>
#include <memory>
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
#include "engine/world/SceneObject.h"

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
// A reference held inside a value (a record's field, an element of a list): {"$ref": id} or null,
// resolved through the innermost reference scope; a target of another type is refused.
template <class U>
void Read(const nlohmann::json& j, Handle<U>& v) {
    if (j.is_null()) {
        v.Reset(nullptr);
        return;
    }
    auto id = j.is_object() ? j.find("$ref") : j.end();
    if (id == j.end() || !id->is_number_integer())
        throw std::invalid_argument("a reference must be {\"$ref\": id} or null");
    Object* target = ReferenceScope::ResolveRef(j);
    U* typed = dynamic_cast<U*>(target);
    // A component is also named by its object: the object's first component of the type.
    if (auto* object = dynamic_cast<SceneObject*>(target); object && !typed)
        for (const auto& c : object->Components())
            if ((typed = dynamic_cast<U*>(c.get())) != nullptr) break;
    if (target && !typed)
        throw std::invalid_argument("the reference " + j.dump() + " names an object of another type");
    v.Reset(typed);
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
template <class U>
nlohmann::json Write(const Handle<U>& v) {
    return ReferenceScope::RefTo(v.Get());
}

// A list: a JSON array of its elements' forms (null for an empty one).
template <class V>
void Read(const nlohmann::json& j, std::vector<V>& v) {
    if (j.is_null()) {
        v.clear();
        return;
    }
    if (!j.is_array()) throw std::invalid_argument("a list was expected");
    std::vector<V> read(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        Read(j[i], read[i]);
    v = std::move(read);
}
template <class V>
nlohmann::json Write(const std::vector<V>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& e : v)
        out.push_back(Write(e));
    return out;
}

// A plain record that a component keeps (a camera's offset, an effect node, a row of a list): one
// JSON object of the record's own fields, each in its own form. A key the record lacks is refused;
// a field the object leaves out keeps its value.
template <class R>
class Record {
  public:
    template <class V>
    Record& Field(std::string key, V R::*member) {
        fields_.push_back({std::move(key), [member](const nlohmann::json& j, R& r) { Read(j, r.*member); },
                           [member](const R& r) { return Write(r.*member); }});
        return *this;
    }
    // A field of a kind this layer does not know (a curve, a clip), read and written by the given
    // functions (parse throws on a value of the wrong form).
    template <class V, class Parse, class Dump>
    Record& Field(std::string key, V R::*member, Parse parse, Dump dump) {
        fields_.push_back({std::move(key),
                           [member, parse](const nlohmann::json& j, R& r) { r.*member = parse(j); },
                           [member, dump](const R& r) { return nlohmann::json(dump(r.*member)); }});
        return *this;
    }
    // A field kept in more than one member of the record, read and written by the given functions.
    Record& Field(std::string key, std::function<void(const nlohmann::json&, R&)> read,
                  std::function<nlohmann::json(const R&)> write) {
        fields_.push_back({std::move(key), std::move(read), std::move(write)});
        return *this;
    }
    void ReadInto(const nlohmann::json& j, R& r) const {
        if (!j.is_object()) throw std::invalid_argument("an object of the record's fields was expected");
        for (auto& [key, value] : j.items()) {
            const Sub* sub = Find(key);
            if (!sub)
                throw std::invalid_argument("\"" + key + "\" is not a field of the record (" + Names() + ")");
            try {
                sub->read(value, r);
            } catch (const std::invalid_argument& e) {
                // Other faults (a reference to an asset that is none) pass as they are.
                throw std::invalid_argument("\"" + key + "\": " + e.what());
            }
        }
    }
    nlohmann::json WriteOut(const R& r) const {
        nlohmann::json out = nlohmann::json::object();
        for (const Sub& sub : fields_)
            out[sub.key] = sub.write(r);
        return out;
    }
    // A list of records: a JSON array of their objects.
    std::vector<R> ReadList(const nlohmann::json& j) const {
        if (!j.is_array()) throw std::invalid_argument("a list of records was expected");
        std::vector<R> list(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            ReadInto(j[i], list[i]);
        return list;
    }
    nlohmann::json WriteList(const std::vector<R>& list) const {
        nlohmann::json out = nlohmann::json::array();
        for (const R& r : list)
            out.push_back(WriteOut(r));
        return out;
    }

  private:
    struct Sub {
        std::string key;
        std::function<void(const nlohmann::json&, R&)> read;
        std::function<nlohmann::json(const R&)> write;
    };
    const Sub* Find(const std::string& key) const {
        for (const Sub& sub : fields_)
            if (sub.key == key) return &sub;
        return nullptr;
    }
    std::string Names() const {
        std::string names;
        for (const Sub& sub : fields_)
            names += (names.empty() ? "" : ", ") + sub.key;
        return names;
    }
    std::vector<Sub> fields_;
};

// A setting read and written through a component's public member.
template <class T, class V>
ComponentField Member(std::string name, V T::*member) {
    return {std::move(name),
            [member](Component& c, const nlohmann::json& j) { Read(j, static_cast<T&>(c).*member); },
            [member](const Component& c) { return Write(static_cast<const T&>(c).*member); },
            {},
            {}};
}

// A record kept by value, a list of records, or a list of shared records (each read into a new one).
template <class T, class R>
ComponentField Member(std::string name, R T::*member, Record<R> record) {
    return {
        std::move(name),
        [member, record](Component& c, const nlohmann::json& j) {
            R r = static_cast<T&>(c).*member;
            record.ReadInto(j, r);
            static_cast<T&>(c).*member = std::move(r);
        },
        [member, record](const Component& c) { return record.WriteOut(static_cast<const T&>(c).*member); },
        {},
        {}};
}
template <class T, class R>
ComponentField Member(std::string name, std::shared_ptr<R> T::*member, Record<R> record) {
    return {std::move(name),
            [member, record](Component& c, const nlohmann::json& j) {
                auto& held = static_cast<T&>(c).*member;
                R r = held ? *held : R{};
                record.ReadInto(j, r);
                held = std::make_shared<R>(std::move(r));
            },
            [member, record](const Component& c) {
                const auto& held = static_cast<const T&>(c).*member;
                return held ? record.WriteOut(*held) : nlohmann::json();
            },
            {},
            {}};
}
template <class T, class R>
ComponentField Member(std::string name, std::vector<R> T::*member, Record<R> record) {
    return {
        std::move(name),
        [member, record](Component& c, const nlohmann::json& j) {
            static_cast<T&>(c).*member = record.ReadList(j);
        },
        [member, record](const Component& c) { return record.WriteList(static_cast<const T&>(c).*member); },
        {},
        {}};
}
template <class T, class R>
ComponentField Member(std::string name, std::vector<std::shared_ptr<R>> T::*member, Record<R> record) {
    return {std::move(name),
            [member, record](Component& c, const nlohmann::json& j) {
                if (!j.is_array()) throw std::invalid_argument("a list of records was expected");
                std::vector<std::shared_ptr<R>> list;
                for (const nlohmann::json& e : j) {
                    auto r = std::make_shared<R>();
                    record.ReadInto(e, *r);
                    list.push_back(std::move(r));
                }
                static_cast<T&>(c).*member = std::move(list);
            },
            [member, record](const Component& c) {
                nlohmann::json out = nlohmann::json::array();
                for (const auto& r : static_cast<const T&>(c).*member)
                    out.push_back(r ? record.WriteOut(*r) : nlohmann::json());
                return out;
            },
            {},
            {}};
}

// A setting of a kind this layer does not know (a curve, a clip), read and written by the given
// functions; parse throws on a value of the wrong form.
template <class T, class V, class Parse, class Dump>
ComponentField Coded(std::string name, V T::*member, Parse parse, Dump dump) {
    return {
        std::move(name),
        [member, parse](Component& c, const nlohmann::json& j) { static_cast<T&>(c).*member = parse(j); },
        [member, dump](const Component& c) { return nlohmann::json(dump(static_cast<const T&>(c).*member)); },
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
    return Member(std::move(name), member);
}

}  // namespace engine::fields
