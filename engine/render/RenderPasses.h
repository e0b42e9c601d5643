#pragma once
#include <memory>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;
struct DrawCommand;
struct GuiLabel;

// Turns the rendering record into the draws of the installed backend (RenderBackend), deciding
// everything but how the GPU is called: which passes a camera makes and their order, the sort
// of each, the queues, the blending, stencil, culling and depth of each draw, the tint, the fog,
// the sky's clear, the projections, and the geometry of canvases, texts, particles and trails
// (meshes stay in the backend's buffers, uploaded when they change: MeshCache). Targets are
// textures: the screen, render textures and any RGBA32 or R8 texture a camera targets. What is
// drawn into a target stays on the GPU, sampled there by later draws, and is fetched into the
// target's CPU pixels when they are next read (captures, tests and scripts read those).
//
// A camera's draw: its clear (solid colour: the background, sky: the sky material's colour,
// over its pixel rect; depth and stencil with it, and alone for a depth-only clear), then its
// opaque renderers with a mesh (the first material's queue up to 2500, by queue and near to far)
// depth-tested and writing depth, then the frame's projectors over them, then in drawing order
// its transparent renderers (blended, tested, not writing depth), particles, trails, sprites and
// its canvases (blended, untested), and last the graphics of the overlay kind. The screen's
// overlay canvases and then the immediate GUI's labels come over every camera. Front faces only
// (clockwise on the screen; the record's invert-culling flag swaps them). Each material kind and
// feature set is a program of the backend.
class RenderPasses {
  public:
    // The passes over the installed backend when it can draw (asking it may make its GL
    // context); none otherwise, and then nothing is drawn.
    static RenderPasses* Ready();
    // After every camera pass: the backend lets go of what belonged to textures and meshes that
    // are gone (nothing when it never drew).
    static void Collect();

    using Start = TargetStart;
    // Makes the target the one drawn into; the first time in a pass its depth and stencil are
    // cleared (cameras drawing into one target share them through the pass). False, with a
    // warning, for a target that is neither RGBA32 nor R8 (nothing is drawn into it then; an R8
    // one keeps the red channel of what is drawn).
    bool Begin(Texture& target, Start start = {});
    // Into the target begun last, with the frame's projectors over the receivers; then, when the
    // draw has a depth texture, its opaque renderers' depth into that.
    void DrawCamera(const CameraDraw& draw, const std::vector<LightRecord>& lights,
                    const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors = {});
    // The debug lines seen through the camera, one pixel wide in their colours, over what it drew
    // (a line with an end behind the eye is left out).
    void DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines);
    // Screen-overlay canvases over the whole target, placed in world units of its pixels from the
    // bottom left.
    void DrawOverlay(const std::vector<DrawItem>& items);
    // The immediate GUI's labels over everything drawn into the target, with the texts' glyphs.
    void DrawGui(const std::vector<GuiLabel>& labels);
    // Ends the pass.
    void Finish();

    // A draw command into its render texture: a blit replaces the target with its source
    // (stretched, through a blur material's pass where it has one), a drawn texture and quads are
    // laid over.
    void DrawCommand(const engine::DrawCommand& command, Texture& target);

    RenderBackend& Backend() { return *backend_; }

    explicit RenderPasses(std::shared_ptr<RenderBackend> backend);
    ~RenderPasses();
    RenderPasses(const RenderPasses&) = delete;
    RenderPasses& operator=(const RenderPasses&) = delete;

  private:
    struct Builder;
    struct View;
    void DrawView(const CameraDraw& draw, const View& view, const std::vector<LightRecord>& lights,
                  const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors);
    std::shared_ptr<RenderBackend> backend_;
    std::unique_ptr<Builder> builder_;
};

}  // namespace engine
