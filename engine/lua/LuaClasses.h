#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/base/Object.h"
#include "engine/lua/LuaApi.h"

namespace engine::lua {

// A unique tag per native type, shared by every state of the process.
template <class T>
const void* ClassTag() {
    static const char tag = 0;
    return &tag;
}

// What the layer knows of a registered native type, for every state.
struct ClassInfo {
    const void* tag = nullptr;
    const void* baseTag = nullptr;     // may be registered later, or never
    void* (*toBase)(void*) = nullptr;  // converts a pointer of this type to its base
    std::string qualifiedName;         // "ClientFramework.LuaManager"
    bool engineObject = false;
};

const ClassInfo* FindClassInfo(const void* tag);
void RecordClassInfo(const ClassInfo& info, std::type_index type);
// The registered tag of a dynamic type, or nullptr.
const void* TagOfType(std::type_index type);

// Turns the table at t into a class table (shared instance metamethods, tags, static members) and
// files it under the class's tag; or into a static library's table. Used by the Registrar.
void PrepareClassTable(lua_State* L, int t, const ClassInfo& info);
void PrepareStaticTable(lua_State* L, int t, const std::string& qualifiedName);

// The userdata behind every native object a script holds.
struct ObjectBox {
    void* ptr = nullptr;
    const void* tag = nullptr;
    // Engine objects: their shared life block (a few bytes, cleared when the object dies), held
    // strongly so that a liveness test is one load; it never keeps the object itself alive.
    std::shared_ptr<ObjectLife> life;
    std::shared_ptr<void> keep;  // objects the script owns (made by New, or pushed as shared)
    bool engineObject = false;
    bool Alive() const { return engineObject ? life && life->object : ptr != nullptr; }
};

// The box at idx when it holds an object of exactly the class of `tag` (the usual case of a call
// on an object of its own registered class): recognised by its size and tag, without reading the
// metatable. nullptr otherwise; ToBox then decides.
inline ObjectBox* ExactBox(lua_State* L, int idx, const void* tag) {
    void* u = lua_touserdata(L, idx);
    if (!u || lua_objlen(L, idx) != sizeof(ObjectBox)) return nullptr;
    auto* box = static_cast<ObjectBox*>(u);
    return box->tag == tag ? box : nullptr;
}

// The object box at idx, or nullptr when the value is not a native object of the layer.
ObjectBox* ToBox(lua_State* L, int idx);
// Converts a box's pointer to the type of `tag` along the base chain; nullptr when it is not one.
void* CastBox(const ObjectBox& box, const void* tag);
bool IsKindOf(const void* tag, const void* wanted);

// Pushes an engine object: one proxy per live object (so two pushes compare equal), nil for a
// destroyed or null one. `ptr` and `tag` are the most derived registered view of the object.
void PushEngineObject(lua_State* L, Object* object, void* ptr, const void* tag);
// Pushes a plain native object (not owned, or owned through keep).
void PushPlainObject(lua_State* L, void* ptr, const void* tag, std::shared_ptr<void> keep);

template <class T>
std::pair<void*, const void*> PlainView(T* obj);

template <class T>
void PushObject(lua_State* L, T* obj) {
    if (!obj) {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        const void* tag = nullptr;
        void* ptr = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            tag = TagOfType(std::type_index(typeid(*obj)));
            if (tag) ptr = dynamic_cast<void*>(obj);
        }
        if (!tag) {
            tag = ClassTag<T>();
            ptr = static_cast<void*>(const_cast<std::remove_const_t<T>*>(obj));
        }
        PushEngineObject(L, const_cast<Object*>(static_cast<const Object*>(obj)), ptr, tag);
    } else {
        PushPlainObject(L, PlainView(obj).first, PlainView(obj).second, nullptr);
    }
}

// The most derived registered view of a plain object (its dynamic type when it has one), so that
// every push of one object finds the same proxy.
template <class T>
std::pair<void*, const void*> PlainView(T* obj) {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_polymorphic_v<U>) {
        if (const void* tag = TagOfType(std::type_index(typeid(*obj))))
            return {const_cast<void*>(dynamic_cast<const void*>(obj)), tag};
    }
    return {const_cast<U*>(obj), ClassTag<U>()};
}

template <class T>
void PushOwned(lua_State* L, std::shared_ptr<T> obj) {
    if (!obj) {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        // An engine object the script shares (a data asset made by New): its one proxy, which
        // also keeps it, so liveness and equality work as for every engine object.
        PushObject(L, obj.get());
        if (ObjectBox* box = ToBox(L, -1); box && !box->keep)
            box->keep = std::static_pointer_cast<void>(std::move(obj));
        return;
    }
    auto [ptr, tag] = PlainView(obj.get());
    PushPlainObject(L, ptr, tag, std::static_pointer_cast<void>(std::move(obj)));
}

// The liveness test of scripts: false for nil and for destroyed engine objects.
bool IsAliveValue(lua_State* L, int idx);

}  // namespace engine::lua
