#include "engine/render/RenderPasses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRules.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PassMaths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/text/Utf.h"
#include "engine/world/TagsAndLayers.h"

namespace engine {
namespace {

// The pixels whose centres lie in [minX, maxX) x [minY, maxY).
PixelBox CentresIn(float minX, float minY, float maxX, float maxY) {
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
    PixelBox ViewportBox() const {
        return CentresIn(viewport.x, float(targetHeight) - viewport.yMax(), viewport.xMax(),
                         float(targetHeight) - viewport.y);
    }
};

// Bytes of premultiplied colour, rounded as the CPU pixels are.
uint32_t Byte(float c) {
    if (!(c > 0.0f)) return 0;
    if (c >= 1.0f) return 255;
    return uint32_t(c * 255.0f + 0.5f);
}
uint32_t Mul(uint32_t c, uint32_t a) {
    return (c * a + 127) / 255;
}

Color VertexColor(const UiVertex& v) {
    return Color(v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f);
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

// The kinds drawn by the mesh program, which lays over, fogs and reflects by its features.
bool MeshProgramKind(MaterialKind kind) {
    return kind == MaterialKind::Lit || kind == MaterialKind::Unlit || kind == MaterialKind::Particle ||
           kind == MaterialKind::Mirror || kind == MaterialKind::Water;
}

// The hologram's look where its material says nothing.
const Color kHologramColor(0.2f, 0.8f, 1.0f, 0.25f);
const Color kHologramRim(0.4f, 0.9f, 1.0f, 1.0f);
constexpr float kHologramRimPower = 2.0f;
constexpr float kHologramScanSpacing = 0.1f;
constexpr float kHologramScanStrength = 0.5f;

// What a run of placed triangles draws with: consecutive runs that agree draw as one.
struct PlacedKey {
    MaterialKind kind = MaterialKind::Ui;
    const Texture* texture = nullptr;
    PixelBox scissor;
    StencilState stencil;
    bool blend = true;
};

// A canvas item's placed geometry as it was last made, with all it was made from: made again only
// when any of that changed (its batches' meshes, textures, materials, matrices, tints, alphas and
// clips, the camera's matrix and viewport, the target, the glyph atlas and its face). What it holds
// of the batches keeps them alive, so an address met again is the same object.
struct Placement {
    struct Batch {
        std::shared_ptr<const CanvasMesh> mesh;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;
        uint64_t materialChanges = 0;
        Matrix4x4 localToCanvas;
        Color tint;
        float alpha = 1;
        bool clipped = false;
        Rect clipRect;
        bool text = false;
    };
    struct Run {
        PlacedKey key;
        Primitive primitive;
        uint32_t first, count;  // in its indices
    };
    bool valid = false;
    uint64_t used = 0;
    Matrix4x4 worldToClip, canvasToWorld;
    Rect viewport;
    int targetHeight = 0, width = 0, height = 0;
    PixelBox view;
    const Texture* target = nullptr;
    uint64_t atlasGeneration = 0;
    const GlyphFace* face = nullptr;
    std::vector<Batch> batches;
    std::vector<PlacedVertex> vertices;
    std::vector<uint32_t> indices;  // from its first vertex
    std::vector<Run> runs;
    bool later = false;
};

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Holder {
    std::shared_ptr<RenderBackend> backend;
    std::unique_ptr<RenderPasses> passes;
};
// Kept to the end of the process, as the GL context the backend may hold.
Holder& Installation() {
    static Holder* holder = new Holder;
    return *holder;
}

}  // namespace

void RenderBackend::Install(std::shared_ptr<RenderBackend> backend) {
    Holder& h = Installation();
    h.passes.reset();
    h.backend = std::move(backend);
}

RenderBackend* RenderBackend::Installed() {
    return Installation().backend.get();
}

std::shared_ptr<RenderBackend> RenderBackend::InstalledShared() {
    return Installation().backend;
}

RenderPasses* RenderPasses::Ready() {
    Holder& h = Installation();
    if (!h.backend || !h.backend->Ready()) return nullptr;
    if (!h.passes) h.passes = std::make_unique<RenderPasses>(h.backend);
    return h.passes.get();
}

void RenderPasses::Collect() {
    Holder& h = Installation();
    if (!h.passes) return;
    h.passes->Finish();
    h.backend->Collect();
}

// What the draws of a pass are built in.
struct RenderPasses::Builder {
    explicit Builder(RenderBackend& b) : backend(b) {}

    RenderBackend& backend;
    DrawList list;
    MeshCache meshes;
    uint64_t flushes = 0;
    GlyphAtlas atlas;
    std::shared_ptr<GlyphFace> face;
    bool faceLooked = false, textFailed = false;
    std::set<std::string> reported;
    Texture* target = nullptr;
    int width = 0, height = 0;
    bool inPass = false;
    // The canvases' placed geometry, by canvas and by whether it is the overlay kind's.
    std::map<std::pair<const void*, bool>, Placement> placements;
    Placement* recording = nullptr;
    uint64_t finishes = 0;
    std::vector<std::pair<int, const DrawItem*>> opaque;         // a camera's opaque renderers by queue
    std::vector<int> queues;                                     // of its items
    std::vector<std::pair<float, const Billboard*>> billboards;  // a particle system's, by depth
    std::u16string units;                                        // a label's text

    // What a material's shader and properties make of its draws, looked up by name once and kept
    // while the material is the same object, unchanged, and no shader or material kind was
    // defined since: a frame would otherwise look each of its draws' up again.
    struct MaterialFacts {
        std::weak_ptr<Material> owner;  // the same control block: the same material, alive
        uint64_t changes = 0, definitions = 0;
        int shaderQueue = 2000;  // the queue when the material sets none
        MaterialKind kind = MaterialKind::Lit;
        StencilState stencil;
        Color tint;  // without a property block's
    };
    std::unordered_map<const Material*, MaterialFacts> facts;
    std::vector<const MaterialFacts*> firstFacts;  // of a camera's items' first materials

    const MaterialFacts* FactsOf(const std::shared_ptr<Material>& m) {
        if (!m) return nullptr;
        MaterialFacts& f = facts[m.get()];
        const uint64_t definitions = Shader::Definitions();
        if (!f.owner.owner_before(m) && !m.owner_before(f.owner) && !f.owner.expired() &&
            f.changes == m->Changes() && f.definitions == definitions)
            return &f;
        f.owner = m;
        f.changes = m->Changes();
        f.definitions = definitions;
        f.shaderQueue = ShaderQueueOf(*m);
        f.kind = MeshKindOf(m.get());
        f.stencil = StencilOf(m.get());
        DrawItem untinted;
        f.tint = engine::TintOf(untinted, m.get());
        return &f;
    }
    static int QueueOf(const Material* m, const MaterialFacts* f) {
        return f && m->renderQueue < 0 ? f->shaderQueue : engine::QueueOf(m);
    }
    static Color TintOf(const DrawItem& item, const Material* m, const MaterialFacts* f) {
        return f && !item.hasBlockTint ? f->tint : engine::TintOf(item, m);
    }

