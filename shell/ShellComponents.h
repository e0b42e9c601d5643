#pragma once
namespace engine {
class ComponentRegistry;
}

// The shell's component types, by the names scenes, templates and scripts use.
void RegisterShellComponents(engine::ComponentRegistry& registry);
