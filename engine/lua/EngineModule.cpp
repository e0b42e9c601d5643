#include "engine/lua/EngineModule.h"

#include "engine/lua/LuaRegistrar.h"

namespace engine::lua {

void EngineModuleWrap(Registrar& r) {
    r.BeginModule("ZarvoEngine");
    ObjectWrap(r);
    SceneObjectWrap(r);
    ComponentWrap(r);
    TransformWrap(r);
    ClockWrap(r);
    AsyncOpWrap(r);
    ApplicationWrap(r);
    PrefsWrap(r);
    LogWrap(r);
    // The value types (Vector2, Vector3, Vector4, Quaternion, Color, Rect, Bounds, Ray) are the base
    // script library's tables; it puts them into this module when the state starts.
    r.EndModule();
}

namespace {
int Nothing(lua_State*) {
    return 0;
}
}  // namespace

void LuaProfilerWrap(Registrar& r) {
    r.BeginStaticLib("LuaProfiler");
    r.Function("BeginSample", Nothing);
    r.Function("EndSample", Nothing);
    r.EndStaticLib();
}

}  // namespace engine::lua
