#pragma once
namespace engine {
class ComponentRegistry;
}

// The camera library's component types by name, for templates and scenes, with their settings.
void RegisterCameraComponents(engine::ComponentRegistry& registry);
