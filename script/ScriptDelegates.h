#pragma once
namespace engine::lua {
class Registrar;
}

// The delegate constructors of the base library's module, in registration order.
void ScriptDelegatesWrap(engine::lua::Registrar& r);
