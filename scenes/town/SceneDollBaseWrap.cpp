#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "scenes/ScenesWraps.h"
#include "scenes/town/SceneDollBase.h"

using namespace engine::lua;

void SceneDollBaseWrap(Registrar& r) {
    r.BeginClass<SceneDollBase, engine::Component>("SceneDollBase");
    r.Function("ReleaseAll", Function<&SceneDollBase::ReleaseAll>);
    r.Function("SetDelayTimeCallback", Function<&SceneDollBase::SetDelayTimeCallback>);
    r.Function("SetCDTimeCallback", Function<&SceneDollBase::SetCDTimeCallback>);
    r.Function("SetCDTimeCallbackWithDelay", Function<&SceneDollBase::SetCDTimeCallbackWithDelay>);
    r.EndClass();
}
