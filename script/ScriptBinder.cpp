#include "script/ScriptBinder.h"

#include "config/Client.h"
#include "config/DebugConfig.h"
#include "config/JsonConfigBase.h"
#include "config/LanguageMgr.h"
#include "config/LanguageService.h"
#include "config/ServerListConfig.h"
#include "config/WebConfig.h"
#include "engine/core/Log.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/runtime/Clock.h"
#include "engine/text/Format.h"
#include "resources/files/DESHelper.h"
#include "script/LuaManager.h"
#include "script/ScriptDelegates.h"
#include "shell/AppConst.h"

// The order of the module tree lives here alone; each class's registration routine sits beside the
// class (X.cpp and XWrap.cpp). Later classes join their place in this list.
void ScriptBinder::Bind(lua_State* L) {
    const float start = static_cast<float>(engine::Clock::RealSinceStartup());
    engine::lua::Registrar r(L);
    r.BeginModule(nullptr);

    // 1. The global module.
    LanguageMgrWrap(r);
    engine::lua::LuaProfilerWrap(r);
    // ... UIGroupWarpContent, UIRingWrapContent
    TextTypeWrap(r);
    LanguageServiceWrap(r);
    // ... DMProfiler, PlayerPrefsX
    ClientWrap(r);
    // LoginManager ... DynamicResolution
    DESHelperWrap(r);
    // ... RTCameraCtrl
    DebugConfigWrap(r);
    // ... UI_Login_Panel_Update
    ServerListConfigWrap(r);
    // LoginRecord ... ShowUIModelBase, ResClientConfig
    WebConfigWrap(r);
    // UIEvent ... SceneCharCtrl
    JsonConfigBaseWrap(r);

    // 2. The engine's module and its sub-modules.
    engine::lua::EngineModuleWrap(r);

    // 3. The module LanguageMgr: its nested class.
    r.BeginModule("LanguageMgr");
    LanguageMgrConfigWrap(r);
    r.EndModule();

    // 4. The base library's module: its delegate constructors.
    r.BeginModule("System");
    ScriptDelegatesWrap(r);
    r.EndModule();

    // 5. ClientFramework.
    r.BeginModule("ClientFramework");
    // Util
    AppConstWrap(r);
    // LuaHelper, LuaBehaviour, GameManager
    LuaManagerWrap(r);
    // PanelManager, ResourceManager, DownloadManager
    r.EndModule();

    // 11. The modules ServerListConfig > ServerList: the zone record.
    r.BeginModule("ServerListConfig");
    r.BeginModule("ServerList");
    ServerListConfigGameWrap(r);
    r.EndModule();
    r.EndModule();

    r.EndModule();
    const float elapsed = static_cast<float>(engine::Clock::RealSinceStartup()) - start;
    engine::Log::Info(engine::Format("Register lua type cost time: {0}", {elapsed}));
}
