#pragma once
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/ShaderUniforms.h"

namespace engine {

// What the passes (RenderPasses) hand the GPU: draws with every state decided, in the order they
// are made. The backend that makes them (engine/render/gl, or NullRenderBackend, which only keeps
// them) is installed by the composition; nothing here calls a graphics library.

// A box of whole pixels of a target, ends exclusive, rows counted from the top (the GPU's rows
// run from the top too: clip space y runs down).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// How a draw's colour meets the target's (colours are premultiplied): replaced, laid over
// (ONE, ONE_MINUS_SRC_ALPHA), added (ONE, ONE), or multiplying what is there with its alpha kept
// (a projector's shade).
enum class BlendMode : uint8_t { Off, Over, Add, Multiply };
enum class CullMode : uint8_t { Off, Back, Front };
// In the engine's numbering of a material's "_StencilComp" less one (0 there is "off").
enum class CompareFunction : uint8_t {
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
// In the numbering of a material's "_StencilOp".
enum class StencilOperation : uint8_t {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};

// The stencil and colour-write state of a draw.
struct StencilState {
    bool test = false;
    CompareFunction compare = CompareFunction::Always;
    int reference = 0;
    unsigned readMask = 255, writeMask = 255;
    StencilOperation pass = StencilOperation::Keep;
    unsigned colorMask = 15;  // red 8, green 4, blue 2, alpha 1
    friend bool operator==(const StencilState&, const StencilState&) = default;
};

// The features a material kind's program is compiled with: each set is a program of its own,
// so no program branches on what a draw is.
enum ProgramFeature : uint16_t {
    kProgramLaid = 1,     // the colour laid over premultiplied (else written opaque)
    kProgramFog = 2,      // the fog mixed in by depth
    kProgramReflect = 4,  // a reflection texture on unit 1
    kProgramSkin = 8,     // moved by its joints
    kProgramEncode = 16,  // the depth in 16 bits (a camera's depth texture)
};
inline constexpr uint16_t kProgramFeatureMask = 31;

struct ProgramKey {
    MaterialKind kind = MaterialKind::Lit;
    uint16_t features = 0;
    friend auto operator<=>(const ProgramKey&, const ProgramKey&) = default;
};

// Geometry placed on the CPU: clip space, uv, straight colour.
struct PlacedVertex {
    float x, y, z, w;
    float u, v;
    float r, g, b, a;
};
// Mesh geometry in object space (or, streamed, in the world).
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};
// A skinned vertex's four joints and their weights.
struct SkinVertex {
    float joints[4];
    float weights[4];
};

// A mesh as the GPU keeps it: vertices, the indices of its valid triangles, and for a skinned
// mesh each vertex's joints.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SkinVertex> skin;
};

// Where a draw's vertices are: the list's placed or streamed ones (built each pass), or a mesh's
// kept buffers.
enum class VertexSource : uint8_t { Placed, Stream, Mesh };
enum class Primitive : uint8_t { Triangles, Lines };

// One uniform of a draw: `count` elements of its type from `at` in the list's values (ints as
// floats).
struct UniformValue {
    Uniform id;
    uint16_t count = 1;
    uint32_t at = 0;
};

struct GpuDraw {
    ProgramKey program;
    VertexSource source = VertexSource::Placed;
    Primitive primitive = Primitive::Triangles;
    uint64_t mesh = 0;              // the mesh's buffers (VertexSource::Mesh)
    uint32_t first = 0, count = 0;  // indices
    PixelBox viewport;              // x0, y0 and size from the target's top left
    PixelBox scissor;
    bool depthTest = false;
    CompareFunction depthCompare = CompareFunction::Less;
    bool depthWrite = false;
    CullMode cull = CullMode::Off;
    bool frontClockwise = false;  // as the GPU sees the winding (its rows run down)
    BlendMode blend = BlendMode::Off;
    StencilState stencil;
    // Unit 0 sampled with the texture's own filter, wrap and mip levels; unit 1 linear and clamped.
    // None: opaque white.
    const Texture* textures[2] = {nullptr, nullptr};
    uint32_t firstUniform = 0, uniformCount = 0;  // in the list's uniforms
};

// A clear of the target begun last: its depth (to 1) and stencil (to 0) inside the box, and, when
// asked, its colour (premultiplied).
struct GpuClear {
    PixelBox box;
    bool colour = false;
    float rgba[4] = {0, 0, 0, 0};
};

// The draws of a pass into the target begun last, with the geometry built for them.
struct DrawList {
    std::vector<PlacedVertex> placed;
    std::vector<uint32_t> placedIndices;
    std::vector<MeshVertex> stream;
    std::vector<uint32_t> streamIndices;  // into the whole stream
    std::vector<float> values;
    std::vector<UniformValue> uniforms;
    std::vector<GpuDraw> draws;
    void Clear() {
        placed.clear();
        placedIndices.clear();
        stream.clear();
        streamIndices.clear();
        values.clear();
        uniforms.clear();
        draws.clear();
    }
};

// How a target's draws of a pass start.
struct TargetStart {
    bool black = false;   // from opaque black, whatever the pixels held (the screen, a blit's target)
    bool opaque = false;  // its pixels read with opaque alpha: a screen shows no transparency
};

// What a backend did, counted since it was made.
struct BackendCounts {
    uint64_t meshUploads = 0;     // a mesh's buffers made or made again
    uint64_t textureUploads = 0;  // a texture's CPU pixels copied to the GPU
    uint64_t readBacks = 0;       // a target's pixels copied back to the CPU
    uint64_t draws = 0;
};

class RenderBackend : public PixelSource {
  public:
    virtual ~RenderBackend() = default;

    // The installed backend (the composition installs one; none: nothing is drawn, the screen is
    // black). Installing another lets go of the passes built over the one before.
    static void Install(std::shared_ptr<RenderBackend> backend);
    static RenderBackend* Installed();
    static std::shared_ptr<RenderBackend> InstalledShared();

    // Whether it can draw; the first call may make what it draws with (a GL context), so it is
    // asked only once pixels are needed.
    virtual bool Ready() = 0;
    // Whether the program can be made (the GL backend builds it now); a draw whose program fails
    // is skipped.
    virtual bool Builds(const ProgramKey& program) = 0;

    // Makes the target the one drawn into. The first time in a pass its depth and stencil are
    // cleared (cameras drawing into one target share them through the pass) and its colour is
    // black or, when not, its CPU pixels (uploaded when they are newer). False when it cannot be
    // drawn into.
    virtual bool BeginTarget(Texture& target, TargetStart start) = 0;
    virtual void Clear(const GpuClear& clear) = 0;
    // The draws, in order, into the target begun last.
    virtual void Submit(const DrawList& list) = 0;
    // Ends the pass: what was drawn into each target begun in it stays on the GPU, sampled there
    // by later draws, and is fetched into the target's CPU pixels when those are next read.
    virtual void EndPass() = 0;

    // A mesh's buffers under an id (new, or made again when the mesh changed), and their end.
    virtual void UploadMesh(uint64_t id, const MeshGeometry& geometry) = 0;
    virtual void ReleaseMesh(uint64_t id) = 0;

    // Lets go of the copies of textures that are gone (after every camera pass, whether it drew
    // or not).
    virtual void Collect() {}

    // The textures' copies it keeps (a texture released with its bundle frees its copy at the end
    // of the next camera pass).
    virtual size_t TextureCount() const = 0;
    const BackendCounts& Counts() const { return counts_; }

  protected:
    BackendCounts counts_;
};

}  // namespace engine
