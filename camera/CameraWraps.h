#pragma once
namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the camera library's classes.
void AddCameraWraps(engine::lua::ScriptTypeTable& types);
// Its component types, by name, for templates and scenes.
void RegisterCameraComponents(engine::ComponentRegistry& registry);
