#include "script/ScriptWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "script/LuaManager.h"

void AddScriptWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("ClientFramework.LuaManager", LuaManagerWrap);
}
