#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

class Shader;
class Texture;

// Which extra texture the camera renders for the shaders (recorded for the renderer).
enum class DepthTextureMode { None = 0, Depth = 1 };

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera on a scene object: what it sees (its object's world position and rotation, the
// projection fields) and where it draws (viewport rect, target, depth order, culling mask, clear).
//
// Spaces and conventions:
//   - world: left-handed, y up; the camera looks along its transform's forward (+z).
//   - camera (view) space: the world-to-camera matrix is scale(1, 1, -1) * inverse(TRS(position,
//     rotation, 1)) unless set explicitly, so view space looks down -z as the projection expects.
//   - viewport: (0, 0) at the bottom left of the camera's viewport rect, (1, 1) at the top right.
//   - screen: pixels from the bottom left of the target (the screen, from Application's device
//     facts, or the target texture).
//   - z of a viewport or screen point: distance along the camera's forward in world units, so
//     points behind the camera have a negative z; they are converted all the same.
// Conversions are exact up to float rounding and work through the projection and world-to-camera
// matrices, explicit ones included.
class Camera : public Component {
  public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // drawing order: lower first
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};       // viewport rect in normalised target coordinates
    std::shared_ptr<Texture> targetTexture;  // none: the screen
    bool allowHDR = true;                    // recorded for the renderer
    bool allowMSAA = true;                   // recorded for the renderer
    DepthTextureMode depthTextureMode = DepthTextureMode::None;  // recorded for the renderer
    // Where its depth went while the mode is depth (RenderSystem::DepthTextureOf); none otherwise.
    std::shared_ptr<Texture> DepthTexture() const;
    // When set, only what lies on the positive side of the world plane (a, b, c, d): a x + b y +
    // c z + d >= 0 is drawn; the renderer turns the near plane onto it (a mirror's reflection
    // leaves out what is behind the glass). Its projection matrix stays as it is.
    bool clipToPlane = false;
    Vector4 clipPlane;

    // Renders every renderer whose shader's value of the tag (e.g. "RenderType") is the
    // shader's own with the shader's program, and leaves out the others; with no tag every
    // renderer; none renders with the objects' own shaders.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader() { SetReplacementShader(nullptr, ""); }
    const std::shared_ptr<Shader>& ReplacementShader() const { return replacementShader_; }
    const std::string& ReplacementTag() const { return replacementTag_; }

    // Width / height: the pixel rect's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The viewport rect (clamped to the target) in pixels of the target; setting it sets rect.
    Rect PixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int PixelWidth() const;
    int PixelHeight() const;

    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().inverse(); }
    // From the projection fields unless set.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // What the camera culls against: projection x world-to-camera unless set (a reflection that
    // culls against its viewer's frustum). Recorded with each draw; the renderer clips per pixel.
    Matrix4x4 CullingMatrix() const {
        return cullingMatrix_ ? *cullingMatrix_ : ProjectionMatrix() * WorldToCameraMatrix();
    }
    void SetCullingMatrix(const Matrix4x4& m) { cullingMatrix_ = m; }
    void ResetCullingMatrix() { cullingMatrix_.reset(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // From the near plane through the point (z ignored); parallel to forward when orthographic.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // The first enabled camera (in creation order) on an active object tagged "MainCamera" in the
    // loaded scenes of the current runtime; none when there is none.
    static Camera* Main();
    // The camera whose draw is being recorded now (inside its render hooks); none otherwise.
    static Camera* Current();
    // The enabled cameras on active objects, by depth, equal depths in creation order.
    static std::vector<Camera*> AllByDepth();
    // The cameras in that order.
    static void SortByDepth(std::vector<Camera*>& cameras);

    // Enabled cameras on active objects are listed by their runtime's render system, which the
    // look-ups above and the rendering record read (no walk over the scenes).
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct TargetSize {
        float width, height;
    };
    TargetSize Target() const;

    std::optional<float> aspect_;
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    std::optional<Matrix4x4> cullingMatrix_;
    // The matrices last made from the camera's placement and projection fields, kept while those
    // stay (the transform's placement stamp, the fields the projection was made of).
    struct ProjectionInputs {
        bool orthographic;
        float size, fieldOfView, aspect, nearPlane, farPlane;
        bool operator==(const ProjectionInputs&) const = default;
    };
    mutable uint64_t viewStamp_ = 0;
    mutable Matrix4x4 view_;
    mutable std::optional<ProjectionInputs> projectionInputs_;
    mutable Matrix4x4 madeProjection_;
};

}  // namespace engine
