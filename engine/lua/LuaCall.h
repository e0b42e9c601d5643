#pragma once
#include <exception>
#include <string>
#include <utility>

#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

// Pushes the message of a caught native failure (out of line: only failures pay for it).
void PushFailure(lua_State* L, const std::exception& e);

// Runs the body of a native function called from a script. Every native failure is caught here and
// raised as a script error once the native scopes, the caught exception included, have closed, so
// no C++ exception crosses the interpreter. Errors raised by the interpreter itself (its own
// unwinding) pass through untouched.
template <class F>
[[gnu::always_inline]] inline int Guard(lua_State* L, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        PushFailure(L, e);
    }
    return lua_error(L);
}

// The error texts of calls from scripts.
std::string NoOverloadMessage(int count);  // "no overload for method takes '{0}' arguments"
std::string InvalidArgumentsMessage(
    const std::string& qualifiedMember);  // "invalid arguments to method: " + ...
std::string InvalidCtorMessage(
    const std::string& qualifiedClass);  // "invalid arguments to ctor method: " + ... + ".New"
std::string NilIndexMessage(const std::string& member);  // "attempt to index {name} on a nil value"

// The qualified member name ("ClientFramework.LuaManager.DoFile") of the running registered function.
std::string CurrentMemberName(lua_State* L);

[[noreturn]] void ThrowNoOverload(lua_State* L);
[[noreturn]] void ThrowInvalidArguments(lua_State* L);

}  // namespace engine::lua
