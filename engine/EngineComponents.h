#pragma once
namespace engine {
class ComponentRegistry;
}

// The engine's component types (every object has its one transform from creation: by name it is
// found, never added) and the asset kinds bundles and templates carry (curves, clips, controllers).
void RegisterEngineComponents(engine::ComponentRegistry& registry);
