#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the shell's classes.
void AddShellWraps(engine::lua::ScriptTypeTable& types);
