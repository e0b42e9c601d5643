/*
 * Registers the event classes that scripts see. The member functions are templates over the
 * argument types, so one body serves the events with no argument, a flag and a number; the control
 * events add nothing and get their members from the event they derive from. AddListener and
 * RemoveListener meet through KeyOf, because two std::function objects cannot be compared for
 * equality.
 */
#include <functional>
#include <memory>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/ScriptEvents.h"
#include "engine/ui/UiLayerWraps.h"

namespace engine::lua {

// ZarvoEngine.Events: the event base, the events without arguments, with a flag and with a
// number; the controls' nested event classes derive from them. A listener is a script function or
// a callback object; removing one removes the last listener added with the same script function.
namespace {

// The identity of a listener: its script function.
ListenerKey KeyOf(lua_State* L, int i) {
    // Only the address of this static is used. As the second half of the key it keeps script
    // listeners apart from listeners keyed with another tag.
    static const int kScriptListener = 0;
    // A callback object is reduced to the script function inside it, so a listener added as a
    // callback object can be removed by passing the plain function, and the other way round.
    if (DelegateBox* d = ToDelegateBox(L, i); d && d->callback) {
        d->callback->Function().Push(L);
        const void* fn = lua_topointer(L, -1);
        // The pop balances the push above, leaving the caller's arguments at their indices. The
        // pointer serves only as an identity and is not dereferenced here.
        lua_pop(L, 1);
        return {fn, reinterpret_cast<uintptr_t>(&kScriptListener)};
    }
    return {lua_topointer(L, i), reinterpret_cast<uintptr_t>(&kScriptListener)};
}

template <class... A>
int AddListener(lua_State* L) {
    return Guard(L, [&] {
        auto* self = detail::Self<ScriptEvent<A...>>(L);
        auto fn = Stack<std::function<void(A...)>>::Check(L, 2);
        // An empty function is refused here, so Invoke never meets a listener that cannot be
        // called.
        if (!fn) ThrowArgError(L, 2, "function");
        self->Get().Add(std::move(fn), KeyOf(L, 2));
        return 0;
    });
}

template <class... A>
int RemoveListener(lua_State* L) {
    return Guard(L, [&] {
        auto* self = detail::Self<ScriptEvent<A...>>(L);
        // Nil is tested separately, so a missing argument raises an error instead of becoming a
        // key that matches nothing.
        if (!Stack<std::function<void(A...)>>::Is(L, 2) || lua_isnoneornil(L, 2))
            ThrowArgError(L, 2, "function");
        self->Get().Remove(KeyOf(L, 2));
        return 0;
    });
}

template <class... A>
std::string ListenerText() {
    // Gives the signature text recorded for both members, built from the same function type that
    // AddListener checks its argument against.
    return ":(" + TypeText<std::function<void(A...)>>::Get() + ")";
}

template <class... A>
void EventMembers(Registrar& r) {
    (void)Described<&AddListener<A...>, &ListenerText<A...>>::recorded;
    (void)Described<&RemoveListener<A...>, &ListenerText<A...>>::recorded;
    r.Function("AddListener", AddListener<A...>);
    r.Function("RemoveListener", RemoveListener<A...>);
    r.Function("Invoke", Function<&ScriptEvent<A...>::Invoke>);
}

}  // namespace

void EventBaseWrap(Registrar& r) {
    r.BeginClass<ScriptEventBase>("EventBase");
    r.Function("RemoveAllListeners", Function<&ScriptEventBase::RemoveAllListeners>);
    r.Function("GetPersistentEventCount", Function<&ScriptEventBase::GetPersistentEventCount>);
    r.EndClass();
}

void EventWrap(Registrar& r) {
    r.BeginClass<ScriptEvent<>, ScriptEventBase>("Event");
    EventMembers<>(r);
    r.EndClass();
}

void EventBoolWrap(Registrar& r) {
    r.BeginClass<ScriptEvent<bool>, ScriptEventBase>("Event_bool");
    EventMembers<bool>(r);
    r.EndClass();
}

void EventFloatWrap(Registrar& r) {
    r.BeginClass<ScriptEvent<float>, ScriptEventBase>("Event_float");
    EventMembers<float>(r);
    r.EndClass();
}

void ButtonClickedEventWrap(Registrar& r) {
    r.BeginClass<ButtonClickedEvent, ScriptEvent<>>("ButtonClickedEvent");
    r.EndClass();
}

void ToggleEventWrap(Registrar& r) {
    r.BeginClass<ToggleEvent, ScriptEvent<bool>>("ToggleEvent");
    r.EndClass();
}

void SliderEventWrap(Registrar& r) {
    r.BeginClass<SliderEvent, ScriptEvent<float>>("SliderEvent");
    r.EndClass();
}

}  // namespace engine::lua
