#include "script/ScriptWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "script/LuaManager.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"

void AddScriptWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("ClientFramework.LuaManager", LuaManagerWrap);
    types.Add("ClientFramework.LuaBehaviour", LuaBehaviourWrap);
    types.Add("ClientFramework.PanelManager", PanelManagerWrap);
}
