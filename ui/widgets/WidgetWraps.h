#pragma once
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"

// What the widgets' script registrations share: handlers that take the pointer's event data
// ignore a call without one, and plain fields read and written as they are.
namespace widget_wraps {

template <class T, void (T::*Handler)(engine::PointerEventData&)>
void Pointer(T& t, engine::PointerEventData* data) {
    if (data) (t.*Handler)(*data);
}
template <class T, void (T::*Handler)(engine::PointerEventData&)>
void RegisterPointer(engine::lua::Registrar& r, const char* name) {
    r.Function(name, engine::lua::Function<&Pointer<T, Handler>>);
}
template <auto Member>
void Var(engine::lua::Registrar& r, const char* name) {
    r.Variable(name, engine::lua::Getter<Member>, engine::lua::Setter<Member>);
}

}  // namespace widget_wraps