    // The camera being drawn: its matrices, viewport and the values its draws share.
    struct CameraFrame {
        Matrix4x4 worldToClip = Matrix4x4::identity;
        Matrix4x4 worldToCamera = Matrix4x4::identity;
        Matrix4x4 viewerClip = Matrix4x4::identity;  // the camera's own projection, uncorrected
        PixelBox viewport;
        bool invertCulling = false;
        bool fogged = false;
        bool encodeDepth = false;
        const std::vector<LightRecord>* lights = nullptr;
        uint32_t fogAt = 0, ambientAt = 0, eyeAt = 0, clipRangeAt = 0;
        std::array<int64_t, 32> lightsAt{};  // by layer: where its lights' values start, -1 until made
    };

    void ReportOnce(const std::string& text) {
        if (reported.insert(text).second) Log::Warning("[Render] " + text);
    }

    // Values.

    uint32_t Values(const float* v, size_t n) {
        const uint32_t at = uint32_t(list.values.size());
        list.values.insert(list.values.end(), v, v + n);
        return at;
    }
    uint32_t Values(std::initializer_list<float> v) { return Values(v.begin(), v.size()); }
    void Use(Uniform id, uint32_t at, uint16_t count = 1) { list.uniforms.push_back({id, count, at}); }
    void Put(Uniform id, std::initializer_list<float> v) { Use(id, Values(v)); }
    void Put(Uniform id, const Matrix4x4& m) { Use(id, Values(m.m, 16)); }
    void Put(Uniform id, const Color& c) { Put(id, {c.r, c.g, c.b, c.a}); }

    // Placed geometry.

    // Pixels (x right, y down) to clip space of a viewport over the whole target; s and t are
    // the texture's coordinates on the GPU (t from its first row, the top).
    PlacedVertex Place(float px, float py, float s, float t, Color c) const {
        const float w = float(width), h = float(height);
        return {px / w * 2.0f - 1.0f, py / h * 2.0f - 1.0f, 0.0f, 1.0f, s, t, c.r, c.g, c.b, c.a};
    }

    // The texture a draw samples, or false when it is the target being drawn into (that draw is
    // skipped).
    bool Samplable(const Texture* t) {
        if (!t || !target || t->Width() <= 0 || t->Height() <= 0 || !t->SharesStorageWith(*target))
            return true;
        ReportOnce("the texture \"" + t->GetName() +
                   "\" is drawn into while it is drawn from; that draw is skipped");
        return false;
    }

    // Appends indices of placed vertices to the run of their key.
    void AddPlaced(const PlacedKey& key, size_t first, size_t count,
                   Primitive primitive = Primitive::Triangles) {
        if (count == 0) return;
        if (recording) recording->runs.push_back({key, primitive, uint32_t(first), uint32_t(count)});
        const BlendMode blend = key.blend ? BlendMode::Over : BlendMode::Off;
        if (!list.draws.empty()) {
            GpuDraw& last = list.draws.back();
            if (last.source == VertexSource::Placed && last.primitive == primitive &&
                last.uniformCount == 0 && last.program.kind == key.kind && last.textures[0] == key.texture &&
                last.scissor == key.scissor && last.stencil == key.stencil && last.blend == blend &&
                last.first + last.count == first) {
                last.count += uint32_t(count);
                return;
            }
        }
        GpuDraw d;
        d.program = {key.kind, 0};
        d.source = VertexSource::Placed;
        d.primitive = primitive;
        d.first = uint32_t(first);
        d.count = uint32_t(count);
        d.viewport = {0, 0, width, height};
        d.scissor = key.scissor;
        d.blend = blend;
        d.stencil = key.stencil;
        d.textures[0] = key.texture;
        d.firstUniform = uint32_t(list.uniforms.size());
        list.draws.push_back(d);
    }

