#include "engine/lua/LuaCall.h"

namespace engine::lua {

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
}  // namespace engine::lua::detail
