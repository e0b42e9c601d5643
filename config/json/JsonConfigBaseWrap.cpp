#include "config/ConfigWraps.h"
#include "config/json/JsonConfigBase.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

using namespace engine::lua;

// No members of its own: the base that DebugConfig, ServerListConfig and WebConfig name.
void JsonConfigBaseWrap(Registrar& r) {
    r.BeginClass<JsonConfigBase>("JsonConfigBase");
    r.Function("New", Function<&Make<JsonConfigBase>>);
    r.EndClass();
}