    // A canvas mesh's triangles whose corners can all be placed.
    void AddCanvasMesh(const CanvasBatch& b, const Mapping& map, const PlacedKey& key) {
        const CanvasMesh& mesh = *b.mesh;
        const size_t n = mesh.vertices.size();
        const size_t base = list.placed.size();
        std::vector<char> ok(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const UiVertex& v = mesh.vertices[i];
            float x = 0, y = 0;
            ok[i] = map.Map(v.position, x, y);
            const Color c = VertexColor(v);
            list.placed.push_back(
                Place(x, y, v.uv0.x, 1.0f - v.uv0.y,
                      Color(c.r * b.tint.r, c.g * b.tint.g, c.b * b.tint.b, c.a * b.tint.a * b.alpha)));
        }
        std::vector<uint32_t>& indices = list.placedIndices;
        const size_t first = indices.size();
        auto valid = [&](int i) { return i >= 0 && size_t(i) < n && ok[size_t(i)]; };
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const int i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
            indices.insert(indices.end(), {uint32_t(base + size_t(i0)), uint32_t(base + size_t(i1)),
                                           uint32_t(base + size_t(i2))});
        }
        AddPlaced(key, first, indices.size() - first);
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
        key.texture = atlas.Pixels().get();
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
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
                minU = std::min(minU, v.uv0.x), minV = std::min(minV, v.uv0.y);
            }
            if (!ok) continue;
            const int col = int(std::lround(minU * 256.0f)), row = int(std::lround(minV * 256.0f));
            if (col < 0 || col > 255 || row < 0 || row > 255) continue;
            const char16_t unit = char16_t(row * 256 + col);
            const Color color =
                VertexColor(mesh.vertices[size_t(mesh.indices[q])]) * b.tint * Color(1, 1, 1, b.alpha);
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
            if (!AddGlyph(key, cp, left, top, h, c)) return;
        }
    }

    // The glyph of a code point with an em of h pixels whose box's top left is at (left, top), laid
    // over in its colour through the coverage; false when there is no face to draw texts with.
    bool AddGlyph(PlacedKey& key, char32_t cp, float left, float top, float h, const Color& c) {
        if (!faceLooked) {
            faceLooked = true;
            face = GlyphFace::Shared();
        }
        if (!face) {
            textFailed = true;
            return false;
        }
        const GlyphAtlas::Slot* g = atlas.Find(face, cp, int(std::lround(h)));
        if (!g) return true;
        // A full atlas started again holds its glyphs in a new texture.
        key.texture = atlas.Pixels().get();
        const float side = float(atlas.Side());
        const float x0 = float(std::lround(left) + g->left);
        const float y0 = float(std::lround(top + 0.8f * h) - g->top);
        const float x1 = x0 + float(g->width), y1 = y0 + float(g->height);
        const float u0 = float(g->x) / side, v0 = float(g->y) / side;
        const float u1 = float(g->x + g->width) / side, v1 = float(g->y + g->height) / side;
        const size_t base = list.placed.size();
        list.placed.push_back(Place(x0, y0, u0, v0, c));
        list.placed.push_back(Place(x1, y0, u1, v0, c));
        list.placed.push_back(Place(x1, y1, u1, v1, c));
        list.placed.push_back(Place(x0, y1, u0, v1, c));
        const size_t first = list.placedIndices.size();
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            list.placedIndices.push_back(uint32_t(base) + i);
        AddPlaced(key, first, 6);
        return true;
    }

    // A label of the immediate GUI in the pixels of the target (from its top left): its lines of
    // 1.2 em from the rect's top left, wrapped at words to its width (a word longer than a line
    // at characters), the glyphs' advances those of the text generator, cut off at its edges.
    void AddLabel(const GuiLabel& label) {
        const Rect& r = label.rect;
        PlacedKey key;
        key.kind = MaterialKind::Text;
        key.scissor = CentresIn(r.x, r.y, r.xMax(), r.yMax()).Intersect({0, 0, width, height});
        if (key.scissor.Empty() || !(label.color.a > 0)) return;
        const float em = float(label.fontSize > 0 ? label.fontSize : GuiStyle::kDefaultFontSize);
        const float lineHeight = 1.2f * em;
        Utf8ToUtf16(label.text, units);
        // The code point at i and the units it takes.
        auto at = [&](size_t i, size_t& n) -> char32_t {
            n = 1;
            const char16_t u = units[i];
            if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
                n = 2;
                return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            }
            return u;
        };
        auto advance = [&](char32_t cp) { return cp < 0x80 ? 0.5f * em : em; };
        auto breaks = [](char32_t cp) { return cp == ' ' || cp == '\n'; };
        float x = r.x, y = r.y;
        for (size_t i = 0, n = 1; i < units.size() && y < r.yMax(); i += n) {
            const char32_t cp = at(i, n);
            if (cp == '\n') {
                x = r.x, y += lineHeight;
                continue;
            }
            float needed = advance(cp);
            if (!breaks(cp) && (i == 0 || breaks(units[i - 1]))) {
                // A word starts: on the next line when it does not fit on this one.
                needed = 0;
                for (size_t j = i, m = 1; j < units.size(); j += m) {
                    const char32_t w = at(j, m);
                    if (breaks(w)) break;
                    needed += advance(w);
                }
            }
            if (!breaks(cp) && x > r.x && x + std::min(needed, r.width) > r.xMax()) x = r.x, y += lineHeight;
            if (y >= r.yMax()) break;
            if (cp > 0x20 && !AddGlyph(key, cp, x, y, em, label.color)) return;
            x += advance(cp);
        }
    }

    // Whether a canvas item's placement was made from what it is drawn from now.
    bool SamePlacement(const Placement& p, const DrawItem& item, const Matrix4x4& worldToClip,
                       const Mapping& base, const PixelBox& view) {
        if (!p.valid || p.target != target || p.width != width || p.height != height ||
            p.targetHeight != base.targetHeight || !(p.view == view) ||
            !SameBytes(p.viewport, base.viewport) || !SameBytes(p.worldToClip, worldToClip) ||
            !SameBytes(p.canvasToWorld, item.canvasToWorld) || p.atlasGeneration != atlas.Generation() ||
            p.batches.size() != item.batches.size())
            return false;
        size_t i = 0;
        bool text = false;
        for (const CanvasBatch& b : item.batches) {
            const Placement::Batch& k = p.batches[i++];
            if (k.mesh != b.mesh || k.texture != b.texture || k.material != b.material ||
                (b.material && k.materialChanges != b.material->Changes()) ||
                !SameBytes(k.localToCanvas, b.localToCanvas) || !SameBytes(k.tint, b.tint) ||
                !SameBytes(k.alpha, b.alpha) || k.clipped != b.clipped ||
                (b.clipped && !SameBytes(k.clipRect, b.clipRect)) || k.text != !b.font.empty())
                return false;
            text = text || k.text;
        }
        if (!text) return true;
        if (!faceLooked) {
            faceLooked = true;
            face = GlyphFace::Shared();
        }
        return face && face.get() == p.face;
    }

    // One canvas item through a camera (or the overlay's pixel mapping): the batches of the
    // overlay kind, or the others; true when there were overlay ones it left for later. Placed
    // as it was the last time when nothing it is made from changed since.
    bool AddCanvas(const DrawItem& item, const Matrix4x4& worldToClip, const Mapping& base,
                   const PixelBox& view, bool overlays) {
        if (item.kind != DrawKind::Canvas) return false;
        Placement& p = placements[{item.source.Get(), overlays}];
        p.used = finishes;
        if (SamePlacement(p, item, worldToClip, base, view)) {
            const uint32_t at = uint32_t(list.placed.size());
            list.placed.insert(list.placed.end(), p.vertices.begin(), p.vertices.end());
            for (const Placement::Run& r : p.runs) {
                const size_t first = list.placedIndices.size();
                for (uint32_t k = r.first; k < r.first + r.count; ++k)
                    list.placedIndices.push_back(p.indices[k] + at);
                AddPlaced(r.key, first, r.count, r.primitive);
            }
            return p.later;
        }
        p.valid = false;
        p.runs.clear();
        const size_t vertexBase = list.placed.size(), indexBase = list.placedIndices.size();
        const bool failedBefore = textFailed;
        recording = &p;
        p.later = PlaceCanvas(item, worldToClip, base, view, overlays);
        recording = nullptr;
        for (Placement::Run& r : p.runs)
            r.first -= uint32_t(indexBase);
        p.vertices.assign(list.placed.begin() + long(vertexBase), list.placed.end());
        p.indices.clear();
        for (size_t k = indexBase; k < list.placedIndices.size(); ++k)
            p.indices.push_back(list.placedIndices[k] - uint32_t(vertexBase));
        p.batches.clear();
        bool text = false;
        for (const CanvasBatch& b : item.batches) {
            p.batches.push_back({b.mesh, b.texture, b.material, b.material ? b.material->Changes() : 0,
                                 b.localToCanvas, b.tint, b.alpha, b.clipped, b.clipRect, !b.font.empty()});
            text = text || !b.font.empty();
        }
        p.worldToClip = worldToClip;
        p.canvasToWorld = item.canvasToWorld;
        p.viewport = base.viewport;
        p.targetHeight = base.targetHeight;
        p.width = width, p.height = height;
        p.view = view;
        p.target = target;
        p.atlasGeneration = atlas.Generation();
        p.face = face.get();
        // A text whose face is missing, or that left glyphs out, is placed again each time.
        p.valid = !(textFailed && !failedBefore) && (!text || face) && !atlas.Full();
        return p.later;
    }

    // Drops the placements of canvases not drawn for a while.
    void ForgetPlacements() {
        ++finishes;
        std::erase_if(placements, [&](const auto& e) { return finishes - e.second.used > 8; });
        std::erase_if(facts, [](const auto& e) { return e.second.owner.expired(); });
    }

    bool PlaceCanvas(const DrawItem& item, const Matrix4x4& worldToClip, const Mapping& base,
                     const PixelBox& view, bool overlays) {
        const Matrix4x4 canvasToClip = worldToClip * item.canvasToWorld;
        bool later = false;
        for (const CanvasBatch& b : item.batches) {
            if (!b.mesh || b.mesh->vertices.empty()) continue;
            const bool overlay = IsOverlayMaterial(b.material.get());
            if (overlay != overlays) {
                later |= overlay;
                continue;
            }
            PixelBox clip = view;
            if (b.clipped) {
                Mapping cm = base;
                cm.toClip = canvasToClip;
                const Rect& r = b.clipRect;
                const Vector3 corners[4] = {
                    {r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
                float minX = 0, minY = 0, maxX = 0, maxY = 0;
                bool ok = true;
                for (int k = 0; k < 4; ++k) {
                    float x = 0, y = 0;
                    if (!cm.Map(corners[k], x, y)) ok = false;
                    if (k == 0) minX = maxX = x, minY = maxY = y;
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                    maxY = std::max(maxY, y);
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
            if (!Samplable(b.texture.get())) continue;
            key.texture = b.texture.get();
            AddCanvasMesh(b, m, key);
        }
        return later;
    }

    // Meshes.

    // The lights of a layer, as the lit programs take them: directional lights as the direction
    // they travel along (w 0), point lights as their position (w 1) with their range; made once
    // per camera and layer.
    uint32_t LightsOf(CameraFrame& cam, int layer) {
        const int slot = layer >= 0 && layer < 32 ? layer : 0;
        if (cam.lightsAt[size_t(slot)] >= 0) return uint32_t(cam.lightsAt[size_t(slot)]);
        float vectors[32] = {}, colours[32] = {};
        int count = 0;
        for (const LightRecord& l : *cam.lights) {
            const bool point = l.type == int(LightType::Point);
            if ((!point && l.type != int(LightType::Directional)) || !(l.cullingMask & Layers::Bit(layer)))
                continue;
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
        const uint32_t at = Values({float(count)});
        Values(vectors, 32);
        Values(colours, 32);
        cam.lightsAt[size_t(slot)] = at;
        return at;
    }

    // The state and values every draw of a renderer's mesh, a particle system or a trail shares.
    GpuDraw MeshDraw(const CameraFrame& cam, MaterialKind kind, bool transparentPass, bool again,
                     const Material* material, const MaterialFacts* f, const PixelBox& view) {
        GpuDraw d;
        d.program = {kind, 0};
        d.viewport = cam.viewport;
        d.scissor = view;
        d.depthTest = true;
        d.depthCompare = again ? CompareFunction::LessEqual : CompareFunction::Less;
        d.depthWrite = !(transparentPass || again);
        const MaterialCull cull = material ? material->cull : MaterialCull::Back;
        d.cull = cull == MaterialCull::Off     ? CullMode::Off
                 : cull == MaterialCull::Front ? CullMode::Front
                                               : CullMode::Back;
        // A face wound clockwise on the screen faces the camera; the GPU's rows run down here.
        d.frontClockwise = cam.invertCulling;
        d.blend =
            kind == MaterialKind::Projector ? BlendMode::Multiply : BlendModeOf(material, transparentPass);
        d.stencil = f ? f->stencil : StencilOf(material);
        if (MeshProgramKind(kind)) {
            if (d.blend != BlendMode::Off) d.program.features |= kProgramLaid;
            if (cam.fogged) d.program.features |= kProgramFog;
        }
        if (kind == MaterialKind::Depth && cam.encodeDepth) d.program.features |= kProgramEncode;
        d.firstUniform = uint32_t(list.uniforms.size());
        return d;
    }

    // The matrices of a draw whose positions go through toWorld; its normals through the inverse
    // transpose (flat: with the sign of the matrix's handedness, as the world's cross product
    // turns), or as they are for what lies in the world already.
    void PutMatrices(const CameraFrame& cam, const Matrix4x4& toWorld, bool inWorld, bool flat) {
        Put(Uniform::ObjectToClip, cam.worldToClip * toWorld);
        Put(Uniform::ObjectToWorld, toWorld);
        Put(Uniform::ObjectToView, cam.worldToCamera * toWorld);
        float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (!inWorld) {
            const Matrix4x4 n = toWorld.inverse().transpose();
            const float sign = flat && toWorld.determinant() < 0.0f ? -1.0f : 1.0f;
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    normal[c * 3 + r] = n(r, c) * sign;
        }
        Use(Uniform::ObjectToWorldNormal, Values(normal, 9));
    }

    void PutFog(const CameraFrame& cam) {
        Use(Uniform::FogMode, cam.fogAt);
        Use(Uniform::FogColor, cam.fogAt + 1);
        Use(Uniform::FogRange, cam.fogAt + 4);
        Use(Uniform::FogShift, cam.fogAt + 7);
    }

    void EndDraw(GpuDraw& d) {
        d.uniformCount = uint32_t(list.uniforms.size()) - d.firstUniform;
        list.draws.push_back(d);
    }

    // A renderer's mesh in a material (or a projector's) of a kind; `again` over what the mesh drew
    // before. Lit without normals, each triangle is drawn with its face's normal.
    bool AddMesh(CameraFrame& cam, const DrawItem& item, bool transparentPass, const PixelBox& view,
                 const Material* material, const MaterialFacts* f, MaterialKind kind, bool again = false,
                 const ProjectorRecord* projector = nullptr) {
        const Mesh& mesh = *item.mesh;
        const size_t n = mesh.vertices.size();
        if (n == 0 || mesh.triangles.size() < 3) return false;
        const bool hasUv = mesh.uv.size() == n, smooth = mesh.normals.size() == n;
        // A projector projects its shadow texture (none: nothing to project).
        const std::shared_ptr<Texture> texture = kind == MaterialKind::Projector
                                                     ? material->GetTexture("_ShadowTex")
                                                 : material && hasUv ? material->MainTexture()
                                                                     : nullptr;
        if (kind == MaterialKind::Projector && !texture) return false;
        if (!Samplable(texture.get())) return false;
        const bool skinned = !item.joints.empty() && mesh.boneWeights.size() == n;
        const bool flat =
            (kind == MaterialKind::Lit || kind == MaterialKind::Hologram) && !smooth && !skinned;
        const MeshCache::Buffers buffers =
            meshes.Prepare(item.mesh, flat ? MeshShape::Flat : MeshShape::Shared, flushes, backend);
        if (!buffers.id) return false;
        std::shared_ptr<Texture> reflection;
        if (kind == MaterialKind::Mirror || kind == MaterialKind::Water) {
            // A surface inside its own reflection (the reflection camera seeing it) is not drawn.
            reflection = material ? material->GetTexture("_ReflectionTex") : nullptr;
            if (reflection && (reflection->Width() <= 0 || reflection->Height() <= 0)) reflection.reset();
            if (reflection && target && reflection->SharesStorageWith(*target)) return false;
        }
        GpuDraw d = MeshDraw(cam, kind, transparentPass, again, material, f, view);
        d.source = VertexSource::Mesh;
        d.mesh = buffers.id;
        d.first = 0;
        d.count = buffers.count;
        d.textures[0] = texture.get();
        const Matrix4x4& toWorld = item.localToWorld;
        PutMatrices(cam, toWorld, false, flat);
        Put(Uniform::Color, kind == MaterialKind::Hologram ? ColorOr(material, "_Color", kHologramColor)
                                                           : TintOf(item, material, f));
        if (d.program.features & kProgramFog) PutFog(cam);
        if (MeshProgramKind(kind)) PutTextureST(TextureSTOf(item));
        if (kind == MaterialKind::Lit || kind == MaterialKind::Water) {
            Use(Uniform::Ambient, cam.ambientAt);
            const uint32_t lights = LightsOf(cam, item.layer);
            Use(Uniform::LightCount, lights);
            Use(Uniform::LightVector, lights + 1, 8);
            Use(Uniform::LightColor, lights + 33, 8);
        }
        if (kind == MaterialKind::Mirror || kind == MaterialKind::Water) {
            const bool water = kind == MaterialKind::Water;
            if (water) {
                // The water component's own defaults where the material has no value.
                const Vector4 origin = VectorOr(material, "_WaveOrigin", Vector4(2, 0, 2, 0));
                Put(Uniform::WaveOrigin,
                    {origin.x, origin.y, origin.z, FloatOf(item, material, "_WaveTime", 0.0f)});
                Put(Uniform::WaveShape, {FloatOf(item, material, "_WaveLength", 0.71f),
                                         FloatOf(item, material, "_WaveHeight", 0.48f),
                                         FloatOf(item, material, "_WaveFrequency", 0.53f)});
            }
            Put(Uniform::ObjectToViewerClip, cam.viewerClip * toWorld);
            const Color tint = ColorOr(material, "_ReflectionColor", Color::white);
            const float reflectivity =
                std::clamp(FloatOf(item, material, "_Reflectivity", water ? 0.5f : 1.0f), 0.0f, 1.0f);
            Put(Uniform::ReflectTint, {tint.r, tint.g, tint.b, reflectivity});
            if (reflection) {
                d.program.features |= kProgramReflect;
                d.textures[1] = reflection.get();
            }
        }
        switch (kind) {
            case MaterialKind::Hologram: {
                const Color rim = ColorOr(material, "_RimColor", kHologramRim);
                Put(Uniform::RimColor, rim);
                Put(Uniform::RimPower, {FloatOf(item, material, "_RimPower", kHologramRimPower)});
                Put(Uniform::ScanSpacing,
                    {FloatOf(item, material, "_ScanLineSpacing", kHologramScanSpacing)});
                Put(Uniform::ScanStrength,
                    {FloatOf(item, material, "_ScanLineStrength", kHologramScanStrength)});
                Use(Uniform::Eye, cam.eyeAt);
                break;
            }
            case MaterialKind::Depth:
                Use(Uniform::ClipRange, cam.clipRangeAt);
                break;
            case MaterialKind::Projector:
                if (projector)
                    Put(Uniform::ObjectToProjector,
                        ProjectionOf(*projector) * projector->worldToProjector * toWorld);
                Put(Uniform::BlurWidth, {FloatOr(material, "_bulerWidth", 1.0f)});
                Put(Uniform::ShadowFactor, {FloatOr(material, "_shadowfactor", 0.338f)});
                break;
            default:
                break;
        }
        if (skinned) {
            d.program.features |= kProgramSkin;
            const size_t count = std::min(item.joints.size(), size_t(RowOf(Uniform::JointRows).elements / 3));
            Put(Uniform::JointCount, {float(count)});
            const uint32_t at = uint32_t(list.values.size());
            for (size_t j = 0; j < count; ++j)
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 4; ++c)
                        list.values.push_back(item.joints[j](r, c));
            Use(Uniform::JointRows, at, uint16_t(count * 3));
        }
        EndDraw(d);
        return true;
    }

    // A particle renderer's live particles as squares facing the camera, far to near, and a
    // trail's points as a ribbon turned to the camera, both in the world, in the material's texture.
    void AddEffect(CameraFrame& cam, const DrawItem& item, const PixelBox& view) {
        const size_t points = item.ribbon.size();
        if (item.billboards.empty() && points < 2) return;
        const Material* material = item.materials.empty() ? nullptr : item.materials[0].get();
        const std::shared_ptr<Texture> texture = material ? material->MainTexture() : nullptr;
        if (!Samplable(texture.get())) return;
        std::vector<MeshVertex>& vertices = list.stream;
        std::vector<uint32_t>& indices = list.streamIndices;
        const size_t first = indices.size();
        auto vertex = [&](const Vector3& p, float u, float v, const Color& c) {
            vertices.push_back({p.x, p.y, p.z, 0, 0, 0, u, v, c.r, c.g, c.b, c.a});
        };
        // Two triangles over four vertices.
        auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
            indices.insert(indices.end(), {a, b, c, a, c, d});
        };
        const Matrix4x4& worldToCamera = cam.worldToCamera;
        const Vector3 right =
            Vector3(worldToCamera(0, 0), worldToCamera(0, 1), worldToCamera(0, 2)).normalized();
        const Vector3 up =
            Vector3(worldToCamera(1, 0), worldToCamera(1, 1), worldToCamera(1, 2)).normalized();
        // Far to near, each particle's depth along the camera's forward worked out once.
        std::vector<std::pair<float, const Billboard*>>& order = billboards;
        order.clear();
        for (const Billboard& b : item.billboards)
            order.push_back({-worldToCamera.MultiplyPoint3x4(b.position).z, &b});
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [d, b] : order) {
            const float h = b->size * 0.5f;
            const uint32_t at = uint32_t(vertices.size());
            vertex(b->position - right * h - up * h, 0, 0, b->color);
            vertex(b->position - right * h + up * h, 0, 1, b->color);
            vertex(b->position + right * h + up * h, 1, 1, b->color);
            vertex(b->position + right * h - up * h, 1, 0, b->color);
            quad(at, at + 1, at + 2, at + 3);
        }
        if (points >= 2) {
            const Vector3 eye = worldToCamera.inverse().MultiplyPoint3x4(Vector3());
            const uint32_t at = uint32_t(vertices.size());
            for (size_t i = 0; i < points; ++i) {
                const Vector3& p = item.ribbon[i];
                const float t = float(i) / float(points - 1);
                const float width = item.ribbonWidths[0] + (item.ribbonWidths[1] - item.ribbonWidths[0]) * t;
                const Vector3 along =
                    item.ribbon[std::min(i + 1, points - 1)] - item.ribbon[i > 0 ? i - 1 : 0];
                const Vector3 side = Vector3::Cross(along, eye - p).normalized() * (width * 0.5f);
                vertex(p - side, t, 0, Color::white);
                vertex(p + side, t, 1, Color::white);
            }
            for (uint32_t i = 0; i + 1 < points; ++i)
                quad(at + 2 * i, at + 2 * i + 1, at + 2 * i + 3, at + 2 * i + 2);
        }
        if (indices.size() == first) return;
        AddStreamed(cam, item, material, texture.get(), view, first, TextureSTOf(item));
    }

    // The stream's triangles from its index `first` on, in the world, through the particle
    // program: in the transparent pass, both sides, in the renderer's tint; laid over, or added
    // where the material asks (sparks, spray), as its blend says (`material` is the item's first).
    void AddStreamed(CameraFrame& cam, const DrawItem& item, const Material* material, const Texture* texture,
                     const PixelBox& view, size_t first, const Vector4& textureST) {
        const MaterialFacts* f = item.materials.empty() ? nullptr : FactsOf(item.materials[0]);
        GpuDraw d = MeshDraw(cam, MaterialKind::Particle, true, false, material, f, view);
        d.source = VertexSource::Stream;
        d.cull = CullMode::Off;
        d.first = uint32_t(first);
        d.count = uint32_t(list.streamIndices.size() - first);
        d.textures[0] = texture;
        PutMatrices(cam, Matrix4x4::identity, true, false);
        Put(Uniform::Color, TintOf(item, material, f));
        if (d.program.features & kProgramFog) PutFog(cam);
        PutTextureST(textureST);
        EndDraw(d);
    }

    // A sprite renderer's quad, its texture's rect at its corners in its colour x its material's
    // tint, laid over from both sides (a flip turns it round).
    void AddSprite(CameraFrame& cam, const DrawItem& item, const PixelBox& view) {
        const Material* material = item.materials.empty() ? nullptr : item.materials[0].get();
        if (!Samplable(item.spriteTexture.get())) return;
        std::vector<MeshVertex>& vertices = list.stream;
        std::vector<uint32_t>& indices = list.streamIndices;
        const size_t first = indices.size();
        const uint32_t at = uint32_t(vertices.size());
        const Color& c = item.spriteColor;
        for (int k = 0; k < 4; ++k) {
            const Vector3 p = item.localToWorld.MultiplyPoint3x4(item.spriteCorners[k]);
            vertices.push_back(
                {p.x, p.y, p.z, 0, 0, 0, item.spriteUVs[k].x, item.spriteUVs[k].y, c.r, c.g, c.b, c.a});
        }
        indices.insert(indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
        AddStreamed(cam, item, material, item.spriteTexture.get(), view, first, Vector4(1, 1, 0, 0));
    }

    void PutTextureST(const Vector4& st) { Put(Uniform::MainTexST, {st.x, st.y, st.z, st.w}); }

    // Hands what was built to the backend.
    void Flush() {
        if (!list.draws.empty()) backend.Submit(list);
        list.Clear();
        ++flushes;
    }

    void ReportText() {
        if (!textFailed) return;
        textFailed = false;
        std::string error;
        GlyphFace::Shared(&error);
        if (reported.insert(error).second) Log::Error("[Render] " + error);
    }
};

RenderPasses::RenderPasses(std::shared_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), builder_(std::make_unique<Builder>(*backend_)) {}

RenderPasses::~RenderPasses() = default;

bool RenderPasses::Begin(Texture& target, Start start) {
    Builder& s = *builder_;
    if (target.Format() != TextureFormat::RGBA32 && target.Format() != TextureFormat::R8) {
        s.ReportOnce("the target \"" + target.GetName() +
                     "\" is neither RGBA32 nor R8; nothing is drawn into it");
        return false;
    }
    if (!backend_->BeginTarget(target, start)) return false;
    s.inPass = true;
    s.target = &target;
    s.width = target.Width();
    s.height = target.Height();
    // The face is looked up again in each pass (it may have been changed).
    s.faceLooked = false;
    s.face.reset();
    s.atlas.BeginPass();
    return true;
}

// How a camera's draw is made: as it was recorded, or into its depth texture.
struct RenderPasses::View {
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    Color background;
    std::string replacementShader, replacementTag;
    bool depthTexture = false;  // opaque renderers only, their depth encoded
};

void RenderPasses::DrawCamera(const CameraDraw& draw, const std::vector<LightRecord>& lights,
                              const RenderSettings& settings,
                              const std::vector<ProjectorRecord>& projectors) {
    Builder& s = *builder_;
    if (!s.target) return;
    DrawView(draw,
             {draw.pixelRect, draw.clearFlags, draw.background, draw.replacementShader, draw.replacementTag},
             lights, settings, projectors);
    // Its depth texture: the opaque renderers again, through the depth program, over a clear to
    // the far plane (16 bits of 1: red and green 255).
    Texture* outer = s.target;
    const std::shared_ptr<Texture>& depth = draw.depthTexture;
    if (!depth || depth.get() == outer || !Begin(*depth, {true, true})) return;
    DrawView(draw,
             {Rect(0, 0, float(depth->Width()), float(depth->Height())), CameraClearFlags::SolidColor,
              Color(1, 1, 0, 1), kDepthShader, "", true},
             lights, settings, projectors);
    Begin(*outer);
}

void RenderPasses::DrawView(const CameraDraw& draw, const View& v, const std::vector<LightRecord>& lights,
                            const RenderSettings& settings, const std::vector<ProjectorRecord>& projectors) {
    Builder& s = *builder_;
    if (!s.target) return;
    const int width = s.width, height = s.height;
    Mapping base;
    base.viewport = v.pixelRect;
    base.targetHeight = height;
    const PixelBox view = base.ViewportBox().Intersect({0, 0, width, height});
    if (v.clearFlags != CameraClearFlags::Nothing && !view.Empty()) {
        GpuClear clear;
        clear.box = view;
        if (v.clearFlags == CameraClearFlags::SolidColor || v.clearFlags == CameraClearFlags::Skybox) {
            // The background's bytes, premultiplied, as the CPU pixels round them. The sky and the
            // camera's fog colour the clear of what the camera shows, not its depth texture.
            const Color c = v.depthTexture
                                ? v.background
                                : FoggedClear(draw, v.clearFlags == CameraClearFlags::Skybox ? SkyColor(draw)
                                                                                             : v.background);
            const uint32_t a = Byte(c.a);
            clear.colour = true;
            clear.rgba[0] = float(Mul(Byte(c.r), a)) / 255.0f;
            clear.rgba[1] = float(Mul(Byte(c.g), a)) / 255.0f;
            clear.rgba[2] = float(Mul(Byte(c.b), a)) / 255.0f;
            clear.rgba[3] = float(a) / 255.0f;
        }
        backend_->Clear(clear);
    }
    // The viewport of whole pixels around the pixel rect (rows from the top, as the GPU's run
    // here); a correction in clip space keeps the rect's own fractions and turns y down.
    Builder::CameraFrame frame;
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
    frame.worldToClip =
        correction * (draw.clipToPlane ? DrawProjection(draw) * draw.worldToCamera : worldToClip);
    frame.viewerClip = worldToClip;
    frame.viewport = {vx0, vy0, vx0 + std::max(vw, 0), vy0 + std::max(vh, 0)};
    frame.lights = &lights;
    frame.worldToCamera = draw.worldToCamera;
    frame.invertCulling = draw.invertCulling;
    frame.encodeDepth = v.depthTexture;
    frame.lightsAt.fill(-1);
    // What the camera's draws share.
    const PassFog fog = FogOf(draw, settings);
    frame.fogged = fog.mode != 0;
    frame.fogAt = s.Values({float(fog.mode), fog.color.r, fog.color.g, fog.color.b, fog.start, fog.end,
                            fog.density, fog.strength, fog.offset});
    const Color ambient = settings.ambientLight * settings.ambientIntensity;
    frame.ambientAt = s.Values({ambient.r, ambient.g, ambient.b});
    const EyeOfDraw eye = EyeOf(draw);
    frame.eyeAt = s.Values({eye.eye.x, eye.eye.y, eye.eye.z, eye.eye.w});
    frame.clipRangeAt = s.Values({eye.clipRange[0], eye.clipRange[1]});

    // A replacement shader draws the renderers its tag matches with its program and leaves out
    // the rest (particles and trails too); a renderer's further materials draw over its first.
    const bool replaced = !v.replacementShader.empty();
    auto first = [](const DrawItem& item) {
        return item.materials.empty() ? nullptr : item.materials[0].get();
    };
    auto hasMesh = [](const DrawItem& item) { return item.kind == DrawKind::Renderer && item.mesh; };
    // Each renderer's first material's facts and queue, worked out once.
    std::vector<int>& queues = s.queues;
    std::vector<const Builder::MaterialFacts*>& firstFacts = s.firstFacts;
    queues.resize(draw.items.size());
    firstFacts.resize(draw.items.size());
    for (size_t i = 0; i < draw.items.size(); ++i) {
        const DrawItem& item = draw.items[i];
        firstFacts[i] = hasMesh(item) && !item.materials.empty() ? s.FactsOf(item.materials[0]) : nullptr;
        queues[i] = hasMesh(item) ? Builder::QueueOf(first(item), firstFacts[i]) : 0;
    }
    auto index = [&](const DrawItem& item) { return size_t(&item - draw.items.data()); };
    auto queue = [&](const DrawItem& item) { return queues[index(item)]; };
    const bool meshes = vw > 0 && vh > 0;
    auto addRenderer = [&](const DrawItem& item, bool blend) {
        const Builder::MaterialFacts* f = firstFacts[index(item)];
        MaterialKind kind = f ? f->kind : MeshKindOf(first(item));
        if (replaced && !ReplacedKind(v.replacementShader, v.replacementTag, first(item), kind)) return;
        s.AddMesh(frame, item, blend, view, first(item), f, kind);
        if (replaced) return;
        for (size_t i = 1; i < item.materials.size(); ++i) {
            const Material* m = item.materials[i].get();
            const Builder::MaterialFacts* mf = s.FactsOf(item.materials[i]);
            const MaterialKind k = mf ? mf->kind : MeshKindOf(m);
            s.AddMesh(frame, item,
                      blend || k == MaterialKind::Hologram || Builder::QueueOf(m, mf) > kLastOpaqueQueue,
                      view, m, mf, k, true);
        }
    };
    // By queue, then near before far: hidden pixels fail the depth test before they are shaded.
    std::vector<std::pair<int, const DrawItem*>>& opaque = s.opaque;
    opaque.clear();
    for (const DrawItem& item : draw.items)
        if (hasMesh(item))
            if (const int q = queue(item); q <= kLastOpaqueQueue) opaque.push_back({q, &item});
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->distance < b.second->distance;
    });
    if (meshes)
        for (const auto& [q, item] : opaque)
            addRenderer(*item, false);
    // Projectors over the opaque surfaces of the layers they take.
    if (meshes && !replaced)
        for (const ProjectorRecord& p : projectors) {
            MaterialKind kind;
            if (!p.material || !FindMaterialKind(p.material->ShaderName(), kind) ||
                kind != MaterialKind::Projector)
                continue;
            for (const auto& [q, item] : opaque)
                if (!(p.ignoreLayers & Layers::Bit(item->layer)))
                    s.AddMesh(frame, *item, false, view, p.material.get(), s.FactsOf(p.material), kind, true,
                              &p);
        }
    // The overlay kind's canvas graphics come last of all.
    bool overlays = false;
    if (!v.depthTexture)
        for (const DrawItem& item : draw.items) {
            if (hasMesh(item)) {
                if (meshes && queue(item) > kLastOpaqueQueue) addRenderer(item, true);
            } else if (item.kind == DrawKind::Renderer) {
                if (meshes && !replaced) s.AddEffect(frame, item, view);
                if (meshes && !replaced && item.hasSprite) s.AddSprite(frame, item, view);
            } else {
                overlays |= s.AddCanvas(item, worldToClip, base, view, false);
            }
        }
    if (overlays)
        for (const DrawItem& item : draw.items)
            s.AddCanvas(item, worldToClip, base, view, true);
    s.Flush();
    s.ReportText();
}

