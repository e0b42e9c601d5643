/*
 * Exposes LongPressEventTrigger twice: to Lua, with its handlers, settings and events, and to the
 * component registry, with the settings and stored event listeners. The pointer handlers go
 * through a small adapter, and a ClassOffer carries both functions.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScriptEvents.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/StoredListeners.h"
#include "shell/ClassOffer.h"
#include "ui/UiWraps.h"
#include "ui/helpers/HelperWraps.h"
#include "ui/helpers/LongPressEventTrigger.h"

using namespace engine::lua;

namespace long_press_event_trigger_wrap {

using Trigger = LongPressEventTrigger;

// The handler is a template argument, so each instantiation is a plain function that Function can
// bind, taking a pointer where the handler wants a reference.
template <void (Trigger::*Handler)(engine::PointerEventData&)>
void Pointer(Trigger& t, engine::PointerEventData* data) {
    // Without event data the call is dropped, so no press starts or ends.
    if (data) (t.*Handler)(*data);
}

void LongPressEventTriggerWrap(Registrar& r) {
    r.BeginClass<Trigger, engine::Component>("LongPressEventTrigger");
    r.Function("OnPointerDown", Function<&Pointer<&Trigger::OnPointerDown>>);
    r.Function("OnPointerUp", Function<&Pointer<&Trigger::OnPointerUp>>);
    r.Function("OnPointerExit", Function<&Pointer<&Trigger::OnPointerExit>>);
    r.Variable("TimeInterval", Getter<&Trigger::TimeInterval>, Setter<&Trigger::TimeInterval>);
    // A press copies TimeDelay when it begins, so a change during a hold counts from the next
    // press. TimeInterval and IsRepeat are read while the press is held and take effect at once.
    r.Variable("TimeDelay", Getter<&Trigger::TimeDelay>, Setter<&Trigger::TimeDelay>);
    r.Variable("IsRepeat", Getter<&Trigger::IsRepeat>, Setter<&Trigger::IsRepeat>);
    EventListVariable<Trigger, &Trigger::OnLongPress>::Register(r, "OnLongPress");
    EventListVariable<Trigger, &Trigger::OnPress>::Register(r, "OnPress");
    EventListVariable<Trigger, &Trigger::OnUp>::Register(r, "OnUp");
    EventListVariable<Trigger, &Trigger::OnDown>::Register(r, "OnDown");
    r.EndClass();
}

// The field names match the script names above; the events go through StoredListenersField, the
// plain values through Member.
void RegisterLongPressEventTriggerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field(Member("TimeInterval", &LongPressEventTrigger::TimeInterval))
        .Field(Member("TimeDelay", &LongPressEventTrigger::TimeDelay))
        .Field(Member("IsRepeat", &LongPressEventTrigger::IsRepeat))
        .Field(engine::StoredListenersField("OnLongPress", &LongPressEventTrigger::OnLongPress))
        .Field(engine::StoredListenersField("OnPress", &LongPressEventTrigger::OnPress))
        .Field(engine::StoredListenersField("OnUp", &LongPressEventTrigger::OnUp))
        .Field(engine::StoredListenersField("OnDown", &LongPressEventTrigger::OnDown));
}

const shell::ClassOffer kLongPressEventTriggerOffer{"ui", "LongPressEventTrigger", LongPressEventTriggerWrap,
                                                    RegisterLongPressEventTriggerComponents};

}  // namespace long_press_event_trigger_wrap
