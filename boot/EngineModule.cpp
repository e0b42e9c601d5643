/*
 * Pairs each engine class that scripts can use with the wrap that exposes it. The text before the
 * last dot places a class in its module, and the table passed in collects the pairs.
 */
#include "boot/EngineModule.h"

#include "engine/app/AppWraps.h"
#include "engine/base/BaseWraps.h"
#include "engine/input/InputWraps.h"
#include "engine/lua/BindingWraps.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/prefs/PrefsWraps.h"
#include "engine/render/RenderWraps.h"
#include "engine/world/WorldWraps.h"

void AddEngineWraps(engine::lua::ScriptTypeTable& types) {
    using namespace engine::lua;
    // The one name without a dot, which puts it in the global module.
    types.Add("LuaProfiler", LuaProfilerWrap);
    types.Add("ZarvoEngine.Object", ObjectWrap);
    types.Add("ZarvoEngine.SceneObject", SceneObjectWrap);
    types.Add("ZarvoEngine.Component", ComponentWrap);
    types.Add("ZarvoEngine.Transform", TransformWrap);
    // Script names are independent of the C++ ones: Time comes from ClockWrap, and Debug below
    // from LogWrap. Scripts depend on the string, so changing it breaks them, while renaming a
    // wrap does not.
    types.Add("ZarvoEngine.Time", ClockWrap);
    types.Add("ZarvoEngine.AsyncOperation", AsyncOpWrap);
    types.Add("ZarvoEngine.Application", ApplicationWrap);
    types.Add("ZarvoEngine.Prefs", PrefsWrap);
    types.Add("ZarvoEngine.Debug", LogWrap);
    types.Add("ZarvoEngine.Screen", ScreenWrap);
    types.Add("ZarvoEngine.Camera", CameraWrap);
    types.Add("ZarvoEngine.Collider", ColliderWrap);
    types.Add("ZarvoEngine.BoxCollider", BoxColliderWrap);
    types.Add("ZarvoEngine.SphereCollider", SphereColliderWrap);
    types.Add("ZarvoEngine.RaycastHit", RaycastHitWrap);
    types.Add("ZarvoEngine.Physics", PhysicsWrap);
    types.Add("ZarvoEngine.Input", InputWrap);
    types.Add("ZarvoEngine.Touch", TouchWrap);
    types.Add("ZarvoEngine.TouchPhase", TouchPhaseWrap);
    types.Add("System.Action_ZarvoEngine_RaycastHits", RaycastHitsActionWrap);
}
