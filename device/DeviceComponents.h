#pragma once
namespace engine {
class ComponentRegistry;
}

// The component types of the device tools, for templates and scenes.
void RegisterDeviceComponents(engine::ComponentRegistry& registry);
