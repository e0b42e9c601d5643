#include "boot/ScriptBinder.h"

#include "battle/BattleWraps.h"
#include "demo/DemoWraps.h"
#include "boot/EngineModule.h"
#include "boot/ScriptDelegates.h"
#include "boot/ScriptModuleTree.h"
#include "camera/CameraWraps.h"
#include "config/ConfigWraps.h"
#include "device/DeviceWraps.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "login/LoginWraps.h"
#include "resources/ResourcesWraps.h"
#include "scenes/ScenesWraps.h"
#include "script/ScriptWraps.h"
#include "shell/ShellWraps.h"
#include "tween/TweenWraps.h"
#include "ui/UiWraps.h"

// One entry per library; the tree alone decides the order.
const engine::lua::ScriptTypeTable& ScriptBinder::Types() {
    static const engine::lua::ScriptTypeTable types = [] {
        engine::lua::ScriptTypeTable t;
        AddEngineWraps(t);
        AddShellWraps(t);
        AddConfigWraps(t);
        AddDeviceWraps(t);
        AddResourcesWraps(t);
        AddTweenWraps(t);
        AddUiWraps(t);
        AddCameraWraps(t);
        AddScriptWraps(t);
        AddLoginWraps(t);
        AddScenesWraps(t);
        AddBattleWraps(t);
        AddDemoWraps(t);
        AddScriptDelegates(t);
        return t;
    }();
    return types;
}

void ScriptBinder::Bind(lua_State* L) {
    const float start = static_cast<float>(engine::Clock::RealSinceStartup());
    engine::lua::Registrar r(L);
    engine::lua::RegisterModuleTree(r, ScriptModuleTree(), Types());
    const float elapsed = static_cast<float>(engine::Clock::RealSinceStartup()) - start;
    engine::Log::Info(engine::Format("Register lua type cost time: {0}", {elapsed}));
}
