#pragma once
#include <memory>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/DrawRecord.h"

namespace engine {

class Texture;
struct DrawCommand;

// How a target's draws of a pass start.
struct GlTargetStart {
    bool black = false;   // from opaque black, whatever the pixels held (the screen, a blit's target)
    bool opaque = false;  // read back with opaque alpha: a screen shows no transparency
};

// Draws the rendering record through OpenGL ES 3.0 (GlContext) into textures, each a framebuffer
// of the GPU: the screen, render textures and any RGBA32 or R8 texture a camera targets. A texture's
// GPU copy is kept by its pixel storage and made again when the CPU pixels were written since;
// what is drawn into a target is read back into its CPU pixels when its draws end (captures,
// tests and scripts read those), so both agree between passes. The GPU holds premultiplied colour
// with its rows from the bottom; the CPU pixels stay straight RGBA rows from the top.
//
// A camera's draw: its clear (solid colour: the background, sky: the sky material's colour
// (GlReflection.h), over its pixel rect; depth and stencil with it, and alone for a depth-only
// clear), then its opaque renderers with a mesh
// (the first material's queue up to 2500, by queue and near to far) depth-tested and writing
// depth, then in drawing order its transparent renderers (blended, tested, not writing depth)
// and its canvases (blended, untested). Front faces only (clockwise on the screen; the record's
// invert-culling flag swaps them). Each material kind is a program (MaterialKind); a program that
// fails to build is logged once and its draws are skipped. Particle renderers and trails draw in
// the transparent pass; sprite renderers are not drawn.
class GlRenderer {
  public:
    // The process's renderer; none without a context (nothing is drawn then).
    static GlRenderer* Shared();

    using Start = GlTargetStart;
    // Makes the target the one drawn into; the first time in a pass its depth and stencil are
    // cleared (cameras drawing into one target share them through the pass). False, with a
    // warning, for a target that is neither RGBA32 nor R8 (nothing is drawn into it then; an R8
    // one keeps the red channel of what is drawn).
    bool Begin(Texture& target, Start start = {});
    // Into the target begun last, with the frame's projectors over the receivers; then, when the
    // draw has a depth texture, its opaque renderers' depth into that.
    void DrawCamera(const CameraDraw& draw, const std::vector<LightRecord>& lights, const RenderSettings& settings,
                    const std::vector<ProjectorRecord>& projectors = {});
    // The debug lines seen through the camera, one pixel wide in their colours, over what it drew
    // (a line with an end behind the eye is left out).
    void DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines);
    // Screen-overlay canvases over the whole target, placed in world units of its pixels from the
    // bottom left.
    void DrawOverlay(const std::vector<DrawItem>& items);
    // Ends the pass: each target begun in it is read back into its pixels, or, when not, the
    // first one begun (the screen) is left newer on the GPU until ReadBack.
    void Finish(bool readBack = true);
    // Reads a target left on the GPU by Finish(false) back into its pixels.
    void ReadBack(Texture& target);

    // A draw command into its render texture, read back at once: a blit replaces the target with
    // its source (stretched, through a blur material's pass where it has one), a drawn texture
    // and quads are laid over.
    void DrawCommand(const engine::DrawCommand& command, Texture& target);

    // The textures' copies kept on the GPU (tests: a texture released with its bundle frees its copy
    // at the end of the next pass).
    size_t TextureCount() const;

    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

  private:
    struct State;
    struct View;
    GlRenderer();
    void DrawView(const CameraDraw& draw, const View& view, const std::vector<LightRecord>& lights,
                  const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors);
    std::unique_ptr<State> state_;
};

}  // namespace engine
