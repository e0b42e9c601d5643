#include "shell/ShellWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "shell/AppConst.h"

void AddShellWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("ClientFramework.AppConst", AppConstWrap);
}
