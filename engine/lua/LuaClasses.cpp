#include "engine/lua/LuaClasses.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaRaw.h"

namespace engine::lua {

namespace {
char classesKey;   // tag (light userdata) -> class table
char proxiesKey;   // instance id -> proxy, weak values
char plainKey;     // address of a plain object -> proxy, weak values
char fallbackKey;  // metatable of objects whose class is not registered
char indexKey;     // the shared instance __index function
// The metatables of object boxes carry this marker under its own address as the key, where no
// member name or index of a script can reach it.
char boxMarker;

std::unordered_map<const void*, ClassInfo>& Infos() {
    static std::unordered_map<const void*, ClassInfo> infos;
    return infos;
}
std::unordered_map<std::type_index, const void*>& Types() {
    static std::unordered_map<std::type_index, const void*> types;
    return types;
}

int BoxGc(lua_State* L) {
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
    if (box) box->~ObjectBox();
    return 0;
}

int BoxToString(lua_State* L) {
    ObjectBox* box = ToBox(L, 1);
    const ClassInfo* info = box ? FindClassInfo(box->tag) : nullptr;
    std::string cls = info ? info->qualifiedName : "Object";
    if (!box || !box->Alive()) {
        lua_pushstring(L, "null");
        return 1;
    }
    if (box->engineObject) {
        auto* obj = box->life->object;
        std::string s = obj->GetName() + " (" + cls + ")";
        lua_pushlstring(L, s.data(), s.size());
    } else {
        lua_pushlstring(L, cls.data(), cls.size());
    }
    return 1;
}

// Engine-object equality: the same live object, or both destroyed.
int BoxEq(lua_State* L) {
    ObjectBox* a = ToBox(L, 1);
    ObjectBox* b = ToBox(L, 2);
    bool aliveA = a && a->Alive();
    bool aliveB = b && b->Alive();
    bool eq;
    if (!aliveA || !aliveB)
        eq = !aliveA && !aliveB;
    else
        eq = a->life->object == b->life->object;
    lua_pushboolean(L, eq);
    return 1;
}

// Pushes the base class table of the class table at idx, or nil (linking a late base on the way).
void PushBase(lua_State* L, int idx) {
    RawGetField(L, idx, ".base");
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    RawGetField(L, idx, ".basetag");
    if (lua_isnil(L, -1)) return;
    lua_pushlightuserdata(L, &classesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_insert(L, -2);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -1);
        RawSetField(L, idx < 0 ? idx - 2 : idx, ".base");
    }
}

// Looks key (at 2) up along the class chain starting at the table at clsIdx; self is at 1.
// Pushes the value found (calling getters) and returns true, or pushes nothing.
bool Lookup(lua_State* L, int clsIdx) {
    lua_pushvalue(L, clsIdx);
    for (int depth = 0; depth < 64; ++depth) {
        int cls = lua_gettop(L);
        lua_pushvalue(L, 2);
        lua_rawget(L, cls);
        if (!lua_isnil(L, -1)) {
            lua_remove(L, cls);
            return true;
        }
        lua_pop(L, 1);
        RawGetField(L, cls, ".get");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_call(L, 1, 1);
                lua_remove(L, cls);
                lua_remove(L, cls);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawGetField(L, cls, ".const");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1)) {
                lua_remove(L, cls);
                lua_remove(L, cls);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        PushBase(L, cls);
        lua_remove(L, cls);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
    }
    lua_pop(L, 1);
    return false;
}

// Finds a setter for key (at 2) along the chain; 1 = setter pushed, 0 = none, -1 = read-only.
int FindSetter(lua_State* L, int clsIdx) {
    lua_pushvalue(L, clsIdx);
    for (int depth = 0; depth < 64; ++depth) {
        int cls = lua_gettop(L);
        RawGetField(L, cls, ".set");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_remove(L, cls);
                lua_remove(L, cls);
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        for (const char* field : {".get", ".const"}) {
            RawGetField(L, cls, field);
            if (lua_istable(L, -1)) {
                lua_pushvalue(L, 2);
                lua_rawget(L, -2);
                bool found = !lua_isnil(L, -1);
                lua_pop(L, 2);
                if (found) {
                    lua_pop(L, 1);
                    return -1;
                }
            } else {
                lua_pop(L, 1);
            }
        }
        PushBase(L, cls);
        lua_remove(L, cls);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return 0;
        }
    }
    lua_pop(L, 1);
    return 0;
}

int RaiseNilIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    lua_pushfstring(L, "attempt to index %s on a nil value", key ? key : "?");
    return lua_error(L);
}

// Pushes the function `name` of the class chain of the object at 1 (an indexer's accessor), or
// returns false with nothing pushed.
bool PushIndexer(lua_State* L, const char* name) {
    if (!lua_getmetatable(L, 1)) return false;
    for (int depth = 0; depth < 64; ++depth) {
        RawGetField(L, -1, name);
        if (lua_isfunction(L, -1)) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
        int cls = lua_gettop(L);
        PushBase(L, cls);
        lua_remove(L, cls);
        if (!lua_istable(L, -1)) break;
    }
    lua_pop(L, 1);
    return false;
}

int InstanceIndex(lua_State* L) {
    ObjectBox* box = ToBox(L, 1);
    if (!box || !box->Alive()) return RaiseNilIndex(L);
    // obj[n]: the element of a class with an indexer (the lists).
    if (lua_type(L, 2) == LUA_TNUMBER && PushIndexer(L, ".geti")) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    if (!lua_getmetatable(L, 1)) return 0;
    if (Lookup(L, lua_gettop(L))) return 1;
    lua_pushnil(L);
    return 1;
}

int InstanceNewIndex(lua_State* L) {
    ObjectBox* box = ToBox(L, 1);
    if (!box || !box->Alive()) return RaiseNilIndex(L);
    if (lua_type(L, 2) == LUA_TNUMBER && PushIndexer(L, ".seti")) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
        return 0;
    }
    lua_getmetatable(L, 1);
    int r = FindSetter(L, lua_gettop(L));
    if (r == 1) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    const char* key = lua_tostring(L, 2);
    if (r == -1) return luaL_error(L, "field or property %s is read-only", key ? key : "?");
    return luaL_error(L, "field or property %s does not exist", key ? key : "?");
}

int StaticIndex(lua_State* L) {
    // The class table itself holds its raw entries; look along getters, constants and bases.
    if (Lookup(L, 1)) return 1;
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    int r = FindSetter(L, 1);
    if (r == 1) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    if (r == -1) {
        const char* key = lua_tostring(L, 2);
        return luaL_error(L, "field or property %s is read-only", key ? key : "?");
    }
    lua_rawset(L, 1);
    return 0;
}

ObjectBox* NewBox(lua_State* L) {
    void* mem = lua_newuserdata(L, sizeof(ObjectBox));
    return new (mem) ObjectBox();
}

// Pushes the class table registered for tag, walking to the nearest registered base; adjusts ptr.
bool PushClassTable(lua_State* L, const void*& tag, void*& ptr) {
    lua_pushlightuserdata(L, &classesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    while (tag) {
        lua_pushlightuserdata(L, const_cast<void*>(tag));
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
        const ClassInfo* info = FindClassInfo(tag);
        if (!info || !info->baseTag) break;
        ptr = info->toBase(ptr);
        tag = info->baseTag;
    }
    lua_pop(L, 1);
    lua_pushlightuserdata(L, &fallbackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    return false;
}

}  // namespace

const ClassInfo* FindClassInfo(const void* tag) {
    auto it = Infos().find(tag);
    return it == Infos().end() ? nullptr : &it->second;
}

void RecordClassInfo(const ClassInfo& info, std::type_index type) {
    Infos()[info.tag] = info;
    Types()[type] = info.tag;
}

const void* TagOfType(std::type_index type) {
    auto it = Types().find(type);
    return it == Types().end() ? nullptr : it->second;
}

ObjectBox* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(ObjectBox) ||
        !lua_getmetatable(L, idx))
        return nullptr;
    lua_pushlightuserdata(L, &boxMarker);
    lua_rawget(L, -2);
    bool ours = lua_touserdata(L, -1) == &boxMarker;
    lua_pop(L, 2);
    return ours ? static_cast<ObjectBox*>(lua_touserdata(L, idx)) : nullptr;
}

