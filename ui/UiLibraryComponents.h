#pragma once
namespace engine {
class ComponentRegistry;
}

// The game UI's component types, by the names templates and scripts use.
void RegisterUiLibraryComponents(engine::ComponentRegistry& registry);
