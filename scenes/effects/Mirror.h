#pragma once
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderHooks.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class RenderTexture;
class Shader;
}  // namespace engine

// A planar mirror: before a camera draws its object it renders the scene mirrored in the object's
// plane (through the position, along the forward axis) into one square texture, with a hidden
// reflection camera per viewing camera, and hands it to the material as "_ReflectionTex". Skipped
// below shader level 200; a mirror seen while another renders shows the texture it holds.
class Mirror : public engine::Component, public engine::RenderObjectHandler {
  public:
    int textureSize = 256;
    float clipPlaneOffset = 0.07f;
    uint32_t reflectLayers = 0xFFFFFFFFu;
    std::shared_ptr<engine::Shader> replaceShader;

    void OnWillRenderObject() override;
    void OnDisable() override;

    // The mirror image across the plane a·x + b·y + c·z + d = 0 (a unit normal).
    static engine::Matrix4x4 BuildReflectionMatrix(float a, float b, float c, float d);

    const std::shared_ptr<engine::RenderTexture>& MirrorTexture() const { return mirrorTexture; }
    engine::Camera* ReflectionCameraOf(const engine::Camera& viewer) const;
    size_t ReflectionCameraCount() const { return mirrorCameras.size(); }

  private:
    engine::Camera* PrepareMirrorCamera(engine::Camera& viewer);
    static void CopyCameraSettings(const engine::Camera& source, engine::Camera* target);

    struct Entry {
        engine::Handle<engine::Camera> viewer;
        engine::Handle<engine::Camera> reflection;
    };
    std::vector<Entry> mirrorCameras;
    std::shared_ptr<engine::RenderTexture> mirrorTexture;
    int mirrorTextureSize = 0;
    static bool isRenderingMirror;
};