void RenderPasses::DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines) {
    Builder& s = *builder_;
    if (!s.target || lines.empty()) return;
    Mapping m;
    m.toClip = draw.projection * draw.worldToCamera;
    m.viewport = draw.pixelRect;
    m.targetHeight = s.height;
    PlacedKey key;
    key.kind = MaterialKind::Line;
    key.blend = false;
    key.scissor = m.ViewportBox().Intersect({0, 0, s.width, s.height});
    const size_t first = s.list.placedIndices.size();
    for (const DebugDraw::Line& line : lines) {
        float x0, y0, x1, y1;
        if (!m.Map(line.start, x0, y0) || !m.Map(line.end, x1, y1)) continue;
        // Through the pixels' centres, as the pixels the line crosses are counted.
        s.list.placedIndices.push_back(uint32_t(s.list.placed.size()));
        s.list.placed.push_back(s.Place(x0 + 0.5f, y0 + 0.5f, 0, 0, line.color));
        s.list.placedIndices.push_back(uint32_t(s.list.placed.size()));
        s.list.placed.push_back(s.Place(x1 + 0.5f, y1 + 0.5f, 0, 0, line.color));
    }
    s.AddPlaced(key, first, s.list.placedIndices.size() - first, Primitive::Lines);
    s.Flush();
}

