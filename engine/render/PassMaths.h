#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

struct CameraDraw;
struct ProjectorRecord;
struct RenderSettings;

// The maths of a camera's draw that the programs are given: projections, the sky's colour, the
// fog and what the effect kinds read of the eye.

// The projection with its near plane turned onto a plane given in camera space (what lies on its
// positive side is kept) and its far plane tilted through the far corner of the view, so nothing
// in front of the plane is lost; as it is when the eye is not behind the plane.
Matrix4x4 ObliqueProjection(const Matrix4x4& projection, Vector4 cameraPlane);

// The projection a camera's draw is made with: its own, or turned onto its clip plane.
Matrix4x4 DrawProjection(const CameraDraw& draw);

// The colour a camera clearing with the sky shows: the sky material's "_Tint", else its "_Color",
// else (no sky or neither property) the background colour.
Color SkyColor(const CameraDraw& draw);

// The fog a camera's draw shows: mode 0 for none, 1 linear, 2 exponential, 3 exponential squared;
// what stays of a colour at depth d beyond `offset` is 1 - strength x (1 - f(d)).
struct PassFog {
    int mode = 0;
    Color color;
    float start = 0, end = 0, density = 0;
    float strength = 1, offset = 0;
};
PassFog FogOf(const CameraDraw& draw, const RenderSettings& settings);
// A clear's colour under the draw's own fog: the background lies beyond every depth.
Color FoggedClear(const CameraDraw& draw, Color background);

// What the effect kinds read of the camera that draws them.
struct EyeOfDraw {
    Vector4 eye;                  // w 1: the eye's world position; w 0 (orthographic): the way towards it
    float clipRange[2] = {0, 1};  // near, far
};
EyeOfDraw EyeOf(const CameraDraw& draw);

// The projector's own projection (orthographic or perspective, from its frustum).
Matrix4x4 ProjectionOf(const ProjectorRecord& projector);

}  // namespace engine
