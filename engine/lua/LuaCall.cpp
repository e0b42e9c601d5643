#include "engine/lua/LuaCall.h"

#include "engine/lua/LuaClasses.h"

namespace engine::lua {

void PushFailure(lua_State* L, const std::exception& e) {
    lua_pushstring(L, e.what());
}

std::string NoOverloadMessage(int count) {
    return "no overload for method takes '" + std::to_string(count) + "' arguments";
}

std::string InvalidArgumentsMessage(const std::string& qualifiedMember) {
    return "invalid arguments to method: " + qualifiedMember;
}

std::string InvalidCtorMessage(const std::string& qualifiedClass) {
    return "invalid arguments to ctor method: " + qualifiedClass + ".New";
}

std::string NilIndexMessage(const std::string& member) {
    return "attempt to index " + member + " on a nil value";
}

std::string CurrentMemberName(lua_State* L) {
    // Registered functions carry their qualified name as the first upvalue.
    const char* s = lua_tostring(L, lua_upvalueindex(1));
    return s ? s : "?";
}

void ThrowNoOverload(lua_State* L) {
    throw ScriptError(NoOverloadMessage(lua_gettop(L)));
}

void ThrowInvalidArguments(lua_State* L) {
    std::string name = CurrentMemberName(L);
    const std::string suffix = ".New";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        throw ScriptError(InvalidCtorMessage(name.substr(0, name.size() - suffix.size())));
    throw ScriptError(InvalidArgumentsMessage(name));
}

}  // namespace engine::lua

namespace engine::lua::detail {
std::string ShortMember(lua_State* L) {
    std::string name = CurrentMemberName(L);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void* SelfSlow(lua_State* L, const void* tag) {
    ObjectBox* b = ToBox(L, 1);
    if (!b || !b->Alive()) throw ScriptError(NilIndexMessage(ShortMember(L)));
    void* p = CastBox(*b, tag);
    if (!p) ThrowInvalidArguments(L);
    return p;
}
}  // namespace engine::lua::detail
