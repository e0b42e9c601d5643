#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the resource classes.
void AddResourcesWraps(engine::lua::ScriptTypeTable& types);
