#pragma once
namespace engine {
class ComponentRegistry;
}

// The script host's component types, by the names scenes, templates and scripts use.
void RegisterScriptComponents(engine::ComponentRegistry& registry);
