#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlEffects.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlSkin.h"
#include "engine/render/GlReflection.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/TagsAndLayers.h"

namespace engine {
namespace {

// Integer pixel box, ends exclusive; rows count from the top.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const Box&, const Box&) = default;
};

// The pixels whose centres lie in [minX, maxX) x [minY, maxY).
Box CentresIn(float minX, float minY, float maxX, float maxY) {
    return {int(std::ceil(minX - 0.5f)), int(std::ceil(minY - 0.5f)), int(std::ceil(maxX - 0.5f)),
            int(std::ceil(maxY - 0.5f))};
}

// Maps positions through a matrix into clip space, then into pixels of a target (x right, y down
// from the top) through a viewport given from the bottom left of a target of that height.
struct Mapping {
    Matrix4x4 toClip = Matrix4x4::identity;
    Rect viewport;
    int targetHeight = 0;

    bool Map(Vector3 p, float& x, float& y) const {
        const Vector4 c = toClip * Vector4(p.x, p.y, p.z, 1.0f);
        if (!(c.w > 1e-6f)) return false;  // behind the eye
        const float nx = c.x / c.w, ny = c.y / c.w;
        x = viewport.x + (nx + 1.0f) * 0.5f * viewport.width;
        y = float(targetHeight) - (viewport.y + (ny + 1.0f) * 0.5f * viewport.height);
        return std::isfinite(x) && std::isfinite(y);
    }
    Box ViewportBox() const {
        return CentresIn(viewport.x, float(targetHeight) - viewport.yMax(), viewport.xMax(),
                         float(targetHeight) - viewport.y);
    }
};

// Bytes of premultiplied and straight colour, rounded as the CPU pixels are.
uint32_t Byte(float c) {
    if (!(c > 0.0f)) return 0;
    if (c >= 1.0f) return 255;
    return uint32_t(c * 255.0f + 0.5f);
}
uint8_t Mul(uint32_t c, uint32_t a) { return uint8_t((c * a + 127) / 255); }
uint8_t Div(uint32_t c, uint32_t a) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); }

// The queue a material draws in.
constexpr int kLastOpaqueQueue = 2500;
int QueueOf(const Material* m) {
    if (!m) return 2000;
    if (m->renderQueue >= 0) return m->renderQueue;
    const Shader* shader = Shader::Defined(m->ShaderName());
    return shader && shader->GetTag("RenderType") == "Transparent" ? 3000 : 2000;
}

// Geometry placed on the CPU: clip space (w 1), uv, straight colour.
struct PlacedVertex {
    float x, y, z, w;
    float u, v;
    float r, g, b, a;
};
// Mesh geometry in object space.
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

// The stencil and colour-write settings a material gives ("_Stencil", "_StencilComp" in the
// engine's numbering of comparisons, "_StencilOp", "_StencilReadMask", "_StencilWriteMask",
// "_ColorMask"); without them the stencil is not used and every channel is written.
struct StencilState {
    bool test = false;
    GLenum func = GL_ALWAYS;
    GLint ref = 0;
    GLuint readMask = 255, writeMask = 255;
    GLenum pass = GL_KEEP;
    unsigned colorMask = 15;  // red 8, green 4, blue 2, alpha 1
    friend bool operator==(const StencilState&, const StencilState&) = default;
};

