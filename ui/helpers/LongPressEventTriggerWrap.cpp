#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScriptEvents.h"
#include "ui/UiWraps.h"
#include "ui/helpers/LongPressEventTrigger.h"

using namespace engine::lua;

namespace {

using Trigger = LongPressEventTrigger;
using ScriptEvent = engine::ScriptEvent<>;

// An event of the trigger as the scripts' event object; assigning one gives the trigger that
// event's listeners, assigning nil leaves it without any.
template <engine::Event<> Trigger::*Field>
struct EventVariable {
    static std::shared_ptr<ScriptEvent> Get(Trigger* t) { return std::make_shared<ScriptEvent>(*t, t->*Field); }
    static void Set(Trigger* t, ScriptEvent* e) { t->*Field = e ? e->Get() : engine::Event<>{}; }
    static void Register(Registrar& r, const char* name) { r.Variable(name, Getter<&Get>, Setter<&Set>); }
};

template <void (Trigger::*Handler)(engine::PointerEventData&)>
void Pointer(Trigger& t, engine::PointerEventData* data) {
    if (data) (t.*Handler)(*data);
}

}  // namespace

void LongPressEventTriggerWrap(Registrar& r) {
    r.BeginClass<Trigger, engine::Component>("LongPressEventTrigger");
    r.Function("OnPointerDown", Function<&Pointer<&Trigger::OnPointerDown>>);
    r.Function("OnPointerUp", Function<&Pointer<&Trigger::OnPointerUp>>);
    r.Function("OnPointerExit", Function<&Pointer<&Trigger::OnPointerExit>>);
    r.Variable("TimeInterval", Getter<&Trigger::TimeInterval>, Setter<&Trigger::TimeInterval>);
    r.Variable("TimeDelay", Getter<&Trigger::TimeDelay>, Setter<&Trigger::TimeDelay>);
    r.Variable("IsRepeat", Getter<&Trigger::IsRepeat>, Setter<&Trigger::IsRepeat>);
    EventVariable<&Trigger::OnLongPress>::Register(r, "OnLongPress");
    EventVariable<&Trigger::OnPress>::Register(r, "OnPress");
    EventVariable<&Trigger::OnUp>::Register(r, "OnUp");
    EventVariable<&Trigger::OnDown>::Register(r, "OnDown");
    r.EndClass();
}
