/*
 * Turns failed native calls into script error texts. The throwing helpers take the running
 * function's name from its first upvalue and throw ScriptError, which Guard catches and raises in
 * Lua, so they belong inside a Guard body.
 */
#include "engine/lua/LuaCall.h"

#include <optional>
#include <string_view>

#include "engine/lua/LuaClasses.h"

namespace engine::lua {

void PushFailure(lua_State* L, const std::exception& e) {
    // Lua copies the text, so it outlives the exception, which is gone by the time Guard calls
    // lua_error.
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
    // An upvalue that is neither string nor number gives null, which std::string must not be built
    // from.
    return s ? s : "?";
}

namespace {
// The class of a running constructor ("JsonConfigBase" for "JsonConfigBase.New"), or none.
std::optional<std::string> ConstructedClass(const std::string& member) {
    constexpr std::string_view suffix = ".New";
    // The strict size test refuses a bare ".New", which would leave an empty class name.
    if (member.size() > suffix.size() && member.ends_with(suffix))
        return member.substr(0, member.size() - suffix.size());
    return std::nullopt;
}
}  // namespace

// A constructor answers a wrong count as it answers wrong arguments, whatever its number of forms.
void ThrowNoOverload(lua_State* L) {
    if (auto cls = ConstructedClass(CurrentMemberName(L))) throw ScriptError(InvalidCtorMessage(*cls));
    // The count is the whole stack, self included: obj:Foo(1) reports 2, so this must run before
    // anything is pushed.
    throw ScriptError(NoOverloadMessage(lua_gettop(L)));
}

void ThrowInvalidArguments(lua_State* L) {
    std::string name = CurrentMemberName(L);
    if (auto cls = ConstructedClass(name)) throw ScriptError(InvalidCtorMessage(*cls));
    throw ScriptError(InvalidArgumentsMessage(name));
}

}  // namespace engine::lua

namespace engine::lua::detail {
std::string ShortMember(lua_State* L) {
    std::string name = CurrentMemberName(L);
    size_t dot = name.rfind('.');
    // "ClientFramework.LuaManager.DoFile" gives "DoFile"; a name without a dot, such as "?", is
    // returned whole.
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void* SelfSlow(lua_State* L, const void* tag) {
    ObjectBox* b = ToBox(L, 1);
    // A destroyed object and a value that is no object box both read as nil here; a live object of
    // an unrelated class gets the invalid-arguments error below.
    if (!b || !b->Alive()) throw ScriptError(NilIndexMessage(ShortMember(L)));
    // The cast walks the base chain and may adjust the pointer, so use p, not the box's own ptr.
    void* p = CastBox(*b, tag);
    if (!p) ThrowInvalidArguments(L);
    return p;
}
}  // namespace engine::lua::detail
