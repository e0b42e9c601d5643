#include "engine/lua/LuaDelegate.h"

#include <new>

namespace engine::lua {
namespace {
char delegateMetaKey;

int DelegateGc(lua_State* L) {
    static_cast<DelegateBox*>(lua_touserdata(L, 1))->~DelegateBox();
    return 0;
}
int DelegateToString(lua_State* L) {
    lua_pushstring(L, "Delegate");
    return 1;
}
// Two callback objects are equal when they call the same function with the same self.
int DelegateEq(lua_State* L) {
    DelegateBox* a = ToDelegateBox(L, 1);
    DelegateBox* b = ToDelegateBox(L, 2);
    bool eq = a && b && a->signature == b->signature && a->callback->Function() == b->callback->Function() &&
              a->callback->Self() == b->callback->Self();
    lua_pushboolean(L, eq);
    return 1;
}

void PushMeta(lua_State* L) {
    lua_pushlightuserdata(L, &delegateMetaKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushcfunction(L, DelegateGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, DelegateToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, DelegateEq);
    lua_setfield(L, -2, "__eq");
    lua_pushlightuserdata(L, &delegateMetaKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
}  // namespace

void MakeErrorHandler(StateCore& core) {
    LuaState::PushErrorHandler(core.L);
    core.errorHandler = luaL_ref(core.L, LUA_REGISTRYINDEX);
}

double CheckNumberResult(lua_State* L) {
    int isNumber = 0;
    double d = lua_tonumberx(L, -1, &isNumber);
    if (!isNumber) ThrowArgError(L, lua_gettop(L), "number");
    return d;
}

void ThrowCallError(lua_State* L, int pop) {
    size_t len = 0;
    const char* m = lua_tolstring(L, -1, &len);
    std::string message = m ? std::string(m, len) : std::string("unknown script error");
    lua_pop(L, pop);
    throw ScriptError(message);
}

void PushDelegateBox(lua_State* L, std::shared_ptr<LuaCallback> cb, const void* signature) {
    void* mem = lua_newuserdata(L, sizeof(DelegateBox));
    auto* box = new (mem) DelegateBox();
    box->callback = std::move(cb);
    box->signature = signature;
    PushMeta(L);
    lua_setmetatable(L, -2);
}

DelegateBox* ToDelegateBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return nullptr;
    PushMeta(L);
    bool ours = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return ours ? static_cast<DelegateBox*>(lua_touserdata(L, idx)) : nullptr;
}

}  // namespace engine::lua
