#include "script/ScriptComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "script/LuaManager.h"

void RegisterScriptComponents(engine::ComponentRegistry& registry) {
    registry.Register<LuaManager>("LuaManager");
}
