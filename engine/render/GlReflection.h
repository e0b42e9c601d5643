#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MaterialKind.h"

namespace engine {

class GlProgram;
class Material;
struct CameraDraw;
struct RenderSettings;

// The projection with its near plane turned onto a plane given in camera space (what lies on its
// positive side is kept) and its far plane tilted through the far corner of the view, so nothing
// in front of the plane is lost; as it is when the eye is not behind the plane.
Matrix4x4 ObliqueProjection(const Matrix4x4& projection, Vector4 cameraPlane);

// The projection a camera's draw is made with: its own, or turned onto its clip plane.
Matrix4x4 DrawProjection(const CameraDraw& draw);

// The colour a camera clearing with the sky shows: the sky material's "_Tint", else its "_Color",
// else (no sky or neither property) the background colour.
Color SkyColor(const CameraDraw& draw);

// The fog a camera's draw shows, as the mesh programs take it: mode 0 for none.
struct GlFog {
    int mode = 0;
    Color color;
    float start = 0, end = 0, density = 0;
    float strength = 1, offset = 0;
};
GlFog FogOf(const CameraDraw& draw, const RenderSettings& settings);
// A clear's colour under the draw's own fog: the background lies beyond every depth.
Color FoggedClear(const CameraDraw& draw, Color background);
void SetFogUniforms(GlProgram& program, const GlFog& fog);

// The mirror and water programs' uniforms from the material: the waves of water ("_WaveOrigin",
// "_WaveLength", "_WaveHeight", "_WaveFrequency", "_WaveTime") and the reflection's tint
// ("_ReflectionColor") and reflectivity ("_Reflectivity"), with the viewing camera's object-to-clip matrix; reflected tells whether a
// reflection texture is bound to unit 1.
void SetSurfaceUniforms(GlProgram& program, MaterialKind kind, const Material* material,
                        const Matrix4x4& objectToViewerClip, bool reflected);

}  // namespace engine
