#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the script host's classes.
void AddScriptWraps(engine::lua::ScriptTypeTable& types);