void RenderPasses::DrawOverlay(const std::vector<DrawItem>& items) {
    Builder& s = *builder_;
    if (!s.target) return;
    const int width = s.width, height = s.height;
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
    s.Flush();
    s.ReportText();
}

void RenderPasses::DrawGui(const std::vector<GuiLabel>& labels) {
    Builder& s = *builder_;
    if (!s.target || labels.empty()) return;
    for (const GuiLabel& label : labels)
        s.AddLabel(label);
    s.Flush();
    s.ReportText();
}

void RenderPasses::Finish() {
    Builder& s = *builder_;
    if (s.inPass) backend_->EndPass();
    s.inPass = false;
    s.target = nullptr;
    s.meshes.Sweep(*backend_);
    s.ForgetPlacements();
}

void RenderPasses::DrawCommand(const engine::DrawCommand& c, Texture& target) {
    Builder& s = *builder_;
    if (c.kind == DrawCommandKind::Clear) return;  // the clear fills the pixels itself
    // Copies and drawn textures of nothing draw nothing.
    if ((c.kind == DrawCommandKind::Blit || c.kind == DrawCommandKind::DrawTexture) && !c.source) return;
    const bool blit = c.kind == DrawCommandKind::Blit;
    // A blit onto its own storage copies each pixel onto itself.
    if (blit && c.source->PixelStorage().lock() == target.PixelStorage().lock()) return;
    MaterialKind kind = MaterialKind::Copy;
    MaterialKind named;
    if (blit && c.material && c.pass >= 0 && c.pass <= 2 &&
        FindMaterialKind(c.material->ShaderName(), named) && named == MaterialKind::Blur &&
        c.source->Width() == target.Width() && c.source->Height() == target.Height())
        kind = MaterialKind::Blur;
    // Without its program the command is skipped, the target left as it is.
    if (!backend_->Builds({kind, 0})) return;
    if (s.inPass) Finish();
    // Every pixel of a blit is written: what the target held is not uploaded.
    if (!Begin(target, {blit, false})) return;
    const int width = s.width, height = s.height;
    const PixelBox whole{0, 0, width, height};
    PlacedKey key;
    key.kind = kind;
    key.scissor = whole;
    const Texture* texture = nullptr;
    if (blit) {
        key.blend = false;
        texture = c.source.get();
        if (kind == MaterialKind::Blur) {
            // The pass and the reach of the blur, values of this one draw.
            GpuDraw d;
            d.program = {kind, 0};
            d.viewport = whole;
            d.scissor = whole;
            d.textures[0] = texture;
            d.first = uint32_t(s.list.placedIndices.size());
            d.count = 6;
            d.firstUniform = uint32_t(s.list.uniforms.size());
            s.Put(Uniform::BlurPass, {float(c.pass)});
            const float spread = std::max(0.0f, c.material->GetFloat("_DownSampleValue"));
            s.Put(Uniform::BlurReach, {float(1 + int(std::lround(spread)))});
            s.EndDraw(d);
        }
        const size_t base = s.list.placed.size();
        const Color white = Color::white;
        s.list.placed.push_back(s.Place(0, 0, 0, 0, white));
        s.list.placed.push_back(s.Place(float(width), 0, 1, 0, white));
        s.list.placed.push_back(s.Place(float(width), float(height), 1, 1, white));
        s.list.placed.push_back(s.Place(0, float(height), 0, 1, white));
        const size_t first = s.list.placedIndices.size();
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            s.list.placedIndices.push_back(uint32_t(base) + i);
        key.texture = texture;
        if (kind != MaterialKind::Blur) s.AddPlaced(key, first, 6);
    } else {
        Mapping map;
        map.viewport = Rect(0, 0, float(width), float(height));
        map.targetHeight = height;
        map.toClip = c.projection * c.modelView;
        std::shared_ptr<Texture> source = c.kind == DrawCommandKind::DrawTexture ? c.source
                                          : c.material                           ? c.material->MainTexture()
                                                                                 : nullptr;
        texture = source.get();
        key.texture = texture;
        // A quad whose corners can all be placed, in pixels with its uvs.
        auto quad = [&](const Vector3(&p)[4], const Vector2(&uv)[4]) {
            float x[4], y[4];
            for (int k = 0; k < 4; ++k)
                if (!map.Map(p[k], x[k], y[k])) return;
            const size_t base = s.list.placed.size();
            for (int k = 0; k < 4; ++k)
                s.list.placed.push_back(s.Place(x[k], y[k], uv[k].x, 1.0f - uv[k].y, Color::white));
            const size_t first = s.list.placedIndices.size();
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
                s.list.placedIndices.push_back(uint32_t(base) + i);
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
            const float us[4] = {uv.x, uv.x + float(c.borderLeft) / tw, uv.xMax() - float(c.borderRight) / tw,
                                 uv.xMax()};
            const float vs[4] = {uv.yMax(), uv.yMax() - float(c.borderTop) / th,
                                 uv.y + float(c.borderBottom) / th, uv.y};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
                    quad({{xs[i], ys[j], 0},
                          {xs[i + 1], ys[j], 0},
                          {xs[i + 1], ys[j + 1], 0},
                          {xs[i], ys[j + 1], 0}},
                         {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}});
                }
        } else {
            for (size_t i = 0; i + 3 < c.vertices.size(); i += 4) {
                const ImmediateVertex* v = &c.vertices[i];
                quad({v[0].position, v[1].position, v[2].position, v[3].position},
                     {v[0].uv, v[1].uv, v[2].uv, v[3].uv});
            }
        }
    }
    // A command sampling its own target draws nothing.
    if (s.Samplable(texture)) s.Flush();
    s.list.Clear();
    Finish();
}

}  // namespace engine