bool IsKindOf(const void* tag, const void* wanted) {
    for (int depth = 0; tag && depth < 64; ++depth) {
        if (tag == wanted) return true;
        const ClassInfo* info = FindClassInfo(tag);
        tag = info ? info->baseTag : nullptr;
    }
    return false;
}

void* CastBox(const ObjectBox& box, const void* wanted) {
    const void* tag = box.tag;
    void* ptr = box.ptr;
    for (int depth = 0; tag && depth < 64; ++depth) {
        if (tag == wanted) return ptr;
        const ClassInfo* info = FindClassInfo(tag);
        if (!info || !info->baseTag) return nullptr;
        ptr = info->toBase(ptr);
        tag = info->baseTag;
    }
    return nullptr;
}

void PushEngineObject(lua_State* L, Object* object, void* ptr, const void* tag) {
    if (!object || object->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    lua_pushlightuserdata(L, &proxiesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_rawgeti(L, -1, object->GetInstanceID());
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    ObjectBox* box = NewBox(L);
    PushClassTable(L, tag, ptr);
    box->ptr = ptr;
    box->tag = tag;
    box->life = object->Life();
    box->engineObject = true;
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, object->GetInstanceID());
    lua_remove(L, -2);
}

namespace {
// Whether a box already shows the object at ptr seen as class tag: one view reaches the other along
// the base chain. Returns 1 when the box is that view or a more derived one, -1 when (tag, ptr) is
// more derived than the box, 0 when they are different objects.
int CompareViews(const ObjectBox& box, const void* tag, void* ptr) {
    if (CastBox(box, tag) == ptr) return 1;
    for (int depth = 0; tag && depth < 64; ++depth) {
        const ClassInfo* info = FindClassInfo(tag);
        if (!info || !info->baseTag) return 0;
        ptr = info->toBase(ptr);
        tag = info->baseTag;
        if (tag == box.tag && ptr == box.ptr) return -1;
    }
    return 0;
}
}  // namespace

void PushPlainObject(lua_State* L, void* ptr, const void* tag, std::shared_ptr<void> keep) {
    if (!ptr) {
        lua_pushnil(L);
        return;
    }
    // One proxy per live object, so that scripts compare plain objects by reference.
    void* const key = ptr;
    lua_pushlightuserdata(L, &plainKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, key);
    lua_rawget(L, -2);
    if (ObjectBox* hit = static_cast<ObjectBox*>(lua_touserdata(L, -1))) {
        if (int view = CompareViews(*hit, tag, ptr)) {
            if (view < 0) {
                // Pushed as a base first: the box takes the more derived registered class.
                const void* t = tag;
                void* p = ptr;
                PushClassTable(L, t, p);
                if (t != hit->tag && IsKindOf(t, hit->tag)) {
                    hit->tag = t;
                    hit->ptr = p;
                    lua_setmetatable(L, -2);
                } else {
                    lua_pop(L, 1);
                }
            }
            if (!hit->keep && keep) hit->keep = std::move(keep);
            lua_remove(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    ObjectBox* box = NewBox(L);
    PushClassTable(L, tag, ptr);
    box->ptr = ptr;
    box->tag = tag;
    box->keep = std::move(keep);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

bool IsAliveValue(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return false;
    ObjectBox* box = ToBox(L, idx);
    return !box || box->Alive();
}

// ---- Registrar -------------------------------------------------------------------------------

namespace {
int IsAliveFn(lua_State* L) {
    lua_pushboolean(L, IsAliveValue(L, 1));
    return 1;
}
int IsNullFn(lua_State* L) {
    lua_pushboolean(L, !IsAliveValue(L, 1));
    return 1;
}

void SetSharedMeta(lua_State* L, int t, bool engineObject) {
    t = t < 0 ? lua_gettop(L) + t + 1 : t;
    lua_pushlightuserdata(L, &indexKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    RawSetField(L, t, "__index");
    lua_pushcfunction(L, InstanceNewIndex);
    RawSetField(L, t, "__newindex");
    lua_pushcfunction(L, BoxGc);
    RawSetField(L, t, "__gc");
    lua_pushlightuserdata(L, &boxMarker);
    lua_pushlightuserdata(L, &boxMarker);
    lua_rawset(L, t);
    lua_getfield(L, LUA_REGISTRYINDEX, "engine.lua.tostring");
    RawSetField(L, t, "__tostring");
    if (engineObject) {
        // One shared closure, so Lua's rule that both operands carry the same __eq holds.
        lua_getfield(L, LUA_REGISTRYINDEX, "engine.lua.eq");
        RawSetField(L, t, "__eq");
    }
}
}  // namespace

// The instance __index: the class's own entries straight from its table (compiled by the JIT), the
// rest (getters, constants, bases, destroyed objects) through the native walk.
const char kIndexChunk[] =
    "local rawget, getmetatable, slow = rawget, getmetatable, ...\n"
    "return function(self, key)\n"
    "  local v = rawget(getmetatable(self), key)\n"
    "  if v ~= nil then return v end\n"
    "  return slow(self, key)\n"
    "end\n";

// A class or static library table's own metatable: static variables, constants and the base's members.
void SetStaticMeta(lua_State* L, int t) {
    lua_newtable(L);
    lua_pushcfunction(L, StaticIndex);
    RawSetField(L, -2, "__index");
    lua_pushcfunction(L, StaticNewIndex);
    RawSetField(L, -2, "__newindex");
    lua_setmetatable(L, t);
}

void InstallClassSupport(lua_State* L) {
    luaL_loadbuffer(L, kIndexChunk, sizeof(kIndexChunk) - 1, "=engine.lua.index");
    lua_pushcfunction(L, InstanceIndex);
    lua_call(L, 1, 1);
    lua_pushlightuserdata(L, &indexKey);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushlightuserdata(L, &classesKey);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);

    for (char* key : {&proxiesKey, &plainKey}) {
        lua_pushlightuserdata(L, key);
        lua_newtable(L);
        lua_newtable(L);
        lua_pushstring(L, "v");
        RawSetField(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }

    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, LUA_REGISTRYINDEX, "engine.lua.tostring");
    lua_pushcfunction(L, BoxEq);
    lua_setfield(L, LUA_REGISTRYINDEX, "engine.lua.eq");

    lua_pushlightuserdata(L, &fallbackKey);
    lua_newtable(L);
    SetSharedMeta(L, -1, true);
    lua_pushstring(L, "Object");
    RawSetField(L, -2, ".name");
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushcfunction(L, IsNullFn);
    lua_setglobal(L, "IsNull");
    lua_pushcfunction(L, IsAliveFn);
    lua_setglobal(L, "IsAlive");
}

void PrepareClassTable(lua_State* L, int t, const ClassInfo& info) {
    t = AbsIndex(L, t);
    SetSharedMeta(L, t, info.engineObject);
    lua_pushlightuserdata(L, const_cast<void*>(info.tag));
    RawSetField(L, t, ".tag");
    lua_pushstring(L, info.qualifiedName.c_str());
    RawSetField(L, t, ".name");
    if (info.baseTag) {
        lua_pushlightuserdata(L, const_cast<void*>(info.baseTag));
        RawSetField(L, t, ".basetag");
    }
    // The class table's own metatable: static variables, constants and the base's members.
    SetStaticMeta(L, t);
    // Known by tag, so objects find their class and later classes find their base.
    lua_pushlightuserdata(L, &classesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, const_cast<void*>(info.tag));
    lua_pushvalue(L, t);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void PrepareStaticTable(lua_State* L, int t, const std::string& qualifiedName) {
    t = AbsIndex(L, t);
    lua_pushstring(L, qualifiedName.c_str());
    RawSetField(L, t, ".name");
    SetStaticMeta(L, t);
}

}  // namespace engine::lua
