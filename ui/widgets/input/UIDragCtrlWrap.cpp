/*
 * Makes the drag control available to Lua scripts and to the component registry. The wrap function
 * binds the three drag handlers and the public fields, the registry function names the fields kept
 * as component data, and the offer at the end hands both out under "ui".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/UIDragCtrl.h"

using namespace engine::lua;

namespace ui_drag_ctrl_wrap {

using U = UIDragCtrl;

void UIDragCtrlWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::UiBehaviour>("UIDragCtrl");
    RegisterPointer<U, &U::OnBeginDrag>(r, "OnBeginDrag");
    RegisterPointer<U, &U::OnDrag>(r, "OnDrag");
    RegisterPointer<U, &U::OnEndDrag>(r, "OnEndDrag");
    Var<&U::SweepLayer>(r, "SweepLayer");
    Var<&U::Viewport>(r, "Viewport");
    Var<&U::FstParam>(r, "FstParam");
    Var<&U::OnSweepObject>(r, "OnSweepObject");
    Var<&U::OnDragEnd>(r, "OnDragEnd");
    Var<&U::OnDragBegin>(r, "OnDragBegin");
    Var<&U::BeginPosition>(r, "BeginPosition");
    r.EndClass();
}

// SweepLayer and Viewport alone are component fields; the callbacks, FstParam and BeginPosition
// are bound only in the Lua wrap above.
void RegisterUIDragCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<U>("UIDragCtrl").Field("SweepLayer", &U::SweepLayer).Ref("Viewport", &U::Viewport);
}

const shell::ClassOffer kUIDragCtrlOffer{"ui", "UIDragCtrl", UIDragCtrlWrap, RegisterUIDragCtrlComponents};

}  // namespace ui_drag_ctrl_wrap
