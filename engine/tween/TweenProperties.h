#pragma once
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/base/Object.h"
#include "engine/tween/TweenInterpolate.h"

namespace engine {

// Named properties that tweens can animate, registered as accessor pairs per class (no
// reflection): Register<Transform, Vector3>("localPosition", get, set). The transform's placement
// is there from the start: position, localPosition, localScale, rotation, localRotation,
// eulerAngles, localEulerAngles. A look-up takes the
// object's own class first, then any registered base of it. Registrations are process-wide; each
// module registers its classes from its registration function.
class TweenProperties {
  public:
    // A registered function as stored (cast back to its own type before a call).
    using Raw = void (*)();
    // Writes the value at the eased factor t between the ends (a TweenEnds<T>) through the
    // setter: a registered property's tween does nothing else a frame, so it is one call.
    using Move = void (*)(Raw set, Object& object, const void* ends, float t);

    // The registered pair as plain function pointers (no allocation, two direct calls a use):
    // each thunk casts the object to the registered class and calls the registered function.
    template <class T>
    struct Accessor {
        using Raw = TweenProperties::Raw;
        Raw rawGet;
        Raw rawSet;
        T (*getThunk)(Raw, Object&);
        void (*setThunk)(Raw, Object&, const T&);
        Move move;  // called with rawSet

        T Get(Object& o) const { return getThunk(rawGet, o); }
        void Set(Object& o, const T& v) const { setThunk(rawSet, o, v); }
    };

    template <class C, class T>
    static void Register(std::string name, T (*get)(C&), void (*set)(C&, const T&)) {
        // Found only for objects of class C or derived from it (checked by the look-up), so the
        // casts hold; each raw pointer is cast back to its own type before the call.
        Store<C, T>(std::move(name),
                    {reinterpret_cast<Raw>(get), reinterpret_cast<Raw>(set),
                     [](Raw f, Object& o) { return reinterpret_cast<T (*)(C&)>(f)(static_cast<C&>(o)); },
                     [](Raw f, Object& o, const T& v) {
                         reinterpret_cast<void (*)(C&, const T&)>(f)(static_cast<C&>(o), v);
                     },
                     [](Raw f, Object& o, const void* ends, float t) {
                         const auto& e = *static_cast<const TweenEnds<T>*>(ends);
                         reinterpret_cast<void (*)(C&, const T&)>(f)(static_cast<C&>(o),
                                                                     TweenInterpolate(e.from, e.to, t));
                     }});
    }
    // The same for captureless lambdas: their thunks call them directly (one indirect call a use,
    // not two), which the runner's tick feels with thousands of tweens.
    template <class C, class T, class G, class S>
    requires(std::is_empty_v<G>&& std::is_empty_v<S>&& std::is_default_constructible_v<G>&&
                 std::is_default_constructible_v<S>) static void Register(std::string name, G, S) {
        Store<C, T>(std::move(name),
                    {nullptr, nullptr, [](Raw, Object& o) -> T { return G{}(static_cast<C&>(o)); },
                     [](Raw, Object& o, const T& v) { S{}(static_cast<C&>(o), v); },
                     [](Raw, Object& o, const void* ends, float t) {
                         const auto& e = *static_cast<const TweenEnds<T>*>(ends);
                         S{}(static_cast<C&>(o), TweenInterpolate(e.from, e.to, t));
                     }});
    }

    template <class T>
    static const Accessor<T>* Find(const Object& object, std::string_view name) {
        EnsureBuiltIns();
        const Entry* entry = nullptr;
        auto it = Table().find(Key{std::type_index(typeid(object)), std::string(name)});
        if (it != Table().end()) {
            entry = &it->second;
        } else {
            for (const auto& [key, e] : Table())
                if (key.second == name && e.is(object)) entry = &e;
        }
        if (!entry || entry->type != std::type_index(typeid(T))) return nullptr;
        return std::any_cast<Accessor<T>>(&entry->accessor);
    }

  private:
    // The engine's own (the transform's), registered on first use.
    static void EnsureBuiltIns();
    template <class C, class T>
    static void Store(std::string name, Accessor<T> accessor) {
        EnsureBuiltIns();
        Table().insert_or_assign(Key{std::type_index(typeid(C)), std::move(name)},
                                 Entry{std::type_index(typeid(T)), std::move(accessor), [](const Object& o) {
                                           return dynamic_cast<const C*>(&o) != nullptr;
                                       }});
    }
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::type_index type;
        std::any accessor;
        bool (*is)(const Object&);
    };
    static std::map<Key, Entry>& Table() {
        static std::map<Key, Entry> table;
        return table;
    }
};

}  // namespace engine
