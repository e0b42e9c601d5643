#pragma once

namespace engine {

class ComponentRegistry;

// Registers the rendering components by name with their template settings: "Camera", "Renderer"
// (the base of the others), "MeshRenderer", "SpriteRenderer".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
