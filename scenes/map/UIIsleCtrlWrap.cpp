#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "scenes/ScenesWraps.h"
#include "scenes/map/UIIsleCtrl.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;

void UIIsleCtrlWrap(Registrar& r) {
    using C = UIIsleCtrl;
    r.BeginClass<C, engine::Component>("UIIsleCtrl");
    r.Function("GetPointer", Function<&C::GetPointer>);
    r.Function("ReleasePointer", Function<&C::ReleasePointer>);
    ScriptFunctionVariable<C, &C::CellScrolledAction>::Register(r, "CellScrolledAction");
    r.EndClass();
}