StencilState StencilOf(const Material* m) {
    StencilState s;
    if (!m) return s;
    auto whole = [&](const char* name, int fallback) {
        return int(std::lround(FloatOr(m, name, float(fallback))));
    };
    static constexpr GLenum kCompare[] = {GL_ALWAYS, GL_NEVER,  GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    static constexpr GLenum kOp[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    const int comp = whole("_StencilComp", 0), op = whole("_StencilOp", 0);
    if ((comp > 0 && comp <= 8) || (op > 0 && op <= 7)) {
        s.test = true;
        s.func = kCompare[comp >= 0 && comp <= 8 ? comp : 0];
        s.pass = kOp[op >= 0 && op <= 7 ? op : 0];
        s.ref = std::clamp(whole("_Stencil", 0), 0, 255);
        s.readMask = GLuint(std::clamp(whole("_StencilReadMask", 255), 0, 255));
        s.writeMask = GLuint(std::clamp(whole("_StencilWriteMask", 255), 0, 255));
    }
    s.colorMask = unsigned(std::clamp(whole("_ColorMask", 15), 0, 15));
    return s;
}

// A texture's copy on the GPU, kept by its pixel storage: the CPU writes it holds, whether it is
// newer than the CPU pixels (drawn into, not yet read back), and, once drawn into, its
// framebuffer with a depth and stencil buffer.
struct GlTexture {
    std::weak_ptr<const void> storage;
    uint64_t writes = 0;
    bool uploaded = false;
    bool gpuNewer = false;
    bool begun = false;
    bool opaque = false;
    bool warned = false;
    bool mipmapped = false;  // its mip levels were made from the last upload
    int width = 0, height = 0;
    GLuint texture = 0, framebuffer = 0, depthStencil = 0;
};

// What a run of placed triangles draws with: consecutive batches that agree draw as one.
struct PlacedKey {
    MaterialKind kind = MaterialKind::Ui;
    GLuint texture = 0, sampler = 0;
    Box scissor;
    StencilState stencil;
    bool blend = true;
    friend bool operator==(const PlacedKey&, const PlacedKey&) = default;
};

// One draw of a camera, an overlay or a command, made once the geometry is uploaded.
struct Op {
    bool mesh = false;
    PlacedKey key;       // placed
    GLenum mode = GL_TRIANGLES;
    size_t first = 0;    // the first index (placed and mesh)
    size_t count = 0;
    // Meshes.
    const DrawItem* item = nullptr;
    MaterialKind kind = MaterialKind::Lit;
    size_t vertexBase = 0;
    bool worldNormals = false;  // face normals already in the world
    bool world = false;         // positions already in the world (particles, trails), drawn both sides
    bool blend = false;      // the transparent pass: depth is tested, not written
    int blendMode = 0;       // 0 none, 1 source-over, 2 added
    MaterialCull cull = MaterialCull::Back;
    GLuint texture = 0, sampler = 0;
    StencilState stencil;
    const Material* material = nullptr;  // whose properties it reads
    Color tint = Color::white;            // TintOf the item and material
    bool again = false;                   // over a surface drawn before: depth-tested less or equal
    const ProjectorRecord* projector = nullptr;
    bool skinned = false;   // moved by the item's joints, its bones from skinFirst on
    size_t skinFirst = 0;
};

// How a mesh's material lays it over what is drawn, in its pass (transparent or opaque).
int BlendModeOf(const Material* m, bool transparentPass) {
    switch (m ? m->blend : MaterialBlend::ByQueue) {
        case MaterialBlend::Off: return 0;
        case MaterialBlend::Alpha: return 1;
        case MaterialBlend::Additive: return 2;
        case MaterialBlend::ByQueue: break;
    }
    return transparentPass ? 1 : 0;
}

// The colour a renderer's mesh draws in: its property block's "_Color", else the block's
// "_TintColor" (values of one renderer, laid over the materials it shares with others; read when
// drawn, as its mesh is), else the material's "_Color", else its "_TintColor" (a shader that takes
// its colour, and its transparency, from that), else white.
Color TintOf(const DrawItem& item, const Material* m) {
    if (const auto* renderer = dynamic_cast<const Renderer*>(item.source.Get())) {
        const MaterialPropertyBlock& block = renderer->PropertyBlock();
        for (const char* name : {"_Color", "_TintColor"})
            if (block.HasVector(name)) return block.GetColor(name);
    }
    return ColorOr(m, "_Color", ColorOr(m, "_TintColor", Color::white));
}

// Where a mesh's data sits in the camera's upload.
struct MeshSlot {
    size_t vertexBase = 0, first = 0, count = 0;
    size_t skinFirst = SIZE_MAX;  // its bones in the skin buffer, once a skinned draw needed them
};

Color VertexColor(const UiVertex& v) {
    return Color(v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f);
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

}  // namespace

struct GlRenderer::State {
    GLint maxTextureSize = 0;
    std::unordered_map<const void*, GlTexture> textures;
    std::map<MaterialKind, std::optional<GlProgram>> programs;  // by kind, built on first use
    GlyphAtlas atlas;
    GLuint white = 0;
    GLuint samplers[2][3] = {};  // [linear][wrap]
    GLuint mipSamplers[3][3] = {};  // [filter mode][wrap], for textures with mip levels
    GLuint placedVao = 0, placedBuffer = 0, placedIndexBuffer = 0;
    GLuint meshVao = 0, meshBuffer = 0, meshIndexBuffer = 0;
    std::vector<uint8_t> scratch;
    std::set<GLenum> reportedErrors;
    std::set<std::string> reportedText;

    // The pass.
    struct Begun {
        Texture* texture;
        GlTexture* entry;
    };
    std::vector<Begun> begun;
    Texture* target = nullptr;
    GlTexture* targetEntry = nullptr;

    // What a draw builds before it is made.
    std::vector<PlacedVertex> placed;
    std::vector<uint32_t> placedIndices;
    std::vector<MeshVertex> meshVertices;
    std::vector<uint32_t> meshIndices;
    std::vector<Op> ops;
    std::unordered_map<const Mesh*, MeshSlot> meshSlots;
    GlSkin skin;
    std::shared_ptr<GlyphFace> face;
    bool faceLooked = false, textFailed = false;

    GlProgram* Program(MaterialKind kind) {
        auto& slot = programs[kind];
        if (!slot) {
            const GlProgramSource source = ProgramSourceOf(kind);
            slot = GlProgram::Build(MaterialKindName(kind), source.vertex, source.fragment);
        }
        return slot->Ok() ? &*slot : nullptr;
    }

    void Destroy(GlTexture& e) {
        if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
        if (e.depthStencil) glDeleteRenderbuffers(1, &e.depthStencil);
        if (e.texture) glDeleteTextures(1, &e.texture);
        e = GlTexture{};
    }

    // The GPU copy of the texture's storage, made or remade (storage new at that address, size
    // changed); none for an empty texture or one larger than the GPU takes.
    GlTexture* Entry(const Texture& t) {
        const int w = t.Width(), h = t.Height();
        if (w <= 0 || h <= 0) return nullptr;
        if (w > maxTextureSize || h > maxTextureSize) {
            ReportOnce("the texture \"" + t.GetName() + "\" of " + std::to_string(w) + " x " + std::to_string(h) +
                       " is larger than the GPU takes (" + std::to_string(maxTextureSize) + "); it is not drawn");
            return nullptr;
        }
        const std::shared_ptr<const void> storage = t.PixelStorage().lock();
        GlTexture& e = textures[storage.get()];
        if (e.texture && (e.storage.lock() != storage || e.width != w || e.height != h) && !e.begun) Destroy(e);
        if (!e.texture) {
            glGenTextures(1, &e.texture);
            glBindTexture(GL_TEXTURE_2D, e.texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            e.storage = storage;
            e.width = w, e.height = h;
        }
        return &e;
    }

    // The CPU pixels (any channel count) into the GPU copy, premultiplied.
    void Upload(const Texture& t, GlTexture& e) {
        const int w = t.Width(), h = t.Height(), n = t.Channels();
        scratch.resize(size_t(w) * size_t(h) * 4);
        const uint8_t* src = t.Pixels().data();
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = src + size_t(y) * size_t(w) * size_t(n);
            uint8_t* out = scratch.data() + size_t(y) * size_t(w) * 4;
            for (int x = 0; x < w; ++x, in += n, out += 4) {
                switch (n) {
                    case 1:
                        out[0] = out[1] = out[2] = in[0], out[3] = 255;
                        break;
                    case 2:
                        out[0] = out[1] = out[2] = Mul(in[0], in[1]), out[3] = in[1];
                        break;
                    case 3:
                        out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
                        break;
                    default:
                        if (in[3] == 255) {
                            std::memcpy(out, in, 4);
                        } else {
                            out[0] = Mul(in[0], in[3]), out[1] = Mul(in[1], in[3]), out[2] = Mul(in[2], in[3]);
                            out[3] = in[3];
                        }
                }
            }
        }
        glBindTexture(GL_TEXTURE_2D, e.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
        e.mipmapped = t.mipmapCount > 1;
        if (e.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        e.writes = t.PixelWrites();
        e.uploaded = true;
    }

    void Refresh(const Texture& t, GlTexture& e) {
        if (!e.gpuNewer && (!e.uploaded || e.writes != t.PixelWrites() || e.mipmapped != (t.mipmapCount > 1)))
            Upload(t, e);
    }

    // The GPU texture a draw samples (none: white); 0 when it is the target being drawn into.
    GLuint Sampled(const Texture* t) {
        if (!t) return white;
        GlTexture* e = Entry(*t);
        if (!e) return white;
        if (e == targetEntry) {
            ReportOnce("the texture \"" + t->GetName() + "\" is drawn into while it is drawn from; that draw is skipped");
            return 0;
        }
        Refresh(*t, *e);
        return e->texture;
    }

    GLuint SamplerOf(const Texture* t) {
        if (!t) return samplers[0][1];
        const int wrap = t->wrapMode == WrapMode::Repeat ? 0 : t->wrapMode == WrapMode::Clamp ? 1 : 2;
        if (t->mipmapCount > 1) {
            auto it = textures.find(t->PixelStorage().lock().get());
            if (it != textures.end() && it->second.mipmapped) return mipSamplers[int(t->filterMode)][wrap];
        }
        return samplers[t->filterMode == FilterMode::Point ? 0 : 1][wrap];
    }

    // The framebuffer of a target, made on its first use as one.
    bool Framebuffer(GlTexture& e, const Texture& t) {
        if (e.framebuffer) return true;
        glGenRenderbuffers(1, &e.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
        glGenFramebuffers(1, &e.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depthStencil);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", unsigned(status));
            ReportOnce("the framebuffer of \"" + t.GetName() + "\" is not complete (" + code + "); nothing is drawn into it");
            glDeleteFramebuffers(1, &e.framebuffer);
            glDeleteRenderbuffers(1, &e.depthStencil);
            e.framebuffer = e.depthStencil = 0;
            return false;
        }
        return true;
    }

    // The GPU pixels of a box (rows from the top) back into the CPU pixels: straight alpha, or
    // opaque for a screen.
    void ReadBack(Texture& t, GlTexture& e, Box box) {
        box = box.Intersect({0, 0, e.width, e.height});
        if (!box.Empty()) {
            const int w = box.x1 - box.x0, h = box.y1 - box.y0;
            scratch.resize(size_t(w) * size_t(h) * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, e.framebuffer);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(box.x0, box.y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
            std::vector<uint8_t>& pixels = t.MutablePixels();
            // A single channel keeps the red one as drawn (coverage, a shadow's).
            const bool single = t.Channels() == 1;
            for (int j = 0; j < h; ++j) {
                const uint8_t* in = scratch.data() + size_t(j) * size_t(w) * 4;
                if (single) {
                    uint8_t* out = pixels.data() + size_t(box.y0 + j) * size_t(e.width) + size_t(box.x0);
                    for (int i = 0; i < w; ++i)
                        out[i] = in[size_t(i) * 4];
                    continue;
                }
                uint8_t* out = pixels.data() + (size_t(box.y0 + j) * size_t(e.width) + size_t(box.x0)) * 4;
                for (int i = 0; i < w; ++i, in += 4, out += 4) {
                    const uint32_t a = in[3];
                    if (a == 255) {
                        std::memcpy(out, in, 4);
                    } else if (a == 0) {
                        out[0] = out[1] = out[2] = 0, out[3] = 0;
                    } else {
                        out[0] = Div(in[0], a), out[1] = Div(in[1], a), out[2] = Div(in[2], a), out[3] = uint8_t(a);
                    }
                    if (e.opaque) out[3] = 255;
                }
            }
        }
        e.writes = t.PixelWrites();
        e.uploaded = true;
        e.gpuNewer = false;
    }

    // Copies of dead storage go.
    void Sweep() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.storage.expired() && !it->second.begun) {
                Destroy(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void ReportOnce(const std::string& text) {
        if (reportedText.insert(text).second) Log::Warning("[Render] " + text);
    }

    void CheckErrors() {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
            if (reportedErrors.insert(e).second) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%04x", unsigned(e));
                Log::Error(std::string("[Render] the GL driver reported the error ") + code);
            }
    }

    // Building draws.

    // Pixels (x right, y down) to clip space of a viewport over the whole target; s and t are
    // the texture's coordinates on the GPU (t from its first row, the top).
    PlacedVertex Place(float px, float py, float s, float t, Color c) const {
        const float w = float(targetEntry->width), h = float(targetEntry->height);
        return {px / w * 2.0f - 1.0f, py / h * 2.0f - 1.0f, 0.0f, 1.0f, s, t, c.r, c.g, c.b, c.a};
    }

    // Appends triangles (indices into the placed vertices) to the run of their key.
    void AddPlaced(const PlacedKey& key, size_t first, size_t count, GLenum mode = GL_TRIANGLES) {
        if (count == 0) return;
        if (!ops.empty() && !ops.back().mesh && ops.back().mode == mode && ops.back().key == key &&
            ops.back().first + ops.back().count == first) {
            ops.back().count += count;
            return;
        }
        Op op;
        op.key = key;
        op.mode = mode;
        op.first = first;
        op.count = count;
        ops.push_back(op);
    }

    // A canvas mesh's triangles whose corners can all be placed.
    void AddCanvasMesh(const CanvasBatch& b, const Mapping& map, const PlacedKey& key) {
        const CanvasMesh& mesh = *b.mesh;
        const size_t n = mesh.vertices.size();
        const size_t base = placed.size();
        std::vector<char> ok(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const UiVertex& v = mesh.vertices[i];
            float x = 0, y = 0;
            ok[i] = map.Map(v.position, x, y);
            const Color c = VertexColor(v);
            placed.push_back(Place(x, y, v.uv0.x, 1.0f - v.uv0.y,
                                   Color(c.r * b.tint.r, c.g * b.tint.g, c.b * b.tint.b, c.a * b.tint.a * b.alpha)));
        }
        const size_t first = placedIndices.size();
        auto valid = [&](int i) { return i >= 0 && size_t(i) < n && ok[size_t(i)]; };
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const int i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
            placedIndices.insert(placedIndices.end(), {uint32_t(base + size_t(i0)), uint32_t(base + size_t(i1)),
                                                       uint32_t(base + size_t(i2))});
        }
        AddPlaced(key, first, placedIndices.size() - first);
    }

    // A text batch: each quad (two triangles) is one UTF-16 unit, its cell in uv0, drawn as the
    // glyph of its character from the atlas at the quad's pixel height.
    void AddText(const CanvasBatch& b, const Mapping& map, PlacedKey key) {
        const CanvasMesh& mesh = *b.mesh;
        const size_t n = mesh.vertices.size();
        struct Pending {
            char16_t unit = 0;
            float left = 0, top = 0, height = 0;
            Color color;
        } high;
        bool haveHigh = false;
        key.kind = MaterialKind::Text;
        key.texture = atlas.Texture();
        key.sampler = 0;
        const float side = float(atlas.Side());
        for (size_t q = 0; q + 5 < mesh.indices.size(); q += 6) {
            float minX = 0, minY = 0, maxX = 0, maxY = 0, minU = 2, minV = 2;
            bool ok = true;
            for (size_t k = 0; k < 6 && ok; ++k) {
                const int i = mesh.indices[q + k];
                if (i < 0 || size_t(i) >= n) {
                    ok = false;
                    break;
                }
                const UiVertex& v = mesh.vertices[size_t(i)];
                float x = 0, y = 0;
                if (!map.Map(v.position, x, y)) ok = false;
                if (k == 0) minX = maxX = x, minY = maxY = y;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                minU = std::min(minU, v.uv0.x), minV = std::min(minV, v.uv0.y);
            }
            if (!ok) continue;
            const int col = int(std::lround(minU * 256.0f)), row = int(std::lround(minV * 256.0f));
            if (col < 0 || col > 255 || row < 0 || row > 255) continue;
            const char16_t unit = char16_t(row * 256 + col);
            const Color color = VertexColor(mesh.vertices[size_t(mesh.indices[q])]) * b.tint * Color(1, 1, 1, b.alpha);
            char32_t cp = unit;
            float left = minX, top = minY, h = maxY - minY;
            Color c = color;
            if (IsHigh(unit)) {
                high = {unit, minX, minY, h, color};
                haveHigh = true;
                continue;
            }
            if (IsLow(unit)) {
                if (!haveHigh) continue;
                cp = 0x10000 + ((char32_t(high.unit) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
                left = high.left, top = high.top, h = high.height, c = high.color;
            }
            haveHigh = false;
            // Inline boxes are drawn from their material, blanks and controls not at all.
            if (cp == 0xFFFC || cp <= 0x20 || h < 1.0f || c.a <= 0) continue;
            if (!faceLooked) {
                faceLooked = true;
                face = GlyphFace::Shared();
            }
            if (!face) {
                textFailed = true;
                return;
            }
            const GlyphAtlas::Slot* g = atlas.Find(face, cp, int(std::lround(h)));
            if (!g) continue;
            const float x0 = float(std::lround(left) + g->left);
            const float y0 = float(std::lround(top + 0.8f * h) - g->top);
            const float x1 = x0 + float(g->width), y1 = y0 + float(g->height);
            const float u0 = float(g->x) / side, v0 = float(g->y) / side;
            const float u1 = float(g->x + g->width) / side, v1 = float(g->y + g->height) / side;
            const size_t base = placed.size();
            placed.push_back(Place(x0, y0, u0, v0, c));
            placed.push_back(Place(x1, y0, u1, v0, c));
            placed.push_back(Place(x1, y1, u1, v1, c));
            placed.push_back(Place(x0, y1, u0, v1, c));
            const size_t first = placedIndices.size();
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                placedIndices.push_back(uint32_t(base) + i);
            AddPlaced(key, first, 6);
        }
    }

    // One canvas item through a camera (or the overlay's pixel mapping): the batches of the
    // overlay kind, or the others; true when there were overlay ones it left for later.
    bool AddCanvas(const DrawItem& item, const Matrix4x4& worldToClip, const Mapping& base, const Box& view,
                   bool overlays) {
        if (item.kind != DrawKind::Canvas) return false;
        const Matrix4x4 canvasToClip = worldToClip * item.canvasToWorld;
        bool later = false;
        for (const CanvasBatch& b : item.batches) {
            if (!b.mesh || b.mesh->vertices.empty()) continue;
            const bool overlay = IsOverlayMaterial(b.material.get());
            if (overlay != overlays) {
                later |= overlay;
                continue;
            }
            Box clip = view;
            if (b.clipped) {
                Mapping cm = base;
                cm.toClip = canvasToClip;
                const Rect& r = b.clipRect;
                const Vector3 corners[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
                float minX = 0, minY = 0, maxX = 0, maxY = 0;
                bool ok = true;
                for (int k = 0; k < 4; ++k) {
                    float x = 0, y = 0;
                    if (!cm.Map(corners[k], x, y)) ok = false;
                    if (k == 0) minX = maxX = x, minY = maxY = y;
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
                if (!ok) continue;
                clip = clip.Intersect(CentresIn(minX, minY, maxX, maxY));
                if (clip.Empty()) continue;
            }
            Mapping m = base;
            m.toClip = canvasToClip * b.localToCanvas;
            PlacedKey key;
            key.scissor = clip;
            key.stencil = StencilOf(b.material.get());
            if (!b.font.empty()) {
                AddText(b, m, key);
                continue;
            }
            key.kind = overlay ? MaterialKind::Overlay : MaterialKind::Ui;
            key.texture = Sampled(b.texture.get());
            if (!key.texture) continue;
            key.sampler = SamplerOf(b.texture.get());
            AddCanvasMesh(b, m, key);
        }
        return later;
    }

    // A renderer's mesh: its vertices once per draw (shared meshes once), or, lit without
    // normals, each triangle's corners with the face's normal in the world.
    // A material of it (or a projector's) in a kind; `again` over what the mesh drew before.
    Op* AddMesh(const DrawItem& item, bool blend, const Box& view, const Material* material, MaterialKind kind,
                bool again = false) {
        const Mesh& mesh = *item.mesh;
        const size_t n = mesh.vertices.size();
        if (n == 0 || mesh.triangles.size() < 3) return nullptr;
        Op op;
        op.mesh = true;
        op.item = &item;
        op.kind = kind;
        op.material = material;
        op.tint = TintOf(item, material);
        op.again = again;
        op.blend = blend;
        op.blendMode = BlendModeOf(material, blend);
        op.cull = material ? material->cull : MaterialCull::Back;
        op.key.scissor = view;
        op.stencil = StencilOf(material);
        const bool hasUv = mesh.uv.size() == n, smooth = mesh.normals.size() == n, coloured = mesh.colors.size() == n;
        auto vertex = [&](size_t i, const Vector3& normal) {
            const Vector3& p = mesh.vertices[i];
            const Vector2 uv = hasUv ? mesh.uv[i] : Vector2();
            const Color c = coloured ? mesh.colors[i] : Color::white;
            return MeshVertex{p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        };
        // A projector projects its shadow texture (none: nothing to project).
        const std::shared_ptr<Texture> texture = kind == MaterialKind::Projector ? material->GetTexture("_ShadowTex")
                                                 : material && hasUv            ? material->MainTexture()
                                                                                : nullptr;
        if (kind == MaterialKind::Projector && !texture) return nullptr;
        op.texture = Sampled(texture.get());
        if (!op.texture) return nullptr;
        op.sampler = SamplerOf(texture.get());
        auto valid = [&](size_t t) {
            const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
            return i0 >= 0 && i1 >= 0 && i2 >= 0 && size_t(i0) < n && size_t(i1) < n && size_t(i2) < n;
        };
        const bool skinned = !item.joints.empty() && mesh.boneWeights.size() == n;
        if ((op.kind == MaterialKind::Lit || op.kind == MaterialKind::Hologram) && !smooth && !skinned) {
            op.worldNormals = true;
            op.vertexBase = meshVertices.size();
            op.first = meshIndices.size();
            for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                if (!valid(t)) continue;
                const size_t ix[3] = {size_t(mesh.triangles[t]), size_t(mesh.triangles[t + 1]), size_t(mesh.triangles[t + 2])};
                const Vector3 a = item.localToWorld.MultiplyPoint3x4(mesh.vertices[ix[0]]);
                const Vector3 b = item.localToWorld.MultiplyPoint3x4(mesh.vertices[ix[1]]);
                const Vector3 c = item.localToWorld.MultiplyPoint3x4(mesh.vertices[ix[2]]);
                const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
                for (size_t i : ix) {
                    meshIndices.push_back(uint32_t(meshVertices.size() - op.vertexBase));
                    meshVertices.push_back(vertex(i, normal));
                }
            }
            op.count = meshIndices.size() - op.first;
        } else {
            auto [it, added] = meshSlots.try_emplace(&mesh);
            MeshSlot& slot = it->second;
            if (added) {
                slot.vertexBase = meshVertices.size();
                for (size_t i = 0; i < n; ++i)
                    meshVertices.push_back(vertex(i, smooth ? mesh.normals[i] : Vector3()));
                slot.first = meshIndices.size();
                for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
                    if (valid(t))
                        for (size_t k = 0; k < 3; ++k)
                            meshIndices.push_back(uint32_t(mesh.triangles[t + k]));
                slot.count = meshIndices.size() - slot.first;
            }
            op.vertexBase = slot.vertexBase;
            op.first = slot.first;
            op.count = slot.count;
            if (skinned) {
                if (slot.skinFirst == SIZE_MAX) slot.skinFirst = skin.Append(mesh);
                op.skinned = true;
                op.skinFirst = slot.skinFirst;
            }
        }
        if (!op.count) return nullptr;
        ops.push_back(op);
        return &ops.back();
    }

    // A particle renderer's live particles as squares facing the camera, far to near, and a
    // trail's points as a ribbon turned to the camera, both in the world; laid over.
    void AddEffect(const DrawItem& item, const Matrix4x4& worldToCamera, const Box& view) {
        const size_t points = item.ribbon.size();
        if (item.billboards.empty() && points < 2) return;
        const Material* material = item.materials.empty() ? nullptr : item.materials[0].get();
        Op op;
        op.mesh = true;
        op.world = true;
        op.item = &item;
        op.kind = MaterialKind::Particle;
        op.blend = true;
        op.blendMode = 1;
        op.key.scissor = view;
        op.stencil = StencilOf(material);
        op.material = material;
        op.tint = TintOf(item, material);
        const std::shared_ptr<Texture> texture = material ? material->MainTexture() : nullptr;
        op.texture = Sampled(texture.get());
        if (!op.texture) return;
        op.sampler = SamplerOf(texture.get());
        op.vertexBase = meshVertices.size();
        op.first = meshIndices.size();
        auto vertex = [&](const Vector3& p, float u, float v, const Color& c) {
            meshVertices.push_back({p.x, p.y, p.z, 0, 0, 0, u, v, c.r, c.g, c.b, c.a});
        };
        // Two triangles over four vertices (indices from the op's first vertex).
        auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
            meshIndices.insert(meshIndices.end(), {a, b, c, a, c, d});
        };
        const Vector3 right = Vector3(worldToCamera(0, 0), worldToCamera(0, 1), worldToCamera(0, 2)).normalized();
        const Vector3 up = Vector3(worldToCamera(1, 0), worldToCamera(1, 1), worldToCamera(1, 2)).normalized();
        auto depth = [&](const Vector3& p) { return -worldToCamera.MultiplyPoint3x4(p).z; };
        std::vector<const Billboard*> order;
        order.reserve(item.billboards.size());
        for (const Billboard& b : item.billboards)
            order.push_back(&b);
        std::stable_sort(order.begin(), order.end(),
                         [&](const Billboard* a, const Billboard* b) { return depth(a->position) > depth(b->position); });
        for (const Billboard* b : order) {
            const float h = b->size * 0.5f;
            const uint32_t at = uint32_t(meshVertices.size() - op.vertexBase);
            vertex(b->position - right * h - up * h, 0, 0, b->color);
            vertex(b->position - right * h + up * h, 0, 1, b->color);
            vertex(b->position + right * h + up * h, 1, 1, b->color);
            vertex(b->position + right * h - up * h, 1, 0, b->color);
            quad(at, at + 1, at + 2, at + 3);
        }
        if (points >= 2) {
            const Vector3 eye = worldToCamera.inverse().MultiplyPoint3x4(Vector3());
            const uint32_t at = uint32_t(meshVertices.size() - op.vertexBase);
            for (size_t i = 0; i < points; ++i) {
                const Vector3& p = item.ribbon[i];
                const float t = float(i) / float(points - 1);
                const float width = item.ribbonWidths[0] + (item.ribbonWidths[1] - item.ribbonWidths[0]) * t;
                const Vector3 along = item.ribbon[std::min(i + 1, points - 1)] - item.ribbon[i > 0 ? i - 1 : 0];
                const Vector3 side = Vector3::Cross(along, eye - p).normalized() * (width * 0.5f);
                vertex(p - side, t, 0, Color::white);
                vertex(p + side, t, 1, Color::white);
            }
            for (uint32_t i = 0; i + 1 < points; ++i)
                quad(at + 2 * i, at + 2 * i + 1, at + 2 * i + 3, at + 2 * i + 2);
        }
        op.count = meshIndices.size() - op.first;
        if (op.count) ops.push_back(op);
    }

    // Making draws.

    void SetScissor(const Box& b) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
    }

    void SetStencil(const StencilState& s) {
        glColorMask(s.colorMask & 8 ? GL_TRUE : GL_FALSE, s.colorMask & 4 ? GL_TRUE : GL_FALSE,
                    s.colorMask & 2 ? GL_TRUE : GL_FALSE, s.colorMask & 1 ? GL_TRUE : GL_FALSE);
        if (!s.test) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(s.func, s.ref, s.readMask);
        glStencilOp(GL_KEEP, GL_KEEP, s.pass);
        glStencilMask(s.writeMask);
    }

    // 0 none, 1 source-over, 2 added (colours are premultiplied).
    void SetBlend(int mode) {
        if (mode) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, mode == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }

    // Uploads what was built and makes its draws: placed ones over the whole target, meshes
    // through the camera's viewport and matrices.
    struct CameraFrame {
        Matrix4x4 worldToClip = Matrix4x4::identity;
        Matrix4x4 worldToCamera = Matrix4x4::identity;
        GLint viewport[4] = {0, 0, 0, 0};
        const RenderSettings* settings = nullptr;
        const std::vector<LightRecord>* lights = nullptr;
        Color ambient;
        bool invertCulling = false;
        GlEffectFrame effect;
        Matrix4x4 viewerClip = Matrix4x4::identity;  // the camera's own projection, uncorrected
        GlFog fog;
    };
    void Flush(const CameraFrame* camera) {
        if (!placed.empty()) {
            glBindVertexArray(placedVao);
            glBindBuffer(GL_ARRAY_BUFFER, placedBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(placed.size() * sizeof(PlacedVertex)), placed.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, placedIndexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(placedIndices.size() * 4), placedIndices.data(), GL_STREAM_DRAW);
        }
        if (!meshVertices.empty()) {
            glBindVertexArray(meshVao);
            glBindBuffer(GL_ARRAY_BUFFER, meshBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(meshVertices.size() * sizeof(MeshVertex)), meshVertices.data(),
                         GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(meshIndices.size() * 4), meshIndices.data(), GL_STREAM_DRAW);
            skin.Upload();
        }
        for (const Op& op : ops) {
            if (op.mesh) {
                if (camera) DrawMeshOp(op, *camera);
            } else {
                DrawPlacedOp(op);
            }
        }
        placed.clear();
        placedIndices.clear();
        meshVertices.clear();
        meshIndices.clear();
        ops.clear();
        meshSlots.clear();
        skin.Clear();
    }

    void DrawPlacedOp(const Op& op) {
        GlProgram* program = Program(op.key.kind);
        if (!program || op.key.scissor.Empty()) return;
        glUseProgram(program->Id());
        glViewport(0, 0, targetEntry->width, targetEntry->height);
        SetScissor(op.key.scissor);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        SetBlend(op.key.blend ? 1 : 0);
        SetStencil(op.key.stencil);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, op.key.texture);
        glBindSampler(0, op.key.sampler);
        for (const char* name : {"u_mainTex", "u_atlas", "u_source"})
            if (const int at = program->Uniform(name); at >= 0) glUniform1i(at, 0);
        glBindVertexArray(placedVao);
        glDrawElements(op.mode, GLsizei(op.count), GL_UNSIGNED_INT, reinterpret_cast<const void*>(op.first * 4));
    }

    void DrawMeshOp(const Op& op, const CameraFrame& camera) {
        GlProgram* program = Program(op.kind);
        if (!program || op.key.scissor.Empty()) return;
        const DrawItem& item = *op.item;
        const Material* material = op.material;
        glUseProgram(program->Id());
        glViewport(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]);
        SetScissor(op.key.scissor);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(op.again ? GL_LEQUAL : GL_LESS);
        glDepthMask(op.blend || op.again ? GL_FALSE : GL_TRUE);
        if (op.world || op.cull == MaterialCull::Off)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glCullFace(op.cull == MaterialCull::Front ? GL_FRONT : GL_BACK);
        // A face wound clockwise on the screen faces the camera; the GPU's rows run down here.
        glFrontFace(camera.invertCulling ? GL_CW : GL_CCW);
        SetBlend(op.blendMode);
        SetStencil(op.stencil);
        const Matrix4x4& toWorld = op.world ? Matrix4x4::identity : item.localToWorld;
        const Matrix4x4 toClip = camera.worldToClip * toWorld;
        glUniformMatrix4fv(program->Uniform("u_objectToClip"), 1, GL_FALSE, toClip.m);
        glUniformMatrix4fv(program->Uniform("u_objectToWorld"), 1, GL_FALSE, toWorld.m);
        const Matrix4x4 toView = camera.worldToCamera * toWorld;
        glUniformMatrix4fv(program->Uniform("u_objectToView"), 1, GL_FALSE, toView.m);
        SetFogUniforms(*program, camera.fog);
        float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (!op.worldNormals && !op.world) {
            const Matrix4x4 n = item.localToWorld.inverse().transpose();
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    normal[c * 3 + r] = n(r, c);
        }
        glUniformMatrix3fv(program->Uniform("u_objectToWorldNormal"), 1, GL_FALSE, normal);
        glUniform4f(program->Uniform("u_color"), op.tint.r, op.tint.g, op.tint.b, op.tint.a);
        const bool lit = op.kind == MaterialKind::Lit || op.kind == MaterialKind::Water;
        glUniform1i(program->Uniform("u_lit"), lit ? 1 : 0);
        glUniform1i(program->Uniform("u_blend"), op.blendMode ? 1 : 0);
        if (lit) {
            glUniform3f(program->Uniform("u_ambient"), camera.ambient.r, camera.ambient.g, camera.ambient.b);
            // Directional lights as the direction they travel along (w 0), point lights as their
            // position (w 1) with their range.
            float vectors[32] = {}, colours[32] = {};
            int count = 0;
            for (const LightRecord& l : *camera.lights) {
                const bool point = l.type == int(LightType::Point);
                if ((!point && l.type != int(LightType::Directional)) || !(l.cullingMask & Layers::Bit(item.layer))) continue;
                if (count == 8) {
                    ReportOnce("more than 8 lights light one layer; the first 8 are drawn");
                    break;
                }
                const Vector3 v = point ? l.position : l.direction.normalized();
                float* at = vectors + count * 4;
                at[0] = v.x, at[1] = v.y, at[2] = v.z, at[3] = point ? 1.0f : 0.0f;
                float* c = colours + count * 4;
                c[0] = l.color.r * l.intensity, c[1] = l.color.g * l.intensity, c[2] = l.color.b * l.intensity;
                c[3] = l.range;
                ++count;
            }
            glUniform1i(program->Uniform("u_lightCount"), count);
            glUniform4fv(program->Uniform("u_lightVector"), 8, vectors);
            glUniform4fv(program->Uniform("u_lightColor"), 8, colours);
        }
        if (op.kind == MaterialKind::Mirror || op.kind == MaterialKind::Water) {
            // A surface inside its own reflection (the reflection camera seeing it) is not drawn.
            const std::shared_ptr<Texture> reflection = material ? material->GetTexture("_ReflectionTex") : nullptr;
            GlTexture* e = reflection ? Entry(*reflection) : nullptr;
            if (e && e == targetEntry) return;
            const GLuint texture = e ? Sampled(reflection.get()) : 0;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
            glBindSampler(1, samplers[1][1]);
            SetSurfaceUniforms(*program, op.kind, material, camera.viewerClip * toWorld, texture != 0);
        } else {
            glUniform1i(program->Uniform("u_wave"), 0);
            glUniform1i(program->Uniform("u_reflect"), 0);
        }
        SetEffectUniforms(*program, op.kind, op.material, camera.effect, op.projector, toWorld);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, op.texture);
        glBindSampler(0, op.sampler);
        glUniform1i(program->Uniform("u_mainTex"), 0);
        glBindVertexArray(meshVao);
        glBindBuffer(GL_ARRAY_BUFFER, meshBuffer);
        const size_t at = op.vertexBase * sizeof(MeshVertex);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(at));
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(at + offsetof(MeshVertex, nx)));
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(at + offsetof(MeshVertex, u)));
        glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(at + offsetof(MeshVertex, r)));
        skin.Bind(*program, op.skinned ? &item.joints : nullptr, op.skinFirst);
        glDrawElements(GL_TRIANGLES, GLsizei(op.count), GL_UNSIGNED_INT, reinterpret_cast<const void*>(op.first * 4));
    }

    void ReportText() {
        if (!textFailed) return;
        textFailed = false;
        std::string error;
        GlyphFace::Shared(&error);
        if (reportedText.insert(error).second) Log::Error("[Render] " + error);
    }
};

