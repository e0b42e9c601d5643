#pragma once

namespace engine {

class ComponentRegistry;

// Registers the navigation components by name with their template settings: "NavAgent",
// "NavMeshSurface", "NavSource".
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
