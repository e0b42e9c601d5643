#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"

namespace engine::lua {

// ZarvoEngine.Debug is the state's global Debug table (Log, LogWarning, LogError onto the logger).
void LogWrap(Registrar& r) {
    lua_State* L = r.L();
    lua_getglobal(L, "Debug");
    lua_setfield(L, -2, "Debug");
}

}  // namespace engine::lua