namespace {

GlRenderer*& Instance() {
    static GlRenderer* renderer = nullptr;
    return renderer;
}

}  // namespace

GlRenderer* GlRenderer::Shared() {
    if (!GlContext::Shared()) return nullptr;
    GlRenderer*& r = Instance();
    // Kept to the end of the process, as the context is.
    if (!r) r = new GlRenderer();
    return r;
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &s.maxTextureSize);
    glDisable(GL_DITHER);
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (int linear = 0; linear < 2; ++linear)
        for (int wrap = 0; wrap < 3; ++wrap) {
            GLuint& sampler = s.samplers[linear][wrap];
            glGenSamplers(1, &sampler);
            const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
            const GLint mode = wrap == 0 ? GL_REPEAT : wrap == 1 ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, mode);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, mode);
        }
    // Point, bilinear and trilinear over mip levels: the nearest level, or a blend of the two nearest.
    for (int filter = 0; filter < 3; ++filter)
        for (int wrap = 0; wrap < 3; ++wrap) {
            GLuint& sampler = s.mipSamplers[filter][wrap];
            glGenSamplers(1, &sampler);
            const GLint mode = wrap == 0 ? GL_REPEAT : wrap == 1 ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
            const GLint minFilter = filter == 0 ? GL_NEAREST_MIPMAP_NEAREST : filter == 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter == 0 ? GL_NEAREST : GL_LINEAR);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, mode);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, mode);
        }
    // The placed geometry's layout is fixed; a mesh's attributes are pointed at its data per draw.
    auto vertexArray = [](GLuint& vao, GLuint& buffer, GLuint& indices, std::initializer_list<GLuint> attributes) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &buffer);
        glGenBuffers(1, &indices);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        for (GLuint a : attributes)
            glEnableVertexAttribArray(a);
    };
    vertexArray(s.placedVao, s.placedBuffer, s.placedIndexBuffer, {kAttribPosition, kAttribUv, kAttribColor});
    glVertexAttribPointer(kAttribPosition, 4, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), nullptr);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                          reinterpret_cast<const void*>(offsetof(PlacedVertex, u)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                          reinterpret_cast<const void*>(offsetof(PlacedVertex, r)));
    vertexArray(s.meshVao, s.meshBuffer, s.meshIndexBuffer, {kAttribPosition, kAttribNormal, kAttribUv, kAttribColor});
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() = default;

