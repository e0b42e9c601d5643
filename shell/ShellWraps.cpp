#include "shell/ShellWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "shell/AppConst.h"
#include "shell/LuaHelper.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"
#include "shell/display/DisplayHelpers.h"
#include "shell/download/DownloadManager.h"
#include "shell/framework/FrameworkWraps.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "shell/timers/DelayLuaFun.h"

void AddShellWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("HighLightHelper", HighLightHelperWrap);
    types.Add("FloatType", FloatTypeWrap);
    types.Add("DelayLuaFun", DelayLuaFunWrap);
    types.Add("View", ViewWrap);
    types.Add("Base", BaseWrap);
    types.Add("Manager", ManagerWrap);
    types.Add("GameModule", GameModuleWrap);
    types.Add("ClientFramework.Util", UtilWrap);
    types.Add("ClientFramework.AppConst", AppConstWrap);
    types.Add("ClientFramework.LuaHelper", LuaHelperWrap);
    types.Add("ClientFramework.GameManager", GameManagerWrap);
    types.Add("ClientFramework.DownloadManager", DownloadManagerWrap);
    types.Add("PackageCustomSystem.PackageCustomCfgMgr", PackageCustomCfgMgrWrap);
}
