#pragma once
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialKind.h"

namespace engine {

class GlProgram;
class Material;
struct CameraDraw;
struct ProjectorRecord;

// The shader a camera's depth texture is drawn with (its depth, encoded).
inline constexpr const char* kDepthShader = "Hidden/Depth";

// What the effect kinds read of the camera that draws them.
struct GlEffectFrame {
    Vector4 eye;                  // w 1: the eye's world position; w 0 (orthographic): the way towards it
    float clipRange[2] = {0, 1};  // near, far
    bool encodeDepth = false;     // drawing the camera's depth texture
};
GlEffectFrame EffectFrameOf(const CameraDraw& draw);

// Whether a camera's replacement shader draws a renderer of that (first) material, and in which
// kind: with a tag, only when the material's shader has the replacement's value of it (a material
// whose shader is not defined, or none, counts as "Opaque", as it draws opaque); without, always.
bool ReplacedKind(const std::string& shader, const std::string& tag, const Material* material, MaterialKind& kind);

// Canvas graphics of the overlay kind are drawn after everything else of their camera.
bool IsOverlayMaterial(const Material* material);

// The projector's own projection (orthographic or perspective, from its frustum).
Matrix4x4 ProjectionOf(const ProjectorRecord& projector);

// The uniforms of an effect kind's program from its material (or projector), and the projector's
// multiplying blend; nothing for the other kinds. Needs the program in use.
void SetEffectUniforms(GlProgram& program, MaterialKind kind, const Material* material, const GlEffectFrame& frame,
                       const ProjectorRecord* projector, const Matrix4x4& objectToWorld);

}  // namespace engine
