/*
 * Compiles a script in a throwaway Lua state without running it and returns the error text, empty
 * on success.
 */
#include "tools/bundlepack/ScriptCheck.h"

#include <lua.hpp>

namespace bundlepack {

std::string ScriptCompileError(std::string_view bytes, const std::string& chunkName) {
    lua_State* L = luaL_newstate();
    if (!L) return "the script compiler cannot start";
    std::string why;
    // The "@" makes Lua's messages show the name as a file name.
    if (luaL_loadbuffer(L, bytes.data(), bytes.size(), ("@" + chunkName).c_str()) != 0) {
        const char* message = lua_tostring(L, -1);
        // Copied here because lua_close frees Lua's own string.
        why = message ? message : "the script does not compile";
    }
    lua_close(L);
    return why;
}

bool IsScript(std::string_view assetName) {
    return assetName.ends_with(".lua.bytes") || assetName.ends_with(".lua");
}

}  // namespace bundlepack
