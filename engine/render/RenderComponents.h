#pragma once

namespace engine {

class ComponentRegistry;

// Registers the rendering components by name with their template settings: "Camera", "Renderer"
// (the base of the renderers), "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
// "MeshFilter", "Light", "Projector" and the camera effects "Bloom", "PostProcessLayer",
// "LensFlare", "FlareLayer", "Skybox".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
