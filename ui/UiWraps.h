#pragma once
namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the UI library's classes.
void AddUiWraps(engine::lua::ScriptTypeTable& types);
// Its component types, by name, for templates and scripts.
void RegisterUiLibraryComponents(engine::ComponentRegistry& registry);
