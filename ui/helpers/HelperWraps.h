#pragma once
#include <memory>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/ScriptEvents.h"
#include "engine/world/Component.h"

// An event list of a component as scripts reach it: reading gives the list (usable while the
// component lives); assigning one gives the component that event's listeners, assigning nil
// leaves it without any.
template <class T, engine::Event<> T::*Member>
struct EventListVariable {
    static std::shared_ptr<engine::ScriptEvent<>> Get(T* self) {
        return std::make_shared<engine::ScriptEvent<>>(*self, self->*Member);
    }
    static void Set(T* self, engine::ScriptEvent<>* event) {
        self->*Member = event ? event->Get() : engine::Event<>();
    }
    static void Register(engine::lua::Registrar& r, const char* name) {
        r.Variable(name, engine::lua::Getter<&Get>, engine::lua::Setter<&Set>);
    }
};
