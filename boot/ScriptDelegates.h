#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The base library's module ("System"): the date-time type, the lists of numbers and texts and the
// binder's delegate constructors ("System.Action", ...).
void AddScriptDelegates(engine::lua::ScriptTypeTable& types);