size_t GlRenderer::TextureCount() const {
    return state_->textures.size();
}

bool GlRenderer::Begin(Texture& target, Start start) {
    State& s = *state_;
    if (target.Format() != TextureFormat::RGBA32 && target.Format() != TextureFormat::R8) {
        s.ReportOnce("the target \"" + target.GetName() + "\" is neither RGBA32 nor R8; nothing is drawn into it");
        return false;
    }
    GlTexture* e = s.Entry(target);
    if (!e || !s.Framebuffer(*e, target)) return false;
    const bool first = !e->begun;
    if (first) {
        if (!start.black) s.Refresh(target, *e);
        e->begun = true;
        e->opaque = start.opaque;
        s.begun.push_back({&target, e});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
    s.target = &target;
    s.targetEntry = e;
    if (first) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(1.0f);
        glClearStencil(0);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (start.black) {
            glClearColor(0, 0, 0, 1);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
    }
    e->gpuNewer = true;
    // The face is looked up again in each pass (it may have been changed).
    s.faceLooked = false;
    s.face.reset();
    s.atlas.BeginPass();
    return true;
}

// How a camera's draw is made: as it was recorded, or into its depth texture.
struct GlRenderer::View {
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    Color background;
    std::string replacementShader, replacementTag;
    bool depthTexture = false;  // opaque renderers only, their depth encoded
};

void GlRenderer::DrawCamera(const CameraDraw& draw, const std::vector<LightRecord>& lights,
                            const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors) {
    State& s = *state_;
    if (!s.targetEntry) return;
    DrawView(draw, {draw.pixelRect, draw.clearFlags, draw.background, draw.replacementShader, draw.replacementTag},
             lights, settings, projectors);
    // Its depth texture: the opaque renderers again, through the depth program, over a clear to
    // the far plane (16 bits of 1: red and green 255).
    Texture* outer = s.target;
    const std::shared_ptr<Texture>& depth = draw.depthTexture;
    if (!depth || depth.get() == outer || !Begin(*depth, {true, true})) return;
    DrawView(draw,
             {Rect(0, 0, float(depth->Width()), float(depth->Height())), CameraClearFlags::SolidColor, Color(1, 1, 0, 1),
              kDepthShader, "", true},
             lights, settings, projectors);
    Begin(*outer);
}

void GlRenderer::DrawView(const CameraDraw& draw, const View& v, const std::vector<LightRecord>& lights,
                          const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors) {
    State& s = *state_;
    if (!s.targetEntry) return;
    const int width = s.targetEntry->width, height = s.targetEntry->height;
    Mapping base;
    base.viewport = v.pixelRect;
    base.targetHeight = height;
    const Box view = base.ViewportBox().Intersect({0, 0, width, height});
    if (v.clearFlags != CameraClearFlags::Nothing && !view.Empty()) {
        // A clear of the whole target is the driver's fast clear; a part of it, a scissored one.
        if (view == Box{0, 0, width, height})
            glDisable(GL_SCISSOR_TEST);
        else
            s.SetScissor(view);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (v.clearFlags == CameraClearFlags::SolidColor || v.clearFlags == CameraClearFlags::Skybox) {
            // The background's bytes, premultiplied, as the CPU pixels round them.
            // The sky and the camera's fog colour the clear of what the camera shows, not its depth texture.
            const Color c = v.depthTexture ? v.background
                                           : FoggedClear(draw, v.clearFlags == CameraClearFlags::Skybox ? SkyColor(draw)
                                                                                                    : v.background);
            const uint32_t a = Byte(c.a);
            glClearColor(Mul(Byte(c.r), a) / 255.0f, Mul(Byte(c.g), a) / 255.0f, Mul(Byte(c.b), a) / 255.0f, a / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
    }
    // The viewport of whole pixels around the pixel rect (rows from the top, as the GPU's run
    // here); a correction in clip space keeps the rect's own fractions and turns y down.
    State::CameraFrame frame;
    const Rect& r = v.pixelRect;
    const float top = float(height) - r.yMax(), bottom = float(height) - r.y;
    const int vx0 = int(std::floor(r.x)), vy0 = int(std::floor(top));
    const int vw = int(std::ceil(r.xMax())) - vx0, vh = int(std::ceil(bottom)) - vy0;
    Matrix4x4 correction = Matrix4x4::identity;
    if (vw > 0 && vh > 0) {
        // x' = sx x + tx w, y' = sy y + ty w: the pixel rect's edges where the whole pixels' are.
        const float sx = r.width / float(vw), sy = -r.height / float(vh);
        correction(0, 0) = sx;
        correction(0, 3) = sx + 2.0f * (r.x - float(vx0)) / float(vw) - 1.0f;
        correction(1, 1) = sy;
        correction(1, 3) = (2.0f * (bottom - float(vy0)) - r.height) / float(vh) - 1.0f;
    }
    const Matrix4x4 worldToClip = draw.projection * draw.worldToCamera;
    frame.worldToClip = correction * (draw.clipToPlane ? DrawProjection(draw) * draw.worldToCamera : worldToClip);
    frame.viewerClip = worldToClip;
    frame.fog = FogOf(draw, settings);
    frame.viewport[0] = vx0, frame.viewport[1] = vy0, frame.viewport[2] = std::max(vw, 0), frame.viewport[3] = std::max(vh, 0);
    frame.lights = &lights;
    frame.worldToCamera = draw.worldToCamera;
    frame.settings = &settings;
    frame.ambient = settings.ambientLight * settings.ambientIntensity;
    frame.invertCulling = draw.invertCulling;
    frame.effect = EffectFrameOf(draw);
    frame.effect.encodeDepth = v.depthTexture;

    // A replacement shader draws the renderers its tag matches with its program and leaves out
    // the rest (particles and trails too); a renderer's further materials draw over its first.
    const bool replaced = !v.replacementShader.empty();
    auto first = [](const DrawItem& item) { return item.materials.empty() ? nullptr : item.materials[0].get(); };
    auto hasMesh = [](const DrawItem& item) { return item.kind == DrawKind::Renderer && item.mesh; };
    auto queue = [&](const DrawItem& item) { return QueueOf(first(item)); };
    const bool meshes = vw > 0 && vh > 0;
    auto addRenderer = [&](const DrawItem& item, bool blend) {
        MaterialKind kind = MeshKindOf(first(item));
        if (replaced && !ReplacedKind(v.replacementShader, v.replacementTag, first(item), kind)) return;
        s.AddMesh(item, blend, view, first(item), kind);
        if (replaced) return;
        for (size_t i = 1; i < item.materials.size(); ++i) {
            const Material* m = item.materials[i].get();
            const MaterialKind k = MeshKindOf(m);
            s.AddMesh(item, blend || k == MaterialKind::Hologram || QueueOf(m) > kLastOpaqueQueue, view, m, k, true);
        }
    };
    std::vector<const DrawItem*> opaque;
    for (const DrawItem& item : draw.items)
        if (hasMesh(item) && queue(item) <= kLastOpaqueQueue) opaque.push_back(&item);
    // By queue, then near before far: hidden pixels fail the depth test before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        const int qa = queue(*a), qb = queue(*b);
        return qa != qb ? qa < qb : a->distance < b->distance;
    });
    if (meshes)
        for (const DrawItem* item : opaque)
            addRenderer(*item, false);
    // Projectors over the opaque surfaces of the layers they take.
    if (meshes && !replaced)
        for (const ProjectorRecord& p : projectors) {
            MaterialKind kind;
            if (!p.material || !FindMaterialKind(p.material->ShaderName(), kind) || kind != MaterialKind::Projector)
                continue;
            for (const DrawItem* item : opaque)
                if (!(p.ignoreLayers & Layers::Bit(item->layer)))
                    if (Op* op = s.AddMesh(*item, false, view, p.material.get(), kind, true)) op->projector = &p;
        }
    // The overlay kind's canvas graphics come last of all.
    bool overlays = false;
    if (!v.depthTexture)
        for (const DrawItem& item : draw.items) {
            if (hasMesh(item)) {
                if (meshes && queue(item) > kLastOpaqueQueue) addRenderer(item, true);
            } else if (item.kind == DrawKind::Renderer) {
                if (meshes && !replaced) s.AddEffect(item, draw.worldToCamera, view);
            } else {
                overlays |= s.AddCanvas(item, worldToClip, base, view, false);
            }
        }
    if (overlays)
        for (const DrawItem& item : draw.items)
            s.AddCanvas(item, worldToClip, base, view, true);
    s.Flush(&frame);
    s.ReportText();
}

void GlRenderer::DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines) {
    State& s = *state_;
    if (!s.targetEntry || lines.empty()) return;
    Mapping m;
    m.toClip = draw.projection * draw.worldToCamera;
    m.viewport = draw.pixelRect;
    m.targetHeight = s.targetEntry->height;
    PlacedKey key;
    key.kind = MaterialKind::Line;
    key.texture = s.white;
    key.blend = false;
    key.scissor = m.ViewportBox().Intersect({0, 0, s.targetEntry->width, s.targetEntry->height});
    const size_t first = s.placedIndices.size();
    for (const DebugDraw::Line& line : lines) {
        float x0, y0, x1, y1;
        if (!m.Map(line.start, x0, y0) || !m.Map(line.end, x1, y1)) continue;
        // Through the pixels' centres, as the pixels the line crosses are counted.
        s.placedIndices.push_back(uint32_t(s.placed.size()));
        s.placed.push_back(s.Place(x0 + 0.5f, y0 + 0.5f, 0, 0, line.color));
        s.placedIndices.push_back(uint32_t(s.placed.size()));
        s.placed.push_back(s.Place(x1 + 0.5f, y1 + 0.5f, 0, 0, line.color));
    }
    s.AddPlaced(key, first, s.placedIndices.size() - first, GL_LINES);
    s.Flush(nullptr);
}

