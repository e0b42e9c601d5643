#pragma once

namespace engine {

class ComponentRegistry;

// Registers the effects' components by name with their template settings: "ParticleSystem",
// "ParticleSystemRenderer" and "TrailRenderer" (both a "Renderer").
void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace engine
