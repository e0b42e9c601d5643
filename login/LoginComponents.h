#pragma once
namespace engine {
class ComponentRegistry;
}

// The login library's component types by name.
void RegisterLoginComponents(engine::ComponentRegistry& registry);
