/*
 * Binds the event listener for Lua and registers its component data, then pairs the two functions
 * in one offer under "ui".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/UIEvent.h"

using namespace engine::lua;

namespace ui_event_wrap {

void UIEventWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<UIEvent, engine::UiBehaviour>("UIEvent");
    // Takes a plain number and casts it unchecked: 1 listens for clicks, 2 for drags, and any
    // other value calls nothing.
    r.Function("SetListenType", Function<&UIEvent::SetListenType>);
    RegisterPointer<UIEvent, &UIEvent::OnDrag>(r, "OnDrag");
    RegisterPointer<UIEvent, &UIEvent::OnPointerClick>(r, "OnPointerClick");
    Var<&UIEvent::ListenType>(r, "ListenType");
    Var<&UIEvent::OnEvent>(r, "OnEvent");
    r.EndClass();
}

void RegisterUIEventComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // OnEvent is no component field, so a script has to assign it.
    registry.Register<UIEvent>("UIEvent").Field(Member("ListenType", &UIEvent::ListenType));
}

const shell::ClassOffer kUIEventOffer{"ui", "UIEvent", UIEventWrap, RegisterUIEventComponents};

}  // namespace ui_event_wrap
