#include "engine/base/BaseWraps.h"
#include "engine/lua/LuaRegistrar.h"

namespace engine::lua {

// ZarvoEngine.Debug is the state's global Debug table (Log, LogWarning, LogError onto the logger).
void LogWrap(Registrar& r) {
    r.GlobalAlias("Debug", "Debug");
}

}  // namespace engine::lua
