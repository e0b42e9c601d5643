/*
 * Exposes ModelDragCtrl to Lua and registers it as a component type with its layer masks as
 * fields. Plain methods and masks use the generic wrappers, while Target, SetPlane and FstParam go
 * through small adapters, because they involve a handle, overloads and a ScriptValue. The
 * ClassOffer at the end carries both registration functions.
 */
#include "camera/CameraWraps.h"
#include "camera/control/ModelDragCtrl.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;

namespace model_drag_ctrl_wrap {
// The adapters unwrap the handle on reading and reset it on writing, so scripts deal with a
// Transform and never see the handle.
constexpr auto kTarget = +[](ModelDragCtrl* c) { return c->Target.Get(); };
constexpr auto kSetTarget = +[](ModelDragCtrl* c, engine::Transform* t) { c->Target.Reset(t); };
// Each lambda names one SetPlane overload, so that Overloads can take both as template arguments.
constexpr auto kPlaneAt = +[](ModelDragCtrl& c, engine::Vector3 point) { c.SetPlane(point); };
constexpr auto kPlane =
    +[](ModelDragCtrl& c, engine::Vector3 point, engine::Vector3 normal) { c.SetPlane(point, normal); };

int GetFstParam(lua_State* L) {
    return Guard(L, [&] {
        PushScriptValue(L, detail::Self<ModelDragCtrl>(L)->FstParam);
        // The returned count tells Lua how many results were pushed: one here, none in the setter.
        return 1;
    });
}
int SetFstParam(lua_State* L) {
    return Guard(L, [&] {
        // The new value is at stack index 2. Nil or no value empties FstParam and skips
        // ReadScriptValue.
        detail::Self<ModelDragCtrl>(L)->FstParam =
            lua_isnoneornil(L, 2) ? shell::ScriptValue{} : ReadScriptValue(L, 2);
        return 0;
    });
}
}  // namespace model_drag_ctrl_wrap

namespace model_drag_ctrl_wrap {

void ModelDragCtrlWrap(Registrar& r) {
    r.BeginClass<ModelDragCtrl, engine::Component>("ModelDragCtrl");
    r.Function("Clear", Function<&ModelDragCtrl::Clear>);
    r.Function("SetPlane", Overloads<kPlaneAt, kPlane>);
    r.Variable("Target", Getter<kTarget>, Setter<kSetTarget>);
    // Whether a mask is zero matters on enable and disable, but its bits are read at each pick, so
    // a script can swap one non-zero mask for another while the component is enabled.
    r.Variable("PickTargetLayer", Getter<&ModelDragCtrl::PickTargetLayer>,
               MaskSetter<&ModelDragCtrl::PickTargetLayer>);
    r.Variable("SweepLayer", Getter<&ModelDragCtrl::SweepLayer>, MaskSetter<&ModelDragCtrl::SweepLayer>);
    r.Variable("ClickLayer", Getter<&ModelDragCtrl::ClickLayer>, MaskSetter<&ModelDragCtrl::ClickLayer>);
    r.Variable("FstParam", GetFstParam, SetFstParam);
    ScriptFunctionVariable<ModelDragCtrl, &ModelDragCtrl::OnPickTarget>::Register(r, "OnPickTarget");
    ScriptFunctionVariable<ModelDragCtrl, &ModelDragCtrl::OnDragEnd>::Register(r, "OnDragEnd");
    ScriptFunctionVariable<ModelDragCtrl, &ModelDragCtrl::OnSweepObject>::Register(r, "OnSweepObject");
    ScriptFunctionVariable<ModelDragCtrl, &ModelDragCtrl::OnClickObject>::Register(r, "OnClickObject");
    r.EndClass();
}

void RegisterModelDragCtrlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Only the masks are fields here; Target, FstParam and the callbacks are reached through the
    // script binding above.
    registry.Register<ModelDragCtrl>("ModelDragCtrl")
        .Field(Member("PickTargetLayer", &ModelDragCtrl::PickTargetLayer))
        .Field(Member("SweepLayer", &ModelDragCtrl::SweepLayer))
        .Field(Member("ClickLayer", &ModelDragCtrl::ClickLayer));
}

const shell::ClassOffer kModelDragCtrlOffer{"camera", "ModelDragCtrl", ModelDragCtrlWrap,
                                            RegisterModelDragCtrlComponents};

}  // namespace model_drag_ctrl_wrap
