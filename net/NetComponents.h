#pragma once
namespace engine {
class ComponentRegistry;
}

// The network library's component types by name (the SDK's event receiver, with its operations).
void RegisterNetComponents(engine::ComponentRegistry& registry);
