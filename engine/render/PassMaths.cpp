#include "engine/render/PassMaths.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

float Sign(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

}  // namespace

Matrix4x4 ObliqueProjection(const Matrix4x4& projection, Vector4 plane) {
    const bool perspective = projection(3, 2) != 0.0f;
    // A perspective eye must lie behind the plane, or the tilted far plane would cut the view.
    if (perspective && !(plane.w < 0.0f)) return projection;
    const Matrix4x4 inverse = projection.inverse();
    // The corner of the view farthest along the plane's normal, back in camera space.
    const Vector4 q = inverse * Vector4(Sign(plane.x), Sign(plane.y), 1.0f, 1.0f);
    const Vector4 w = projection.GetRow(3);
    // The plane scaled so that the new far plane passes through that corner.
    const float along = Vector4::Dot(plane, q), depth = Vector4::Dot(w, q);
    if (!(along * depth > 0.0f)) return projection;
    const Vector4 c = plane * (2.0f * depth / along);
    Matrix4x4 m = projection;
    m.SetRow(2, Vector4(c.x - w.x, c.y - w.y, c.z - w.z, c.w - w.w));
    return m;
}

Matrix4x4 DrawProjection(const CameraDraw& draw) {
    if (!draw.clipToPlane) return draw.projection;
    // A plane's coefficients go through the inverse transpose of the points' matrix.
    const Vector4 plane = draw.worldToCamera.inverse().transpose() * draw.clipPlane;
    return ObliqueProjection(draw.projection, plane);
}

Color SkyColor(const CameraDraw& draw) {
    const Material* sky = draw.sky.get();
    return ColorOr(sky, "_Tint", ColorOr(sky, "_Color", draw.background));
}

PassFog FogOf(const CameraDraw& draw, const RenderSettings& settings) {
    PassFog fog;
    if (draw.hasFog) {
        const CameraFog& f = draw.fog;
        fog = {std::clamp(int(f.mode), 1, 3),
               f.color,
               f.start,
               f.end,
               f.density,
               std::clamp(f.strength, 0.0f, 1.0f),
               std::max(f.offset, 0.0f)};
    } else if (settings.fog) {
        fog = {std::clamp(int(settings.fogMode), 0, 3),
               settings.fogColor,
               settings.fogStartDistance,
               settings.fogEndDistance,
               settings.fogDensity,
               1.0f,
               0.0f};
    }
    return fog;
}

Color FoggedClear(const CameraDraw& draw, Color background) {
    if (!draw.hasFog) return background;
    const float k = std::clamp(draw.fog.strength, 0.0f, 1.0f);
    const Color& f = draw.fog.color;
    return Color(background.r + (f.r - background.r) * k, background.g + (f.g - background.g) * k,
                 background.b + (f.b - background.b) * k, background.a);
}

EyeOfDraw EyeOf(const CameraDraw& draw) {
    EyeOfDraw f;
    const Matrix4x4& p = draw.projection;
    const Matrix4x4 toWorld = draw.worldToCamera.inverse();
    // An orthographic projection keeps w; view space looks down -z, so +z points at the eye.
    const bool orthographic = p(3, 3) == 1.0f && p(3, 2) == 0.0f;
    if (orthographic) {
        const Vector3 back = toWorld.MultiplyVector(Vector3(0, 0, 1)).normalized();
        f.eye = Vector4(back.x, back.y, back.z, 0.0f);
        // z' = a z + b: near where z' is -1, far where it is 1 (z = -distance).
        if (p(2, 2) != 0.0f)
            f.clipRange[0] = (p(2, 3) + 1.0f) / p(2, 2), f.clipRange[1] = (p(2, 3) - 1.0f) / p(2, 2);
    } else {
        const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3());
        f.eye = Vector4(eye.x, eye.y, eye.z, 1.0f);
        if (p(2, 2) != 1.0f && p(2, 2) != -1.0f)
            f.clipRange[0] = p(2, 3) / (p(2, 2) - 1.0f), f.clipRange[1] = p(2, 3) / (p(2, 2) + 1.0f);
    }
    return f;
}

Matrix4x4 ProjectionOf(const ProjectorRecord& p) {
    const float aspect = p.aspectRatio > 0 ? p.aspectRatio : 1.0f;
    if (p.orthographic) {
        const float h = p.orthographicSize, w = p.orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, p.nearClipPlane, p.farClipPlane);
    }
    return Matrix4x4::Perspective(p.fieldOfView, aspect, p.nearClipPlane, p.farClipPlane);
}

}  // namespace engine
