#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawRecord.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Texture;

// The depth of a target's pixels (0 at the near plane, 1 at the far one), kept by whoever draws
// cameras into that target one after another, so that a camera that does not clear its depth
// draws against what the earlier ones left. A buffer of another size reads as cleared.
struct DepthBuffer {
    int width = 0, height = 0;
    std::vector<float> values;
};

// Turns the rendering record into RGBA32 CPU pixels (rows from the top). Canvas meshes are filled
// triangle by triangle (texture x vertex colour x tint, alpha also x the groups' alpha, inside the
// clip rect and the camera's pixel rect) and laid over the target by the compositor; text batches
// draw each glyph quad's character from the system's monospaced CJK face (GlyphFace). Renderers
// with a mesh (mesh renderers, skinned ones in their bind pose) are drawn in 3D: through the
// object's matrix and the camera's recorded matrices, clipped at the near plane, depth-tested,
// front faces only (the record's invert-culling flag swaps them), each pixel the material's
// "_Color" x its "_MainTex" at the mesh's UVs x (the scene's ambient + Lambert light from the
// directional lights), Unlit shaders unlit. Other renderers (sprites, particles, trails) stay
// record-only. Targets of another format are left alone with a warning.
class Raster {
  public:
    // The camera's clear (solid colour and sky: its background over its pixel rect; these and a
    // depth-only clear also reset the depth there), then its opaque renderers (render queue up to
    // 2500, by queue) writing depth, then in drawing order (far before near) its transparent
    // renderers blended over, tested against that depth without writing it, and its canvases as
    // they are (no depth).
    static void DrawCamera(const CameraDraw& draw, Texture& target, const std::vector<LightRecord>& lights,
                           const RenderSettings& settings, DepthBuffer& depth);
    // Screen-overlay canvases over the whole target, whose pixels are the screen's.
    static void DrawOverlay(const std::vector<DrawItem>& items, Texture& target);
    // The debug lines seen through the camera, one pixel wide in their colours, over what it drew
    // (a line with an end behind the eye is left out).
    static void DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines, Texture& target);
    // A draw command into its render texture (blits copy, drawn textures and quads blend).
    static void DrawCommand(const engine::DrawCommand& command, Texture& target);
};

}  // namespace engine
