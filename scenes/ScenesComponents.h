#pragma once
namespace engine {
class ComponentRegistry;
}

// The scene and render-effect library's component types by name.
void RegisterScenesComponents(engine::ComponentRegistry& registry);
