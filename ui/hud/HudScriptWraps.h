#pragma once
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

// What the script registrations of the head-up classes, the previews and the shrinking text share.
namespace hud_wraps {

// A field that scripts read and write as it is.
template <auto Member>
void Var(engine::lua::Registrar& r, const char* name) {
    r.Variable(name, engine::lua::Getter<Member>, engine::lua::Setter<Member>);
}

}  // namespace hud_wraps
