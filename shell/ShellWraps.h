#pragma once
namespace engine::lua {
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the shell's classes (each offered beside its class,
// shell/ClassOffer.h).
void AddShellWraps(engine::lua::ScriptTypeTable& types);
