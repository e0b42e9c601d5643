#pragma once
namespace engine {
class ComponentRegistry;
}

// The resource layer's component types, by the names scenes, templates and scripts use.
void RegisterResourcesComponents(engine::ComponentRegistry& registry);
