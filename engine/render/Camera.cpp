/*
 * Makes a camera's view and projection matrices, converts points between world, viewport and
 * screen space, and finds the cameras of the current render system. World to screen and back goes
 * through viewport space, and the world conversions and rays use the two matrices, so an explicit
 * matrix carries through to them. Made matrices are kept in mutable fields and remade inside the
 * const getters once their inputs differ. Enabling and disabling a camera adds it to and removes
 * it from the list the look-ups read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/assets/Texture.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

Camera::TargetSize Camera::Target() const {
    if (targetTexture) return {float(targetTexture->Width()), float(targetTexture->Height())};
    const DeviceFacts& device = Application::Get().device;
    return {float(device.screenWidth), float(device.screenHeight)};
}

Rect Camera::PixelRect() const {
    const TargetSize target = Target();
    // Clamped to the target; an edge inside keeps the rect's own extent, free of the rounding of
    // recomputing it from the far edge.
    auto clampSpan = [](float start, float extent) {
        const float lo = Mathf::Clamp01(start), hi = Mathf::Clamp01(start + extent);
        // Start -0.25 with extent 0.5 gives lo 0, hi 0.25 and span 0.25; start 0.25 with extent
        // 0.5 is not clamped and keeps 0.5. An unclamped negative extent passes through here, so
        // the maximum below turns it into 0.
        const float span = (lo == start && hi == start + extent) ? extent : hi - lo;
        return std::pair(lo, std::max(0.0f, span));
    };
    const auto [x, width] = clampSpan(rect.x, rect.width);
    const auto [y, height] = clampSpan(rect.y, rect.height);
    return Rect(x * target.width, y * target.height, width * target.width, height * target.height);
}

int Camera::PixelWidth() const {
    return Mathf::RoundToInt(PixelRect().width);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const TargetSize target = Target();
    // Stored as fractions of the present target and not clamped: 960 pixels on a 1920 wide target
    // become 0.5, which reads back as 640 once the target is 1280 wide. PixelRect clamps on
    // reading, so a rect reaching past the target reads back smaller.
    rect = {pixels.x / target.width, pixels.y / target.height, pixels.width / target.width,
            pixels.height / target.height};
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    // The tag is dropped along with the shader, so a reset leaves no old tag behind.
    replacementTag_ = replacementShader_ ? std::move(tag) : std::string();
}

std::shared_ptr<Texture> Camera::DepthTexture() const {
    const RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->DepthTextureOf(*this) : nullptr;
}

int Camera::PixelHeight() const {
    return Mathf::RoundToInt(PixelRect().height);
}

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const Rect pixels = PixelRect();
    // A rect without height would divide by zero; 1 keeps the projection finite.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    const Transform& t = GetTransform();
    // Stamps start at 1, so 0 is none made yet.
    if (viewStamp_ != t.PlacementStamp()) {
        // Turns the forward axis round: a point 10 units ahead has z 10 in the object's space and
        // -10 in view space. The unit scale in the TRS keeps the object's own scale out of the
        // view.
        Matrix4x4 flip = Matrix4x4::identity;
        flip(2, 2) = -1.0f;
        view_ = flip * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).inverse();
        viewStamp_ = t.PlacementStamp();
    }
    return view_;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (projection_) return *projection_;
    // The aspect is worked out on every call, so a resized target or a changed rect is noticed
    // here without any notification.
    const ProjectionInputs now{orthographic, orthographicSize, fieldOfView,
                               Aspect(),     nearClipPlane,    farClipPlane};
    // Empty inputs compare unequal, so the first call always makes the matrix.
    if (projectionInputs_ != now) {
        if (orthographic) {
            // The size is half the height: size 5 with aspect 2 shows 20 by 10 units.
            const float h = orthographicSize, w = orthographicSize * now.aspect;
            madeProjection_ = Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
        } else {
            madeProjection_ = Matrix4x4::Perspective(fieldOfView, now.aspect, nearClipPlane, farClipPlane);
        }
        projectionInputs_ = now;
    }
    return madeProjection_;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    // Maps -1..1 to 0..1, so 0 lands on 0.5. The depth comes from view space, not from clip z,
    // which keeps it in world units and negative behind the camera.
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The view-space points of the near and far planes under the viewport point; the wanted point
    // lies on the line through them (the eye's ray, or the parallel ray of an orthographic camera)
    // at the given depth.
    const Matrix4x4 unproject = ProjectionMatrix().inverse();
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    const Vector3 nearPoint = unproject.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = unproject.MultiplyPoint({x, y, 1.0f});
    const float span = farPoint.z - nearPoint.z;
    // With planes at 0.3 and 1000 the points have z -0.3 and -1000; depth 10 gives t = -9.7 /
    // -999.7, about 0.0097. Depths outside the planes extrapolate along the same line, and a zero
    // span yields the near point.
    const float t = span != 0.0f ? (-viewport.z - nearPoint.z) / span : 0.0f;
    const Vector3 view = nearPoint + (farPoint - nearPoint) * t;
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    // An empty rect divides by 1, so the result is the plain pixel offset instead of an infinity.
    const float w = pixels.width > 0 ? pixels.width : 1.0f, h = pixels.height > 0 ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 beyond = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(origin, beyond - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::Current() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->CurrentCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderSystem::Current().AddCamera(*this);
}

void Camera::OnDisable() {
    // Unlike enabling, this accepts that there is no render system, and then has nothing to
    // remove.
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(*this);
}

Camera* Camera::Main() {
    RenderSystem* rs = RenderSystem::Find();
    if (!rs) return nullptr;
    Camera* main = nullptr;
    rs->ForEachCamera([&](Camera& c) {
        // Keeps the lowest sequence met so far, so the result does not depend on the order in
        // which cameras are visited.
        if (c.Owner().CompareTag("MainCamera") && (!main || c.Sequence() < main->Sequence())) main = &c;
    });
    return main;
}

std::vector<Camera*> Camera::AllByDepth() {
    RenderSystem* rs = RenderSystem::Find();
    if (!rs) return {};
    std::vector<Camera*> cameras = rs->Cameras();
    SortByDepth(cameras);
    return cameras;
}

void Camera::SortByDepth(std::vector<Camera*>& cameras) {
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // std::sort is not stable, so the sequence decides between equal depths; otherwise cameras
        // of one depth could swap places between calls.
        return a->depth != b->depth ? a->depth < b->depth : a->Sequence() < b->Sequence();
    });
}

}  // namespace engine
