#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawRecord.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Texture;

// Turns the rendering record into RGBA32 CPU pixels (rows from the top). Canvas meshes are filled
// triangle by triangle (texture x vertex colour x tint, alpha also x the groups' alpha, inside the
// clip rect and the camera's pixel rect) and laid over the target by the compositor; text batches
// draw each glyph quad's character from the system's monospaced CJK face (GlyphFace). Renderers
// stay record-only: their area shows what the camera's clear left. Targets of another format are
// left alone with a warning.
class Raster {
  public:
    // The camera's clear (solid colour and sky: its background over its pixel rect), then its
    // canvases in drawing order.
    static void DrawCamera(const CameraDraw& draw, Texture& target);
    // Screen-overlay canvases over the whole target, whose pixels are the screen's.
    static void DrawOverlay(const std::vector<DrawItem>& items, Texture& target);
    // The debug lines seen through the camera, one pixel wide in their colours, over what it drew
    // (a line with an end behind the eye is left out).
    static void DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines, Texture& target);
    // A draw command into its render texture (blits copy, drawn textures and quads blend).
    static void DrawCommand(const engine::DrawCommand& command, Texture& target);
};

}  // namespace engine