void GlRenderer::DrawOverlay(const std::vector<DrawItem>& items) {
    State& s = *state_;
    if (!s.targetEntry) return;
    const int width = s.targetEntry->width, height = s.targetEntry->height;
    Mapping base;
    base.viewport = Rect(0, 0, float(width), float(height));
    base.targetHeight = height;
    const Matrix4x4 toClip = Matrix4x4::Ortho(0, float(width), 0, float(height), -1e6f, 1e6f);
    bool overlays = false;
    for (const DrawItem& item : items)
        overlays |= s.AddCanvas(item, toClip, base, {0, 0, width, height}, false);
    if (overlays)
        for (const DrawItem& item : items)
            s.AddCanvas(item, toClip, base, {0, 0, width, height}, true);
    s.Flush(nullptr);
    s.ReportText();
}

void GlRenderer::Finish(bool readBack) {
    State& s = *state_;
    for (const State::Begun& b : s.begun) {
        // Only the first target may wait on the GPU; those begun inside its draws (cameras' depth
        // textures) are read back for the code that reads them.
        if (readBack || &b != &s.begun.front()) s.ReadBack(*b.texture, *b.entry, {0, 0, b.entry->width, b.entry->height});
        b.entry->begun = false;
    }
    s.begun.clear();
    s.target = nullptr;
    s.targetEntry = nullptr;
    s.CheckErrors();
    s.Sweep();
}

