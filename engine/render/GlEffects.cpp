/*
 * Feeds the hologram, depth and projector programs. EffectFrameOf recovers the eye and the near
 * and far distances from a camera's matrices once per view, and the renderer then sets encodeDepth
 * itself. SetEffectUniforms runs for each mesh draw with that frame, after glUseProgram, because
 * uniforms go to the program in use, and after the draw's own blend is set, because the projector
 * kind replaces it.
 */
#include "engine/render/GlEffects.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// The hologram's look where its material says nothing.
const Color kHologramColor(0.2f, 0.8f, 1.0f, 0.25f);
const Color kHologramRim(0.4f, 0.9f, 1.0f, 1.0f);
constexpr float kHologramRimPower = 2.0f;
constexpr float kHologramScanSpacing = 0.1f;
constexpr float kHologramScanStrength = 0.5f;

}  // namespace

GlEffectFrame EffectFrameOf(const CameraDraw& draw) {
    GlEffectFrame f;
    const Matrix4x4& p = draw.projection;
    const Matrix4x4 toWorld = draw.worldToCamera.inverse();
    // An orthographic projection keeps w; view space looks down -z, so +z points at the eye.
    const bool orthographic = p(3, 3) == 1.0f && p(3, 2) == 0.0f;
    // For near 1 and far 3 the depth row holds a = -1 and b = -2, which gives back (-2 + 1) / -1 =
    // 1 and (-2 - 1) / -1 = 3.
    if (orthographic) {
        const Vector3 back = toWorld.MultiplyVector(Vector3(0, 0, 1)).normalized();
        f.eye = Vector4(back.x, back.y, back.z, 0.0f);
        // z' = a z + b: near where z' is -1, far where it is 1 (z = -distance).
        if (p(2, 2) != 0.0f) f.clipRange[0] = (p(2, 3) + 1.0f) / p(2, 2), f.clipRange[1] = (p(2, 3) - 1.0f) / p(2, 2);
    } else {
        // The eye is the origin of camera space, so mapping zero to the world finds it.
        const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3());
        f.eye = Vector4(eye.x, eye.y, eye.z, 1.0f);
        // For near 1 and far 3, a is -2 and b is -3: -3 / -3 = 1 and -3 / -1 = 3. An a of -1 (a
        // far plane at infinity) or 1 would divide by zero, so clipRange then keeps its 0 and 1.
        if (p(2, 2) != 1.0f && p(2, 2) != -1.0f)
            f.clipRange[0] = p(2, 3) / (p(2, 2) - 1.0f), f.clipRange[1] = p(2, 3) / (p(2, 2) + 1.0f);
    }
    return f;
}

bool ReplacedKind(const std::string& shader, const std::string& tag, const Material* material, MaterialKind& kind) {
    if (!tag.empty()) {
        auto valueOf = [&](const std::string& name) {
            const Shader* s = Shader::Defined(name);
            return s ? s->GetTag(tag) : std::string("Opaque");
        };
        if (valueOf(shader) != (material ? valueOf(material->ShaderName()) : std::string("Opaque"))) return false;
    }
    kind = MeshKindOf(shader);
    return true;
}

bool IsOverlayMaterial(const Material* material) {
    MaterialKind kind;
    // kind holds a value only once FindMaterialKind has succeeded, so the order of these tests
    // matters.
    return material && FindMaterialKind(material->ShaderName(), kind) && kind == MaterialKind::Overlay;
}

Matrix4x4 ProjectionOf(const ProjectorRecord& p) {
    const float aspect = p.aspectRatio > 0 ? p.aspectRatio : 1.0f;
    if (p.orthographic) {
        // orthographicSize is half the height: 5 with aspect 2 spans -10 to 10 across and -5 to 5
        // up.
        const float h = p.orthographicSize, w = p.orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, p.nearClipPlane, p.farClipPlane);
    }
    return Matrix4x4::Perspective(p.fieldOfView, aspect, p.nearClipPlane, p.farClipPlane);
}

void SetEffectUniforms(GlProgram& program, MaterialKind kind, const Material* m, const GlEffectFrame& frame,
                       const ProjectorRecord* projector, const Matrix4x4& objectToWorld) {
    switch (kind) {
        case MaterialKind::Hologram: {
            const Color c = ColorOr(m, "_Color", kHologramColor), rim = ColorOr(m, "_RimColor", kHologramRim);
            glUniform4f(program.Uniform("u_color"), c.r, c.g, c.b, c.a);
            glUniform4f(program.Uniform("u_rimColor"), rim.r, rim.g, rim.b, rim.a);
            glUniform1f(program.Uniform("u_rimPower"), FloatOr(m, "_RimPower", kHologramRimPower));
            glUniform1f(program.Uniform("u_scanSpacing"), FloatOr(m, "_ScanLineSpacing", kHologramScanSpacing));
            glUniform1f(program.Uniform("u_scanStrength"), FloatOr(m, "_ScanLineStrength", kHologramScanStrength));
            glUniform4f(program.Uniform("u_eye"), frame.eye.x, frame.eye.y, frame.eye.z, frame.eye.w);
            break;
        }
        case MaterialKind::Depth:
            glUniform2f(program.Uniform("u_clipRange"), frame.clipRange[0], frame.clipRange[1]);
            glUniform1i(program.Uniform("u_encode"), frame.encodeDepth ? 1 : 0);
            break;
        case MaterialKind::Projector: {
            // Without a record the uniforms and the blend stay as they were.
            if (!projector) break;
            // Read from the right: object to world, world to projector, projector to its clip
            // space.
            const Matrix4x4 toProjector = ProjectionOf(*projector) * projector->worldToProjector * objectToWorld;
            glUniformMatrix4fv(program.Uniform("u_objectToProjector"), 1, GL_FALSE, toProjector.m);
            // Unit 0 is where the mesh draw binds its texture, which for this kind is the
            // material's "_ShadowTex".
            glUniform1i(program.Uniform("u_shadowTex"), 0);
            glUniform1f(program.Uniform("u_blurWidth"), FloatOr(m, "_bulerWidth", 1.0f));
            glUniform1f(program.Uniform("u_factor"), FloatOr(m, "_shadowfactor", 0.338f));
            // What is there times the shade; its alpha kept.
            glEnable(GL_BLEND);
            // A pixel of 0.8 under a shade of 0.5 becomes 0.4. The next draw sets its own blend,
            // so this needs no undoing.
            glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
            break;
        }
        default: break;
    }
}

}  // namespace engine
