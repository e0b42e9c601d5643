#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The binder's delegate constructors of the base library's module ("System.Action", ...).
void AddScriptDelegates(engine::lua::ScriptTypeTable& types);
