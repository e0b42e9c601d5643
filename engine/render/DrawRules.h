#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Material;
struct DrawItem;

// The rules by which a material draws, as the passes apply them.

// The last queue of the opaque pass; the first material's queue (Material::renderQueue, or 3000
// for a shader of render type "Transparent" and 2000 otherwise; no material: 2000) decides.
inline constexpr int kLastOpaqueQueue = 2500;
int QueueOf(const Material* material);
// The queue of the material's shader, whatever the material's own renderQueue says.
int ShaderQueueOf(const Material& material);

// How a material lays its draw over what is drawn in its pass: its `blend` ("off", "alpha",
// "additive"), or by the pass ("queue": in the transparent pass only, added for the additive
// particles' shader and laid over otherwise).
BlendMode BlendModeOf(const Material* material, bool transparentPass);

// The colour a renderer's mesh draws in: its property block's "_Color", else the block's
// "_TintColor" (recorded with the item), else the material's "_Color", else its "_TintColor" (a
// shader that takes its colour, and its transparency, from that), else white.
Color TintOf(const DrawItem& item, const Material* material);
// A float a renderer's material draws with: its property block's, else the material's, else the
// fallback.
float FloatOf(const DrawItem& item, const Material* material, std::string_view name, float fallback);
// The scale (x, y) and offset (z, w) of a renderer's main texture: its property block's
// "_MainTex_ST", else none (1, 1, 0, 0).
Vector4 TextureSTOf(const DrawItem& item);

// The stencil and colour-write settings a material gives ("_Stencil", "_StencilComp" in the
// engine's numbering of comparisons, "_StencilOp", "_StencilReadMask", "_StencilWriteMask",
// "_ColorMask"); without them the stencil is not used and every channel is written.
StencilState StencilOf(const Material* material);

// The shader a camera's depth texture is drawn with (its depth, encoded).
inline constexpr const char* kDepthShader = "Hidden/Depth";

// Whether a camera's replacement shader draws a renderer of that (first) material, and in which
// kind: with a tag, only when the material's shader has the replacement's value of it (a material
// whose shader is not defined, or none, counts as "Opaque", as it draws opaque); without, always.
bool ReplacedKind(const std::string& shader, const std::string& tag, const Material* material,
                  MaterialKind& kind);

// Canvas graphics of the overlay kind are drawn after everything else of their camera.
bool IsOverlayMaterial(const Material* material);

}  // namespace engine
