/*
 * Derives the projection, clear colour and fog of a camera's draw and hands fog and reflection
 * values to the mesh programs. DrawProjection brings the clip plane into camera space for
 * ObliqueProjection; FogOf settles the fog once per view, and SetFogUniforms sends it with each
 * mesh. Both uniform setters write to the program in use, so glUseProgram must come first.
 */
#include "engine/render/GlReflection.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Zero stays 0, so a plane facing straight down the view picks the middle of the far plane rather
// than a corner.
float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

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
    // Also keeps the division below from a zero, and the scale positive so the kept side does not
    // flip.
    if (!(along * depth > 0.0f)) return projection;
    const Vector4 c = plane * (2.0f * depth / along);
    Matrix4x4 m = projection;
    // Now z + w equals the scaled plane, so the near plane (z = -w) lies on it; x, y and w are
    // untouched, so screen positions hold. With near 1, far 3 and the plane at distance 2, the row
    // becomes (0, 0, -5, -12): distance 2 maps to -2 / 2 = -1 and distance 3 to 3 / 3 = 1.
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
    if (sky && sky->HasProperty("_Tint")) return sky->GetColor("_Tint");
    if (sky && sky->HasProperty("_Color")) return sky->GetColor("_Color");
    return draw.background;
}

GlFog FogOf(const CameraDraw& draw, const RenderSettings& settings) {
    GlFog fog;
    // The camera's own fog replaces the scene's entirely. Its mode is clamped from 1, so it cannot
    // turn into none, while the scene's may be 0.
    if (draw.hasFog) {
        const CameraFog& f = draw.fog;
        fog = {std::clamp(int(f.mode), 1, 3), f.color, f.start, f.end, f.density, std::clamp(f.strength, 0.0f, 1.0f),
               std::max(f.offset, 0.0f)};
    } else if (settings.fog) {
        fog = {std::clamp(int(settings.fogMode), 0, 3), settings.fogColor, settings.fogStartDistance,
               settings.fogEndDistance, settings.fogDensity, 1.0f, 0.0f};
    }
    return fog;
}

Color FoggedClear(const CameraDraw& draw, Color background) {
    // Fog from the settings alone leaves the clear colour as it is.
    if (!draw.hasFog) return background;
    const float k = std::clamp(draw.fog.strength, 0.0f, 1.0f);
    const Color& f = draw.fog.color;
    // A strength of 0.5 takes 0.2 towards a fog of 1.0 to 0.6; alpha stays the background's.
    return Color(background.r + (f.r - background.r) * k, background.g + (f.g - background.g) * k,
                 background.b + (f.b - background.b) * k, background.a);
}

void SetFogUniforms(GlProgram& program, const GlFog& fog) {
    glUniform1i(program.Uniform("u_fogMode"), fog.mode);
    glUniform3f(program.Uniform("u_fogColor"), fog.color.r, fog.color.g, fog.color.b);
    glUniform3f(program.Uniform("u_fogRange"), fog.start, fog.end, fog.density);
    glUniform2f(program.Uniform("u_fogShift"), fog.strength, fog.offset);
}

void SetSurfaceUniforms(GlProgram& program, MaterialKind kind, const Material* material,
                        const Matrix4x4& objectToViewerClip, bool reflected) {
    const bool water = kind == MaterialKind::Water;
    glUniform1i(program.Uniform("u_wave"), water ? 1 : 0);
    if (water) {
        // The water component's own defaults where the material has no value.
        const Vector4 origin =
            material && material->HasProperty("_WaveOrigin") ? material->GetVector("_WaveOrigin") : Vector4(2, 0, 2, 0);
        // The fourth component carries the time; the origin's own w is not sent.
        glUniform4f(program.Uniform("u_waveOrigin"), origin.x, origin.y, origin.z, FloatOr(material, "_WaveTime", 0.0f));
        glUniform3f(program.Uniform("u_waveShape"), FloatOr(material, "_WaveLength", 0.71f),
                    FloatOr(material, "_WaveHeight", 0.48f), FloatOr(material, "_WaveFrequency", 0.53f));
    }
    glUniformMatrix4fv(program.Uniform("u_objectToViewerClip"), 1, GL_FALSE, objectToViewerClip.m);
    glUniform1i(program.Uniform("u_reflect"), reflected ? 1 : 0);
    // The renderer binds the reflection, or plain white without one, to unit 1; unit 0 is the main
    // texture's.
    glUniform1i(program.Uniform("u_reflectionTex"), 1);
    const Color tint = ColorOr(material, "_ReflectionColor", Color::white);
    // Without a value, water reflects half and a mirror fully. The result travels in the tint's
    // fourth component, in place of its alpha.
    const float reflectivity = std::clamp(FloatOr(material, "_Reflectivity", water ? 0.5f : 1.0f), 0.0f, 1.0f);
    glUniform4f(program.Uniform("u_reflectTint"), tint.r, tint.g, tint.b, reflectivity);
}

}  // namespace engine
