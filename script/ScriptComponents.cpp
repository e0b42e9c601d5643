#include "script/ScriptComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "script/LuaManager.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"

void RegisterScriptComponents(engine::ComponentRegistry& registry) {
    registry.Register<LuaManager>("LuaManager").Base("Manager");
    registry.Register<ClientFramework::LuaBehaviour>("LuaBehaviour").Base("View");
    registry.Register<ClientFramework::PanelManager>("PanelManager");
}
