#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/render/RenderHooks.h"
#include "engine/world/Component.h"

namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine

// An image effect on a camera: redraws the rendered image through "Hidden/UnderWaterFog" with the
// camera's far-plane corners, its position, the fog colour and height and the scene's fog, so the
// shader can rebuild each pixel's world position from the depth texture and fog it by height.
class UnderWaterFog : public engine::Component, public engine::ImageEffect {
  public:
    static constexpr const char* kShaderName = "Hidden/UnderWaterFog";

    engine::Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};  // alpha: the fog's strength
    float height = 1.0f;                             // world y of the water surface
    float heightDensity = 2.0f;                      // 0.001 to 10
    float startDistance = 0.0f;                      // below 0 counts as 0
    std::shared_ptr<engine::Shader> fogShader;
    std::shared_ptr<engine::Material> fogMaterial;  // made from fogShader on first need

    // Finds the shader and makes the material (even on a device that cannot run the effect);
    // true when the device can, and then the camera renders depth.
    bool CheckResources();

    void OnEnable() override;
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

    // Draws source into destination with one full-screen quad through the material's pass; each
    // vertex's z names the row of "_FrustumCornersWS" of its screen corner (3 at the bottom left,
    // then 2, 1, 0 counter-clockwise).
    static void DrawFrustumQuad(std::shared_ptr<engine::Texture> source,
                                std::shared_ptr<engine::RenderTexture> destination,
                                const std::shared_ptr<engine::Material>& material, int pass);
};
