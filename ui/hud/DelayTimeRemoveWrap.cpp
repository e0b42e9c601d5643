/*
 * Offers the delayed callbacks to scripts and registers the component for scenes, both through the
 * one offer at the end.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/DelayTimeRemove.h"

using namespace engine::lua;

namespace delay_time_remove_wrap {

void DelayTimeRemoveWrap(Registrar& r) {
    using namespace ui_wraps;
    using D = DelayTimeRemove;
    r.BeginClass<D, engine::Component>("DelayTimeRemove");
    r.Function("SetDelayCallBack", Function<&D::SetDelayCallBack>);
    r.Function("SetDelayCallBackById", Function<&D::SetDelayCallBackById>);
    // Shows the latest request's callback only; those of earlier pending requests cannot be
    // reached through it.
    Var<&D::Func>(r, "Func");
    r.EndClass();
}

void RegisterDelayTimeRemoveComponents(engine::ComponentRegistry& registry) {
    // No fields are listed, since delays and callbacks arrive through the calls.
    registry.Register<DelayTimeRemove>("DelayTimeRemove");
}

const shell::ClassOffer kDelayTimeRemoveOffer{"ui", "DelayTimeRemove", DelayTimeRemoveWrap,
                                              RegisterDelayTimeRemoveComponents};

}  // namespace delay_time_remove_wrap