void GlRenderer::ReadBack(Texture& target) {
    State& s = *state_;
    if (target.Width() <= 0 || target.Height() <= 0) return;
    auto it = s.textures.find(target.PixelStorage().lock().get());
    if (it == s.textures.end() || !it->second.gpuNewer || !it->second.framebuffer) return;
    s.ReadBack(target, it->second, {0, 0, it->second.width, it->second.height});
}

void GlRenderer::DrawCommand(const engine::DrawCommand& c, Texture& target) {
    State& s = *state_;
    if (c.kind == DrawCommandKind::Clear) return;  // the clear fills the pixels itself
    // Copies and drawn textures of nothing draw nothing.
    if ((c.kind == DrawCommandKind::Blit || c.kind == DrawCommandKind::DrawTexture) && !c.source) return;
    const bool blit = c.kind == DrawCommandKind::Blit;
    // A blit onto its own storage copies each pixel onto itself.
    if (blit && c.source->PixelStorage().lock() == target.PixelStorage().lock()) return;
    MaterialKind kind = MaterialKind::Copy;
    MaterialKind named;
    if (blit && c.material && c.pass >= 0 && c.pass <= 2 && FindMaterialKind(c.material->ShaderName(), named) &&
        named == MaterialKind::Blur && c.source->Width() == target.Width() && c.source->Height() == target.Height())
        kind = MaterialKind::Blur;
    // Without its program the command is skipped, the target left as it is.
    GlProgram* program = s.Program(kind);
    if (!program) return;
    if (!s.begun.empty()) Finish(true);
    // Every pixel of a blit is written: what the target held is not uploaded.
    if (!Begin(target, {blit, false})) return;
    const int width = s.targetEntry->width, height = s.targetEntry->height;
    const Box whole{0, 0, width, height};
    Box region = whole;
    PlacedKey key;
    key.kind = kind;
    key.scissor = whole;
    if (blit) {
        key.blend = false;
        if (kind == MaterialKind::Blur) {
            glUseProgram(program->Id());
            glUniform1i(program->Uniform("u_pass"), c.pass);
            const float spread = std::max(0.0f, c.material->GetFloat("_DownSampleValue"));
            glUniform1i(program->Uniform("u_reach"), 1 + int(std::lround(spread)));
        }
        key.texture = s.Sampled(c.source.get());
        key.sampler = s.SamplerOf(c.source.get());
        const size_t base = s.placed.size();
        const Color white = Color::white;
        s.placed.push_back(s.Place(0, 0, 0, 0, white));
        s.placed.push_back(s.Place(float(width), 0, 1, 0, white));
        s.placed.push_back(s.Place(float(width), float(height), 1, 1, white));
        s.placed.push_back(s.Place(0, float(height), 0, 1, white));
        const size_t first = s.placedIndices.size();
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            s.placedIndices.push_back(uint32_t(base) + i);
        s.AddPlaced(key, first, 6);
    } else {
        Mapping map;
        map.viewport = Rect(0, 0, float(width), float(height));
        map.targetHeight = height;
        map.toClip = c.projection * c.modelView;
        std::shared_ptr<Texture> texture = c.kind == DrawCommandKind::DrawTexture ? c.source
                                           : c.material                          ? c.material->MainTexture()
                                                                                 : nullptr;
        key.texture = s.Sampled(texture.get());
        key.sampler = s.SamplerOf(texture.get());
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        // A quad whose corners can all be placed, in pixels with its uvs.
        auto quad = [&](const Vector3 (&p)[4], const Vector2 (&uv)[4]) {
            float x[4], y[4];
            for (int k = 0; k < 4; ++k)
                if (!map.Map(p[k], x[k], y[k])) return;
            const size_t base = s.placed.size();
            for (int k = 0; k < 4; ++k) {
                s.placed.push_back(s.Place(x[k], y[k], uv[k].x, 1.0f - uv[k].y, Color::white));
                if (!any) minX = maxX = x[k], minY = maxY = y[k], any = true;
                minX = std::min(minX, x[k]), maxX = std::max(maxX, x[k]), minY = std::min(minY, y[k]), maxY = std::max(maxY, y[k]);
            }
            const size_t first = s.placedIndices.size();
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
                s.placedIndices.push_back(uint32_t(base) + i);
            s.AddPlaced(key, first, 6);
        };
        if (c.kind == DrawCommandKind::DrawTexture) {
            // The rect's first y edge shows the source's top: upright under the pixel matrix. The
            // borders (pixels of the rect and of the texture alike) keep the corners unscaled:
            // nine pieces, the middle ones stretched.
            const Rect& r = c.screenRect;
            const Rect& uv = c.sourceRect;
            const float tw = c.source->Width() > 0 ? float(c.source->Width()) : 1.0f;
            const float th = c.source->Height() > 0 ? float(c.source->Height()) : 1.0f;
            const float xs[4] = {r.x, r.x + float(c.borderLeft), r.xMax() - float(c.borderRight), r.xMax()};
            const float ys[4] = {r.y, r.y + float(c.borderTop), r.yMax() - float(c.borderBottom), r.yMax()};
            const float us[4] = {uv.x, uv.x + float(c.borderLeft) / tw, uv.xMax() - float(c.borderRight) / tw, uv.xMax()};
            const float vs[4] = {uv.yMax(), uv.yMax() - float(c.borderTop) / th, uv.y + float(c.borderBottom) / th, uv.y};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
                    quad({{xs[i], ys[j], 0}, {xs[i + 1], ys[j], 0}, {xs[i + 1], ys[j + 1], 0}, {xs[i], ys[j + 1], 0}},
                         {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}});
                }
        } else {
            for (size_t i = 0; i + 3 < c.vertices.size(); i += 4) {
                const ImmediateVertex* v = &c.vertices[i];
                quad({v[0].position, v[1].position, v[2].position, v[3].position}, {v[0].uv, v[1].uv, v[2].uv, v[3].uv});
            }
        }
        // Only the pixels the quads can touch are read back.
        region = any ? whole.Intersect(Box{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1,
                                           int(std::ceil(maxX)) + 1, int(std::ceil(maxY)) + 1})
                     : Box{};
    }
    if (key.texture) s.Flush(nullptr);
    GlTexture* e = s.targetEntry;
    s.ReadBack(target, *e, region);
    e->begun = false;
    s.begun.clear();
    s.target = nullptr;
    s.targetEntry = nullptr;
    s.CheckErrors();
}

}  // namespace engine
