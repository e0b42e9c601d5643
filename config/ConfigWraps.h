#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the configuration, localisation and cipher classes.
void AddConfigWraps(engine::lua::ScriptTypeTable& types);
