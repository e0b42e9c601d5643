#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the login classes.
void AddLoginWraps(engine::lua::ScriptTypeTable& types);
