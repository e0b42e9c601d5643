#pragma once
namespace engine {
class ComponentRegistry;
}

// The UI library's component types, by the names templates and scripts use.
void RegisterUILibraryComponents(engine::ComponentRegistry& registry);
