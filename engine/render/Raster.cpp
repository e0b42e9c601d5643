#include "engine/render/Raster.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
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
};

// The pixels whose centres lie in [minX, maxX) x [minY, maxY).
Box CentresIn(float minX, float minY, float maxX, float maxY) {
    return {int(std::ceil(minX - 0.5f)), int(std::ceil(minY - 0.5f)), int(std::ceil(maxX - 0.5f)),
            int(std::ceil(maxY - 0.5f))};
}

// The compositor works on premultiplied pixels; textures keep straight alpha bytes R, G, B, A. A
// session holds the target's pixels premultiplied as 32-bit words A, R, G, B from the high byte
// (the compositor's a8r8g8b8, the format of its fast paths) and writes them back when it ends.
class Session {
  public:
    // Only the region (the whole target by default) is converted, drawn and written back; pixels
    // in `replaced` are filled before they are read, so they are not converted.
    explicit Session(Texture& target, const Box* region = nullptr, const Box* replaced = nullptr)
        : target_(target), w_(target.Width()), h_(target.Height()) {
        if (target.Format() != TextureFormat::RGBA32) {
            Log::Warning("[Raster] the target \"" + target.GetName() + "\" is not RGBA32; nothing is drawn into it");
            return;
        }
        if (w_ <= 0 || h_ <= 0) return;
        region_ = Box{0, 0, w_, h_};
        if (region) region_ = region_.Intersect(*region);
        if (region_.Empty()) return;
        pixels_.reset(new uint32_t[size_t(w_) * size_t(h_)]);
        const uint8_t* src = target.Pixels().data();
        const Box skip = replaced ? replaced->Intersect(region_) : Box{};
        for (int y = region_.y0; y < region_.y1; ++y) {
            const size_t row = size_t(y) * size_t(w_);
            auto convert = [&](int x0, int x1) {
                if (x1 > x0) ToPremultiplied(src + (row + size_t(x0)) * 4, &pixels_[row + size_t(x0)], size_t(x1 - x0));
            };
            if (skip.Empty() || y < skip.y0 || y >= skip.y1) {
                convert(region_.x0, region_.x1);
            } else {
                convert(region_.x0, skip.x0);
                convert(skip.x1, region_.x1);
            }
        }
        image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, pixels_.get(), w_ * 4);
    }
    ~Session() {
        if (!image_) return;
        pixman_image_unref(image_);
        uint8_t* out = target_.MutablePixels().data();
        for (int y = region_.y0; y < region_.y1; ++y)
            for (int x = region_.x0; x < region_.x1; ++x) {
                const size_t i = size_t(y) * size_t(w_) + size_t(x);
                const uint32_t v = pixels_[i];
                const uint32_t a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
                uint8_t* o = out + i * 4;
                if (a == 255) {
                    o[0] = uint8_t(r), o[1] = uint8_t(g), o[2] = uint8_t(b), o[3] = 255;
                } else if (a == 0) {
                    std::memset(o, 0, 4);
                } else {
                    o[0] = Div(r, a), o[1] = Div(g, a), o[2] = Div(b, a), o[3] = uint8_t(a);
                }
            }
    }
    // Straight RGBA bytes to premultiplied words.
    static void ToPremultiplied(const uint8_t* src, uint32_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            const uint32_t a = p[3];
            out[i] = a == 255 ? Pack(p[0], p[1], p[2], 255) : Pack(Mul(p[0], a), Mul(p[1], a), Mul(p[2], a), a);
        }
    }
    static uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ok() const { return image_ != nullptr; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    // What may be drawn: the region.
    Box Whole() const { return region_; }
    pixman_image_t* Image() const { return image_; }

    // Straight colour over a box, replacing what was there.
    void Fill(const Box& b, Color c) {
        const Box r = b.Intersect(Whole());
        if (r.Empty()) return;
        const uint32_t v = Premultiplied(c);
        for (int y = r.y0; y < r.y1; ++y)
            std::fill_n(&pixels_[size_t(y) * w_ + r.x0], r.x1 - r.x0, v);
    }
    void Set(int x, int y, Color c) { pixels_[size_t(y) * w_ + x] = Premultiplied(c); }
    // The premultiplied words, row by row.
    uint32_t* Data() { return pixels_.get(); }
    static uint32_t Premultiplied(Color c) {
        const uint32_t a = Byte(c.a);
        return Pack(Mul(Byte(c.r), a), Mul(Byte(c.g), a), Mul(Byte(c.b), a), a);
    }
    // Nearest byte of a channel in 0..1 (halves round up; NaN reads 0).
    static uint32_t Byte(float c) {
        if (!(c > 0.0f)) return 0;
        if (c >= 1.0f) return 255;
        return uint32_t(c * 255.0f + 0.5f);
    }
    static uint8_t Mul(uint32_t c, uint32_t a) { return uint8_t((c * a + 127) / 255); }
    static uint8_t Div(uint32_t c, uint32_t a) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); }

  private:
    Texture& target_;
    int w_, h_;
    std::unique_ptr<uint32_t[]> pixels_;  // outside the region: never read
    Box region_;
    pixman_image_t* image_ = nullptr;
};

// Reads a texture as straight colour in 0..1, with its filter and wrap modes; none reads white.
class Sampler {
  public:
    explicit Sampler(const Texture* t) {
        if (!t || t->Width() <= 0 || t->Height() <= 0) return;
        source_ = t;
        constant_ = false;
        w_ = t->Width(), h_ = t->Height(), channels_ = t->Channels();
        data_ = t->Pixels().data();
        point_ = t->filterMode == FilterMode::Point;
        wrap_ = t->wrapMode;
        // Small textures of one colour (the built-in white and black) read as that colour.
        if (w_ * h_ <= 256) {
            const Color first = Fetch(0, 0);
            bool same = true;
            for (int y = 0; y < h_ && same; ++y)
                for (int x = 0; x < w_ && same; ++x)
                    same = Fetch(x, y) == first;
            if (same) constant_ = true, colour_ = first;
        }
    }
    // One colour wherever it is read.
    bool Constant() const { return constant_; }
    // The texture read, none for white.
    const Texture* Source() const { return source_; }
    Color ConstantColour() const { return colour_; }

    // Where a coordinate reads along one axis: two texels and the weight of the second.
    struct Tap {
        int i0 = 0, i1 = 0;
        float weight = 0;
    };
    // u from the left; v from the bottom (rows count from the top).
    Tap TapU(float u) const { return MakeTap(u * float(w_), w_); }
    Tap TapV(float v) const { return MakeTap((1.0f - v) * float(h_), h_); }

    Color At(float u, float v) const {
        if (constant_) return colour_;
        return Read(TapU(u), TapV(v));
    }
    Color Read(const Tap& tx, const Tap& ty) const {
        if (constant_) return colour_;
        // A flat neighbourhood reads exactly, free of the weights' rounding.
        if (channels_ == 4) {
            uint32_t t00, t10, t01, t11;
            std::memcpy(&t00, Address(tx.i0, ty.i0), 4);
            std::memcpy(&t10, Address(tx.i1, ty.i0), 4);
            std::memcpy(&t01, Address(tx.i0, ty.i1), 4);
            std::memcpy(&t11, Address(tx.i1, ty.i1), 4);
            if (t00 == t10 && t00 == t01 && t00 == t11) return Fetch(tx.i0, ty.i0);
        }
        const Color c00 = Fetch(tx.i0, ty.i0), c10 = Fetch(tx.i1, ty.i0), c01 = Fetch(tx.i0, ty.i1),
                    c11 = Fetch(tx.i1, ty.i1);
        if (channels_ != 4 && c00 == c10 && c00 == c01 && c00 == c11) return c00;
        // Straight colours weighted by their alpha, so clear texels lend no colour.
        const float ax = tx.weight, ay = ty.weight;
        Color sum;
        float alpha = 0;
        auto add = [&](const Color& c, float wgt) {
            const float k = wgt * c.a;
            sum.r += c.r * k, sum.g += c.g * k, sum.b += c.b * k;
            alpha += k;
        };
        add(c00, (1 - ax) * (1 - ay));
        add(c10, ax * (1 - ay));
        add(c01, (1 - ax) * ay);
        add(c11, ax * ay);
        if (alpha <= 0) return Color(0, 0, 0, 0);
        return Color(sum.r / alpha, sum.g / alpha, sum.b / alpha, alpha);
    }

  private:
    Tap MakeTap(float f, int n) const {
        if (n <= 0) return {};
        if (point_) {
            const int i = Wrap(int(std::floor(f)), n, wrap_);
            return {i, i, 0.0f};
        }
        const float sf = f - 0.5f;
        const int i = int(std::floor(sf));
        return {Wrap(i, n, wrap_), Wrap(i + 1, n, wrap_), sf - float(i)};
    }
  public:
    // A texel index of an axis of n texels, wrapped as the mode says.
    static int Wrap(int i, int n, WrapMode mode) {
        if (unsigned(i) < unsigned(n)) return i;
        switch (mode) {
            case WrapMode::Clamp:
                return std::clamp(i, 0, n - 1);
            case WrapMode::Mirror: {
                const int period = 2 * n;
                int m = ((i % period) + period) % period;
                return m < n ? m : period - 1 - m;
            }
            case WrapMode::Repeat:
                break;
        }
        return ((i % n) + n) % n;
    }

  private:
    const uint8_t* Address(int x, int y) const {
        return data_ + (size_t(y) * size_t(w_) + size_t(x)) * size_t(channels_);
    }
    // Missing channels as Texture::GetPixel reads them: grey and opaque.
    Color Fetch(int x, int y) const {
        constexpr float k = 1.0f / 255.0f;
        const uint8_t* p = Address(x, y);
        switch (channels_) {
            case 1:
                return Color(p[0] * k, p[0] * k, p[0] * k, 1.0f);
            case 2:
                return Color(p[0] * k, p[0] * k, p[0] * k, p[1] * k);
            case 3:
                return Color(p[0] * k, p[1] * k, p[2] * k, 1.0f);
            default:
                return Color(p[0] * k, p[1] * k, p[2] * k, p[3] * k);
        }
    }
    const Texture* source_ = nullptr;
    const uint8_t* data_ = nullptr;
    int w_ = 0, h_ = 0, channels_ = 4;
    bool point_ = false;
    WrapMode wrap_ = WrapMode::Repeat;
    bool constant_ = true;  // no texture: white
    Color colour_ = Color::white;
};

// A vertex in target pixels (x right, y down from the top) with what is interpolated.
struct PixelVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color color = Color::white;
};

// Maps positions through a matrix into clip space, then into a pixel rect given from the bottom
// left of a target of that height.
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

float Edge(const PixelVertex& a, const PixelVertex& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Fills one triangle into its own layer and lays that over the target, so overlapping triangles
// of one mesh blend over each other as drawn.
void FillTriangle(Session& s, PixelVertex a, PixelVertex b, PixelVertex c, const Sampler& tex, Color tint,
                  float alpha, const Box& clip, std::vector<uint32_t>& layer) {
    float area = Edge(a, b, c.x, c.y);
    if (std::fabs(area) < 1e-8f) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const Box box = CentresIn(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                              std::max({a.y, b.y, c.y}))
                        .Intersect(clip)
                        .Intersect(s.Whole());
    if (box.Empty()) return;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    layer.assign(size_t(bw) * bh, 0);
    // Shared edges belong to one triangle only: an edge owns the centres on it when it is a top or
    // a left edge (in this winding: going down the screen on the left, or along the top).
    auto owns = [](const PixelVertex& p, const PixelVertex& q) {
        const float dx = q.x - p.x, dy = q.y - p.y;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    const bool ownA = owns(b, c), ownB = owns(c, a), ownC = owns(a, b);
    const float inv = float(1.0 / area);
    // One colour over the triangle reads exactly, free of the weights' rounding.
    const bool flat = a.color == b.color && a.color == c.color;
    bool any = false;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = box.x0; x < box.x1; ++x) {
            const float px = float(x) + 0.5f;
            const float w0 = Edge(b, c, px, py), w1 = Edge(c, a, px, py), w2 = Edge(a, b, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !ownA) || (w1 == 0 && !ownB) || (w2 == 0 && !ownC)) continue;
            const float l0 = w0 * inv, l1 = w1 * inv, l2 = 1.0f - l0 - l1;
            const float u = a.u * l0 + b.u * l1 + c.u * l2, v = a.v * l0 + b.v * l1 + c.v * l2;
            const Color t = tex.At(u, v);
            const Color vc = flat ? a.color
                                  : Color(a.color.r * l0 + b.color.r * l1 + c.color.r * l2,
                                          a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                                          a.color.b * l0 + b.color.b * l1 + c.color.b * l2,
                                          a.color.a * l0 + b.color.a * l1 + c.color.a * l2);
            const float r = t.r * vc.r * tint.r, g = t.g * vc.g * tint.g, bl = t.b * vc.b * tint.b;
            const float al = std::clamp(t.a * vc.a * tint.a * alpha, 0.0f, 1.0f);
            layer[size_t(y - box.y0) * bw + (x - box.x0)] = Session::Premultiplied(Color(r, g, bl, al));
            any = true;
        }
    }
    if (!any) return;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, layer.data(), bw * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, s.Image(), 0, 0, 0, 0, box.x0, box.y0, bw, bh);
    pixman_image_unref(src);
}

Color VertexColor(const UiVertex& v) {
    return Color(v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f);
}

// RGBA32 textures as premultiplied compositor images, each made once in a raster pass.
class TextureImages {
  public:
    TextureImages() = default;
    TextureImages(const TextureImages&) = delete;
    TextureImages& operator=(const TextureImages&) = delete;
    ~TextureImages() {
        for (auto& [texture, entry] : cache_)
            pixman_image_unref(entry.image);
    }
    pixman_image_t* Of(const Texture& t) {
        auto it = cache_.find(&t);
        if (it != cache_.end()) return it->second.image;
        Entry& e = cache_[&t];
        e.pixels.resize(size_t(t.Width()) * size_t(t.Height()));
        Session::ToPremultiplied(t.Pixels().data(), e.pixels.data(), e.pixels.size());
        e.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, t.Width(), t.Height(), e.pixels.data(), t.Width() * 4);
        return e.image;
    }

  private:
    struct Entry {
        std::vector<uint32_t> pixels;
        pixman_image_t* image = nullptr;
    };
    std::unordered_map<const Texture*, Entry> cache_;
};

// Two triangles (a, b, c) and (c, d, a) that cover an axis-aligned rectangle with one colour and
// the texture running along the axes (the plain quads of most UI graphics) fill as one box: a
// solid colour through the compositor, or one layer sampled row by row. False for any other pair.
bool FillRectQuad(Session& s, const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                  const PixelVertex& d, const Sampler& tex, Color tint, float alpha, const Box& clip,
                  std::vector<uint32_t>& layer, TextureImages& images) {
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    const float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x), y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
    if (!(x1 > x0 && y1 > y0)) return false;
    const PixelVertex* q[4] = {&a, &b, &c, &d};
    float uAt[2] = {0, 0}, vAt[2] = {0, 0};
    bool seenU[2] = {false, false}, seenV[2] = {false, false}, corner[4] = {false, false, false, false};
    for (const PixelVertex* p : q) {
        const int ix = p->x == x0 ? 0 : p->x == x1 ? 1 : -1;
        const int iy = p->y == y0 ? 0 : p->y == y1 ? 1 : -1;
        if (ix < 0 || iy < 0) return false;
        corner[iy * 2 + ix] = true;
        if (seenU[ix] && uAt[ix] != p->u) return false;
        if (seenV[iy] && vAt[iy] != p->v) return false;
        uAt[ix] = p->u, vAt[iy] = p->v, seenU[ix] = seenV[iy] = true;
    }
    if (!(corner[0] && corner[1] && corner[2] && corner[3])) return false;
    const Box box = CentresIn(x0, y0, x1, y1).Intersect(clip).Intersect(s.Whole());
    if (box.Empty()) return true;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    const Color k = a.color * tint;
    if (tex.Constant()) {
        const Color t = tex.ConstantColour();
        const float al = std::clamp(t.a * k.a * alpha, 0.0f, 1.0f);
        if (al <= 0) return true;
        const uint32_t v = Session::Premultiplied(Color(t.r * k.r, t.g * k.g, t.b * k.b, al));
        const uint32_t va = v >> 24;
        const pixman_color_t solid{uint16_t(((v >> 16) & 255) * 257), uint16_t(((v >> 8) & 255) * 257),
                                   uint16_t((v & 255) * 257), uint16_t(va * 257)};
        pixman_image_t* src = pixman_image_create_solid_fill(&solid);
        pixman_image_composite32(va == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, nullptr, s.Image(), 0, 0, 0, 0,
                                 box.x0, box.y0, bw, bh);
        pixman_image_unref(src);
        return true;
    }
    if (const Texture* t = tex.Source(); t && t->Format() == TextureFormat::RGBA32) {
        // The compositor scales the texture itself: destination pixels map to texels affinely.
        const double W = t->Width(), H = t->Height();
        const double ax = double(uAt[1] - uAt[0]) * W / double(x1 - x0), bx = double(uAt[0]) * W - ax * x0;
        const double cy = -double(vAt[1] - vAt[0]) * H / double(y1 - y0), dy = H * (1.0 - vAt[0]) - cy * y0;
        pixman_transform_t m;
        pixman_transform_init_identity(&m);
        m.matrix[0][0] = pixman_double_to_fixed(ax);
        m.matrix[0][2] = pixman_double_to_fixed(bx);
        m.matrix[1][1] = pixman_double_to_fixed(cy);
        m.matrix[1][2] = pixman_double_to_fixed(dy);
        pixman_image_t* src = images.Of(*t);
        pixman_image_set_transform(src, &m);
        pixman_image_set_filter(src, t->filterMode == FilterMode::Point ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                                nullptr, 0);
        pixman_image_set_repeat(src, t->wrapMode == WrapMode::Clamp    ? PIXMAN_REPEAT_PAD
                                     : t->wrapMode == WrapMode::Mirror ? PIXMAN_REPEAT_REFLECT
                                                                       : PIXMAN_REPEAT_NORMAL);
        // Colour and alpha multiply each channel: a solid mask of component alpha.
        const float m8 = std::clamp(k.a * alpha, 0.0f, 1.0f);
        pixman_image_t* mask = nullptr;
        if (!(k.r == 1 && k.g == 1 && k.b == 1 && m8 == 1)) {
            auto ch = [m8](float c) { return uint16_t(std::lround(std::clamp(c, 0.0f, 1.0f) * m8 * 65535.0f)); };
            const pixman_color_t tintColour{ch(k.r), ch(k.g), ch(k.b), uint16_t(std::lround(m8 * 65535.0f))};
            mask = pixman_image_create_solid_fill(&tintColour);
            pixman_image_set_component_alpha(mask, 1);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, s.Image(), box.x0, box.y0, 0, 0, box.x0, box.y0, bw, bh);
        if (mask) pixman_image_unref(mask);
        return true;
    }
    layer.resize(size_t(bw) * bh);
    std::vector<Sampler::Tap> columns(static_cast<size_t>(bw));
    for (int x = 0; x < bw; ++x)
        columns[size_t(x)] = tex.TapU(uAt[0] + (float(box.x0 + x) + 0.5f - x0) / (x1 - x0) * (uAt[1] - uAt[0]));
    for (int y = 0; y < bh; ++y) {
        const Sampler::Tap row = tex.TapV(vAt[0] + (float(box.y0 + y) + 0.5f - y0) / (y1 - y0) * (vAt[1] - vAt[0]));
        uint32_t* out = &layer[size_t(y) * bw];
        for (int x = 0; x < bw; ++x) {
            const Color t = tex.Read(columns[size_t(x)], row);
            out[x] = Session::Premultiplied(
                Color(t.r * k.r, t.g * k.g, t.b * k.b, std::clamp(t.a * k.a * alpha, 0.0f, 1.0f)));
        }
    }
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, layer.data(), bw * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, s.Image(), 0, 0, 0, 0, box.x0, box.y0, bw, bh);
    pixman_image_unref(src);
    return true;
}

// Fills a mesh's triangles; those with a vertex that cannot be placed (behind the eye) are left out.
void FillMesh(Session& s, const CanvasMesh& mesh, const Mapping& map, const Sampler& tex, Color tint, float alpha,
              const Box& clip, std::vector<uint32_t>& layer, TextureImages& images) {
    const size_t n = mesh.vertices.size();
    std::vector<PixelVertex> pv(n);
    std::vector<char> placed(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& v = mesh.vertices[i];
        placed[i] = map.Map(v.position, pv[i].x, pv[i].y);
        pv[i].u = v.uv0.x, pv[i].v = v.uv0.y;
        pv[i].color = VertexColor(v);
    }
    const std::vector<int>& ix = mesh.indices;
    auto valid = [&](int i) { return i >= 0 && size_t(i) < n && placed[size_t(i)]; };
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
        const int i0 = ix[t], i1 = ix[t + 1], i2 = ix[t + 2];
        if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
        if (t + 5 < ix.size() && ix[t + 3] == i2 && ix[t + 5] == i0 && valid(ix[t + 4]) &&
            FillRectQuad(s, pv[size_t(i0)], pv[size_t(i1)], pv[size_t(i2)], pv[size_t(ix[t + 4])], tex, tint, alpha,
                         clip, layer, images)) {
            t += 3;
            continue;
        }
        FillTriangle(s, pv[size_t(i0)], pv[size_t(i1)], pv[size_t(i2)], tex, tint, alpha, clip, layer);
    }
}

// Lays one glyph mask in a colour over the target, its pen at (x, baseline).
void DrawGlyph(Session& s, const GlyphMask& g, int penX, int baseline, Color color, const Box& clip) {
    if (g.width == 0 || g.height == 0) return;
    const Box at{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
    const Box r = at.Intersect(clip).Intersect(s.Whole());
    if (r.Empty()) return;
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    auto channel = [a](float c) { return uint16_t(std::lround(std::clamp(c, 0.0f, 1.0f) * a * 65535.0f)); };
    const pixman_color_t solid{channel(color.r), channel(color.g), channel(color.b), uint16_t(std::lround(a * 65535.0f))};
    pixman_image_t* src = pixman_image_create_solid_fill(&solid);
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, g.width, g.height,
                                                    reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(g.coverage.data())),
                                                    g.stride);
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, s.Image(), 0, 0, r.x0 - at.x0, r.y0 - at.y0, r.x0, r.y0,
                             r.x1 - r.x0, r.y1 - r.y0);
    pixman_image_unref(mask);
    pixman_image_unref(src);
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// Draws a text batch: each quad (two triangles) is one UTF-16 unit, its cell in uv0. False when
// there is text to draw and no face to draw it with.
bool DrawText(Session& s, const CanvasBatch& b, const Mapping& map, const Box& clip) {
    const CanvasMesh& mesh = *b.mesh;
    const size_t n = mesh.vertices.size();
    std::shared_ptr<GlyphFace> face;
    bool faceLooked = false;
    struct Pending {
        char16_t unit = 0;
        float left = 0, top = 0, height = 0;
        Color color;
    } high;
    bool haveHigh = false;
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
        const float height = maxY - minY;
        char32_t cp = unit;
        float left = minX, top = minY, h = height;
        Color c = color;
        if (IsHigh(unit)) {
            high = {unit, minX, minY, height, color};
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
        if (!face) return false;
        const int size = int(std::lround(h));
        const GlyphMask& g = face->Glyph(cp, size);
        DrawGlyph(s, g, int(std::lround(left)), int(std::lround(top + 0.8f * h)), c, clip);
    }
    return true;
}

// What drawing canvases keeps from one batch to the next.
struct CanvasState {
    std::vector<uint32_t> layer;
    TextureImages images;
    bool textFailed = false;
};

// One canvas item through a camera (or the overlay's pixel mapping) into the session.
void DrawCanvas(Session& s, const DrawItem& item, const Matrix4x4& worldToClip, const Mapping& base,
                CanvasState& state) {
    if (item.kind != DrawKind::Canvas) return;
    const Box view = base.ViewportBox().Intersect(s.Whole());
    const Matrix4x4 canvasToClip = worldToClip * item.canvasToWorld;
    for (const CanvasBatch& b : item.batches) {
        if (!b.mesh || b.mesh->vertices.empty()) continue;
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
        if (!b.font.empty()) {
            if (!DrawText(s, b, m, clip)) state.textFailed = true;
            continue;
        }
        const Sampler tex(b.texture.get());
        FillMesh(s, *b.mesh, m, tex, b.tint, b.alpha, clip, state.layer, state.images);
    }
}

void ReportText(bool failed) {
    if (!failed) return;
    std::string error;
    GlyphFace::Shared(&error);
    Log::Error("[Raster] " + error);
}

// 3D renderers.

// A vertex in clip space with what is interpolated: the uv and the lit colour.
struct ClipVertex {
    Vector4 p;
    float u = 0, v = 0;
    Color c;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    ClipVertex o;
    o.p = Vector4(a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t, a.p.z + (b.p.z - a.p.z) * t,
                  a.p.w + (b.p.w - a.p.w) * t);
    o.u = a.u + (b.u - a.u) * t, o.v = a.v + (b.v - a.v) * t;
    o.c = Color(a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
                a.c.a + (b.c.a - a.c.a) * t);
    return o;
}

// A triangle clipped to the near plane (z >= -w), to w above zero, and to a guard band of four
// viewports around the view (so that no pixel coordinate grows large), as a convex polygon.
constexpr int kMaxClipped = 3 + 6;
int ClipTriangle(const ClipVertex (&tri)[3], ClipVertex (&out)[kMaxClipped]) {
    constexpr float kGuard = 4.0f;
    // Signed distances inside each plane.
    auto plane = [](int k, const Vector4& p) {
        switch (k) {
            case 0: return p.z + p.w;
            case 1: return p.w - 1e-5f;
            case 2: return kGuard * p.w - p.x;
            case 3: return kGuard * p.w + p.x;
            case 4: return kGuard * p.w - p.y;
            default: return kGuard * p.w + p.y;
        }
    };
    ClipVertex buffers[2][kMaxClipped];
    int n = 3;
    for (int i = 0; i < 3; ++i)
        buffers[0][i] = tri[i];
    int at = 0;
    for (int k = 0; k < 6; ++k) {
        const ClipVertex* in = buffers[at];
        bool allIn = true;
        for (int i = 0; i < n && allIn; ++i)
            allIn = plane(k, in[i].p) >= 0;
        if (allIn) continue;
        ClipVertex* next = buffers[at ^ 1];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % n];
            const float da = plane(k, a.p), db = plane(k, b.p);
            if (da >= 0 && m < kMaxClipped) next[m++] = a;
            // From the inside end, so that the two triangles of a shared edge cut it at one point.
            if ((da >= 0) != (db >= 0) && m < kMaxClipped)
                next[m++] = da >= 0 ? Lerp(a, b, da / (da - db)) : Lerp(b, a, db / (db - da));
        }
        n = m;
        at ^= 1;
        if (n < 3) return 0;
    }
    for (int i = 0; i < n; ++i)
        out[i] = buffers[at][i];
    return n;
}

// A clipped vertex in target pixels: x, y, depth 0..1, and 1/w with the attributes over w for
// perspective-correct interpolation.
struct ScreenVertex {
    float x = 0, y = 0, z = 0, iw = 0;
    float uw = 0, vw = 0;
    float rw = 0, gw = 0, bw = 0, aw = 0;
};

// An RGBA32 texture's texels premultiplied, each channel in a 16-bit lane (R, B, G, A from the
// low lane), made once per texture in a camera's draw.
using TexelLanes = std::vector<uint64_t>;

uint64_t Lanes(const uint8_t* p) {
    const uint32_t a = p[3];
    const uint32_t r = Session::Mul(p[0], a), g = Session::Mul(p[1], a), b = Session::Mul(p[2], a);
    return uint64_t(r) | (uint64_t(b) << 16) | (uint64_t(g) << 32) | (uint64_t(a) << 48);
}

// Reads an RGBA32 texture at mesh pixels: bilinear on premultiplied texels (as the canvas
// sampler weighs by alpha) in 8-bit fixed weights, or the nearest texel, with the texture's wrap
// mode (repeats of a power-of-two size by a mask).
class TexelReader {
  public:
    TexelReader(const Texture* t, std::unordered_map<const Texture*, TexelLanes>& cache) {
        if (!t || t->Format() != TextureFormat::RGBA32 || t->Width() <= 0 || t->Height() <= 0) return;
        w_ = t->Width(), h_ = t->Height();
        point_ = t->filterMode == FilterMode::Point;
        wrap_ = t->wrapMode;
        sw_ = float(w_) * 256.0f, sh_ = float(h_) * 256.0f;
        wMask_ = (w_ & (w_ - 1)) == 0 ? w_ - 1 : -1;
        hMask_ = (h_ & (h_ - 1)) == 0 ? h_ - 1 : -1;
        TexelLanes& lanes = cache[t];
        if (lanes.empty()) {
            lanes.resize(size_t(w_) * size_t(h_));
            const uint8_t* p = t->Pixels().data();
            for (size_t i = 0; i < lanes.size(); ++i)
                lanes[i] = Lanes(p + i * 4);
        }
        texels_ = lanes.data();
    }
    bool Ok() const { return texels_ != nullptr; }

    Color At(float u, float v) const { return Straight(Sum(u, v)); }
    // The premultiplied sample in 256ths of a byte per lane.
    [[gnu::noinline]] uint64_t Sum(float u, float v) const {
        // Coordinates in 256ths of a texel from the first tap, floored.
        const float tap = point_ ? 0.0f : 128.0f;
        const float fx = u * sw_ - tap, fy = (1.0f - v) * sh_ - tap;  // rows from the top
        int64_t X = 0, Y = 0;
        if (std::fabs(fx) < 8e6f && std::fabs(fy) < 8e6f) {  // exact to a 256th there
            // Floored without a library call: truncated, one less where that went up.
            const int32_t tx = int32_t(fx), ty = int32_t(fy);
            X = tx - int32_t(fx < float(tx)), Y = ty - int32_t(fy < float(ty));
        } else if (std::fabs(fx) < 1e15f && std::fabs(fy) < 1e15f) {
            X = int64_t(std::floor(double(fx))), Y = int64_t(std::floor(double(fy)));
        }
        int xa = 0, xb = 0, ya = 0, yb = 0;
        Taps(X >> 8, w_, wMask_, xa, xb);
        Taps(Y >> 8, h_, hMask_, ya, yb);
        if (point_) return Texel(xa, ya) << 8;
        const uint32_t wx = uint32_t(X & 255), wy = uint32_t(Y & 255);
        const uint32_t w11 = (wx * wy) >> 8, w10 = wx - w11, w01 = wy - w11, w00 = 256 - wx - wy + w11;
        return Texel(xa, ya) * w00 + Texel(xb, ya) * w10 + Texel(xa, yb) * w01 + Texel(xb, yb) * w11;
    }
    // Lanes of 256ths of a byte back to straight colour.
    static Color Straight(uint64_t sum) {
        constexpr float k = 1.0f / (255.0f * 256.0f);
        const float a = float((sum >> 48) & 0xFFFF) * k;
        if (a <= 0.0f) return Color(0, 0, 0, 0);
        const float r = float(sum & 0xFFFF) * k, b = float((sum >> 16) & 0xFFFF) * k, g = float((sum >> 32) & 0xFFFF) * k;
        if (a >= 1.0f) return Color(r, g, b, 1.0f);
        const float inv = 1.0f / a;
        return Color(r * inv, g * inv, b * inv, a);
    }

  private:
    uint64_t Texel(int x, int y) const { return texels_[size_t(y) * size_t(w_) + size_t(x)]; }
    // The texel of a tap and of its right (lower) neighbour along an axis of n texels.
    void Taps(int64_t i, int n, int mask, int& first, int& second) const {
        if (wrap_ == WrapMode::Repeat) {
            if (mask >= 0) {
                first = int(i & mask), second = int((i + 1) & mask);
            } else {
                first = int(((i % n) + n) % n);
                second = first + 1 == n ? 0 : first + 1;
            }
            return;
        }
        first = Wrap(int(std::clamp<int64_t>(i, -(int64_t(1) << 30), int64_t(1) << 30)), n);
        second = Wrap(int(std::clamp<int64_t>(i + 1, -(int64_t(1) << 30), int64_t(1) << 30)), n);
    }
    int Wrap(int i, int n) const { return Sampler::Wrap(i, n, wrap_); }
    const uint64_t* texels_ = nullptr;
    int w_ = 0, h_ = 0;
    int wMask_ = -1, hMask_ = -1;  // sizes that are powers of two wrap by a mask
    float sw_ = 0, sh_ = 0;        // the sizes in 256ths of a texel
    bool point_ = false;
    WrapMode wrap_ = WrapMode::Repeat;
};

// How one mesh's pixels are written.
struct MeshPass {
    uint32_t* pixels = nullptr;
    float* depth = nullptr;
    int stride = 0;
    Box clip;
    const Sampler* texture = nullptr;
    const TexelReader* texels = nullptr;  // the texture when it is RGBA32
    bool blend = false;   // transparent: source over, depth tested, not written
    bool invert = false;  // back faces are drawn instead of front ones
    // The triangle is one colour (one colour at its corners, no texture): that colour, exactly.
    bool flat = false;
    Color flatColour;
    // One colour at its corners, textured or not: that colour.
    bool uniform = false;
    Color uniformColour;
};

// In double precision: the differences and products of screen coordinates are then exact, and so
// are the values stepped along a row, so the two triangles of a shared edge see one edge and no
// pixel centre falls between them.
double Edge(const ScreenVertex& a, const ScreenVertex& b, double px, double py) {
    return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
}

// The nearest byte of a channel in 0..1, without branches (NaN reads 0).
inline uint32_t FastByte(float c) {
    c = c > 0.0f ? c : 0.0f;
    c = c < 1.0f ? c : 1.0f;
    return uint32_t(c * 255.0f + 0.5f);
}

// A straight colour written over (blended) or replacing (opaque, alpha dropped) a pixel.
template <bool Blend>
inline void WritePixel(uint32_t& pixel, Color c) {
    if constexpr (!Blend) {
        pixel = Session::Pack(FastByte(c.r), FastByte(c.g), FastByte(c.b), 255);
    } else {
        const uint32_t a = FastByte(c.a);
        if (a == 0) return;
        const uint32_t d = pixel, keep = 255 - a;
        auto over = [&](uint32_t src, uint32_t dst) {
            return std::min<uint32_t>(255, Session::Mul(src, a) + Session::Mul(dst, keep));
        };
        pixel = Session::Pack(over(FastByte(c.r), (d >> 16) & 255), over(FastByte(c.g), (d >> 8) & 255),
                              over(FastByte(c.b), d & 255), std::min<uint32_t>(255, a + Session::Mul(d >> 24, keep)));
    }
}

// Fills one screen triangle that faces the camera, depth-tested, at pixel centres (shared edges
// belong to one triangle: top and left ones). Depth, 1/w and the attributes over w are planes in
// screen space, stepped along each row.
template <bool Blend>
void FillScreenTriangle(const MeshPass& pass, ScreenVertex a, ScreenVertex b, ScreenVertex c) {
    // Rows run down the screen, so a face turned to the camera winds this way round.
    double area = Edge(a, b, c.x, c.y);
    if (pass.invert) area = -area;
    if (!(area > 0)) return;
    // Wound the other way round, the same filling serves.
    if (pass.invert) std::swap(b, c);
    const Box box = CentresIn(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                              std::max({a.y, b.y, c.y}))
                        .Intersect(pass.clip);
    if (box.Empty()) return;
    auto owns = [](const ScreenVertex& p, const ScreenVertex& q) {
        const float dx = q.x - p.x, dy = q.y - p.y;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    const double biasA = owns(b, c) ? 0.0 : -1.0, biasB = owns(c, a) ? 0.0 : -1.0, biasC = owns(a, b) ? 0.0 : -1.0;
    // Edge values step by these per pixel to the right.
    const double stepA = -(double(c.y) - b.y), stepB = -(double(a.y) - c.y), stepC = -(double(b.y) - a.y);
    constexpr int kPlanes = 8;  // z, 1/w, u/w, v/w, r/w, g/w, b/w, a/w
    const float va[kPlanes] = {a.z, a.iw, a.uw, a.vw, a.rw, a.gw, a.bw, a.aw};
    const float vb[kPlanes] = {b.z, b.iw, b.uw, b.vw, b.rw, b.gw, b.bw, b.aw};
    const float vc[kPlanes] = {c.z, c.iw, c.uw, c.vw, c.rw, c.gw, c.bw, c.aw};
    float ddx[kPlanes], ddy[kPlanes];
    const float inv = float(1.0 / area);
    for (int k = 0; k < kPlanes; ++k) {
        const float db = vb[k] - va[k], dc = vc[k] - va[k];
        ddx[k] = (db * (c.y - a.y) - dc * (b.y - a.y)) * inv;
        ddy[k] = (dc * (b.x - a.x) - db * (c.x - a.x)) * inv;
    }
    const uint32_t flatWord = Session::Pack(FastByte(pass.flatColour.r), FastByte(pass.flatColour.g),
                                            FastByte(pass.flatColour.b), 255);
    const Color constant = pass.texture->ConstantColour();
    // Opaque texels under one colour multiply in fixed point: the colour in 256ths, up to 16.
    auto fixed = [](float c) { return uint32_t(std::clamp(c, 0.0f, 16.0f) * 256.0f + 0.5f); };
    const uint32_t kr = fixed(pass.uniformColour.r), kg = fixed(pass.uniformColour.g), kb = fixed(pass.uniformColour.b);
    const bool fixedTexels = !Blend && pass.uniform && pass.texels;
    const float x0 = float(box.x0) + 0.5f;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = float(y) + 0.5f;
        const double e0 = Edge(b, c, x0, py), e1 = Edge(c, a, x0, py), e2 = Edge(a, b, x0, py);
        // Where along the row every edge is non-negative, a pixel wider each way for rounding.
        double from = 0, to = double(box.x1 - box.x0);
        auto limit = [&](double e, double step) {
            if (step > 0) from = std::max(from, -e / step);
            else if (step < 0) to = std::min(to, -e / step);
            else if (e < 0) to = -1;
        };
        limit(e0, stepA), limit(e1, stepB), limit(e2, stepC);
        if (!(to >= from)) continue;
        const int first = box.x0 + std::max(0, int(from) - 1), last = std::min(box.x1, box.x0 + int(to) + 2);
        const double skip = double(first - box.x0);
        double w0 = e0 + stepA * skip, w1 = e1 + stepB * skip, w2 = e2 + stepC * skip;
        float q[kPlanes];
        const float px = float(first) + 0.5f;
        for (int k = 0; k < kPlanes; ++k)
            q[k] = va[k] + ddx[k] * (px - a.x) + ddy[k] * (py - a.y);
        const size_t row = size_t(y) * size_t(pass.stride);
        for (int x = first; x < last; ++x, w0 += stepA, w1 += stepB, w2 += stepC) {
            const float z = q[0];
            // A centre on an edge that is not its own reads as outside.
            const bool inside = (w0 == 0 ? biasA : w0) >= 0 && (w1 == 0 ? biasB : w1) >= 0 && (w2 == 0 ? biasC : w2) >= 0;
            const size_t i = row + size_t(x);
            if (inside && z >= 0.0f && z <= 1.0f && z < pass.depth[i]) {
                if constexpr (!Blend) pass.depth[i] = z;
                if (!Blend && pass.flat) {
                    pass.pixels[i] = flatWord;
                } else if (pass.flat) {
                    WritePixel<Blend>(pass.pixels[i], pass.flatColour);
                } else if (const float w = 1.0f / q[1]; fixedTexels) {
                    const uint64_t sum = pass.texels->Sum(q[2] * w, q[3] * w);
                    if ((sum >> 48) == 255 * 256) {
                        auto channel = [](uint64_t lane, uint32_t k) {
                            return std::min<uint32_t>(255, uint32_t(((lane & 0xFFFF) * k + 32768) >> 16));
                        };
                        pass.pixels[i] = Session::Pack(channel(sum, kr), channel(sum >> 32, kg), channel(sum >> 16, kb), 255);
                    } else {
                        const Color t = TexelReader::Straight(sum);
                        const Color& k = pass.uniformColour;
                        WritePixel<Blend>(pass.pixels[i], Color(k.r * t.r, k.g * t.g, k.b * t.b, k.a * t.a));
                    }
                } else {
                    Color k(q[4] * w, q[5] * w, q[6] * w, q[7] * w);
                    const Color t = pass.texels                  ? pass.texels->At(q[2] * w, q[3] * w)
                                    : pass.texture->Constant() ? constant
                                                               : pass.texture->At(q[2] * w, q[3] * w);
                    k = Color(k.r * t.r, k.g * t.g, k.b * t.b, k.a * t.a);
                    WritePixel<Blend>(pass.pixels[i], k);
                }
            }
            for (int k = 0; k < kPlanes; ++k)
                q[k] += ddx[k];
        }
    }
}

// The queue a material draws in.
int QueueOf(const Material* m) {
    if (!m) return 2000;
    if (m->renderQueue >= 0) return m->renderQueue;
    const Shader* shader = Shader::Defined(m->ShaderName());
    return shader && shader->GetTag("RenderType") == "Transparent" ? 3000 : 2000;
}
constexpr int kLastOpaqueQueue = 2500;

bool Lit(const Material* m) {
    return !(m && m->ShaderName().starts_with("Unlit/"));
}

// Light reaching a surface of that world normal: the ambient plus each directional light that
// lights the layer, by the cosine of its angle to the normal.
Color LightAt(Vector3 normal, const std::vector<LightRecord>& lights, Color ambient, int layer) {
    Color sum(ambient.r, ambient.g, ambient.b, 1);
    for (const LightRecord& l : lights) {
        if (l.type != int(LightType::Directional) || !(l.cullingMask & Layers::Bit(layer))) continue;
        const float cosine = -Vector3::Dot(normal, l.direction.normalized());
        if (cosine <= 0) continue;
        const float k = cosine * l.intensity;
        sum.r += l.color.r * k, sum.g += l.color.g * k, sum.b += l.color.b * k;
    }
    return sum;
}

// One renderer's mesh into the camera's pixels.
void DrawMesh(MeshPass pass, const DrawItem& item, const Matrix4x4& worldToClip, const Mapping& view,
              const std::vector<LightRecord>& lights, Color ambient,
              std::unordered_map<const Texture*, TexelLanes>& textures) {
    const Mesh& mesh = *item.mesh;
    const size_t n = mesh.vertices.size();
    if (n == 0 || mesh.triangles.size() < 3) return;
    const Material* material = item.materials.empty() ? nullptr : item.materials[0].get();
    const Color tint = material ? material->Tint() : Color::white;
    const std::shared_ptr<Texture> texture = material && mesh.uv.size() == n ? material->MainTexture() : nullptr;
    const Sampler sampler(texture.get());
    const TexelReader texels(sampler.Constant() ? nullptr : texture.get(), textures);
    pass.texture = &sampler;
    pass.texels = texels.Ok() ? &texels : nullptr;
    const bool lit = Lit(material);
    const Matrix4x4 toClip = worldToClip * item.localToWorld;
    const Matrix4x4 toWorldNormal = item.localToWorld.inverse().transpose();
    std::vector<ClipVertex> verts(n);
    const bool smooth = mesh.normals.size() == n;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        verts[i].p = toClip * Vector4(p.x, p.y, p.z, 1.0f);
        if (texture) verts[i].u = mesh.uv[i].x, verts[i].v = mesh.uv[i].y;
        Color light = Color::white;
        if (lit && smooth) light = LightAt(toWorldNormal.MultiplyVector(mesh.normals[i]).normalized(), lights, ambient, item.layer);
        verts[i].c = Color(tint.r * light.r, tint.g * light.g, tint.b * light.b, tint.a);
    }
    auto toScreen = [&](const ClipVertex& v) {
        ScreenVertex o;
        o.iw = 1.0f / v.p.w;
        o.x = view.viewport.x + (v.p.x * o.iw + 1.0f) * 0.5f * view.viewport.width;
        o.y = float(view.targetHeight) - (view.viewport.y + (v.p.y * o.iw + 1.0f) * 0.5f * view.viewport.height);
        o.z = (v.p.z * o.iw + 1.0f) * 0.5f;
        o.uw = v.u * o.iw, o.vw = v.v * o.iw;
        o.rw = v.c.r * o.iw, o.gw = v.c.g * o.iw, o.bw = v.c.b * o.iw, o.aw = v.c.a * o.iw;
        return o;
    };
    const std::vector<int>& ix = mesh.triangles;
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
        const int i0 = ix[t], i1 = ix[t + 1], i2 = ix[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= n || size_t(i1) >= n || size_t(i2) >= n) continue;
        ClipVertex tri[3] = {verts[size_t(i0)], verts[size_t(i1)], verts[size_t(i2)]};
        if (lit && !smooth) {
            // No normals: the face's own, in the world.
            const Vector3 a = item.localToWorld.MultiplyPoint3x4(mesh.vertices[size_t(i0)]);
            const Vector3 b = item.localToWorld.MultiplyPoint3x4(mesh.vertices[size_t(i1)]);
            const Vector3 c = item.localToWorld.MultiplyPoint3x4(mesh.vertices[size_t(i2)]);
            const Color light = LightAt(Vector3::Cross(b - a, c - a).normalized(), lights, ambient, item.layer);
            for (ClipVertex& v : tri)
                v.c = Color(tint.r * light.r, tint.g * light.g, tint.b * light.b, tint.a);
        }
        // Wholly outside one side of the view: nothing to clip.
        auto all = [&](auto f) { return f(tri[0].p) && f(tri[1].p) && f(tri[2].p); };
        if (all([](const Vector4& p) { return p.x > p.w; }) || all([](const Vector4& p) { return p.x < -p.w; }) ||
            all([](const Vector4& p) { return p.y > p.w; }) || all([](const Vector4& p) { return p.y < -p.w; }) ||
            all([](const Vector4& p) { return p.z < -p.w; }) || all([](const Vector4& p) { return p.z > p.w; }))
            continue;
        pass.uniform = tri[0].c == tri[1].c && tri[0].c == tri[2].c;
        pass.uniformColour = tri[0].c;
        pass.flat = sampler.Constant() && pass.uniform;
        if (pass.flat) pass.flatColour = tri[0].c * sampler.ConstantColour();
        ClipVertex poly[kMaxClipped];
        const int m = ClipTriangle(tri, poly);
        if (m < 3) continue;
        const ScreenVertex first = toScreen(poly[0]);
        ScreenVertex previous = toScreen(poly[1]);
        for (int k = 2; k < m; ++k) {
            const ScreenVertex next = toScreen(poly[k]);
            if (pass.blend)
                FillScreenTriangle<true>(pass, first, previous, next);
            else
                FillScreenTriangle<false>(pass, first, previous, next);
            previous = next;
        }
    }
}

// A camera's canvases alone, in drawing order.
void DrawCanvases(Session& s, const CameraDraw& draw, const Mapping& base) {
    CanvasState canvases;
    const Matrix4x4 worldToClip = draw.projection * draw.worldToCamera;
    for (const DrawItem& item : draw.items)
        DrawCanvas(s, item, worldToClip, base, canvases);
    ReportText(canvases.textFailed);
}

// The camera's renderers with a mesh: opaque ones by queue writing depth, then the transparent
// ones and the canvases in drawing order.
void DrawScene(Session& s, const CameraDraw& draw, const Mapping& base, const std::vector<LightRecord>& lights,
               const RenderSettings& settings, DepthBuffer& depth) {
    const Box view = base.ViewportBox().Intersect(s.Whole());
    auto hasMesh = [](const DrawItem& item) { return item.kind == DrawKind::Renderer && item.mesh; };
    const size_t size = size_t(s.Width()) * size_t(s.Height());
    if (depth.width != s.Width() || depth.height != s.Height() || depth.values.size() != size) {
        // Made when first needed: until then it reads as cleared.
        if (std::none_of(draw.items.begin(), draw.items.end(), hasMesh)) {
            DrawCanvases(s, draw, base);
            return;
        }
        depth.width = s.Width(), depth.height = s.Height();
        depth.values.assign(size, 1.0f);
    } else if (draw.clearFlags != CameraClearFlags::Nothing) {
        for (int y = view.y0; y < view.y1; ++y)
            std::fill_n(&depth.values[size_t(y) * size_t(s.Width()) + size_t(view.x0)], view.x1 - view.x0, 1.0f);
    }
    const Matrix4x4 worldToClip = draw.projection * draw.worldToCamera;
    const Color ambient = settings.ambientLight * settings.ambientIntensity;
    MeshPass pass;
    pass.pixels = s.Data();
    pass.depth = depth.values.data();
    pass.stride = s.Width();
    pass.clip = view;
    pass.invert = draw.invertCulling;
    auto queue = [](const DrawItem& item) { return QueueOf(item.materials.empty() ? nullptr : item.materials[0].get()); };
    std::unordered_map<const Texture*, TexelLanes> textures;
    std::vector<const DrawItem*> opaque;
    for (const DrawItem& item : draw.items)
        if (hasMesh(item) && queue(item) <= kLastOpaqueQueue) opaque.push_back(&item);
    // By queue, then near before far: hidden pixels fail the depth test before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        const int qa = queue(*a), qb = queue(*b);
        return qa != qb ? qa < qb : a->distance < b->distance;
    });
    for (const DrawItem* item : opaque)
        DrawMesh(pass, *item, worldToClip, base, lights, ambient, textures);
    pass.blend = true;
    CanvasState canvases;
    for (const DrawItem& item : draw.items) {
        if (hasMesh(item) && queue(item) > kLastOpaqueQueue)
            DrawMesh(pass, item, worldToClip, base, lights, ambient, textures);
        else
            DrawCanvas(s, item, worldToClip, base, canvases);
    }
    ReportText(canvases.textFailed);
}

}  // namespace

void Raster::DrawCamera(const CameraDraw& draw, Texture& target, const std::vector<LightRecord>& lights,
                        const RenderSettings& settings, DepthBuffer& depth) {
    Mapping base;
    base.viewport = draw.pixelRect;
    base.targetHeight = target.Height();
    const bool clears = draw.clearFlags == CameraClearFlags::SolidColor || draw.clearFlags == CameraClearFlags::Skybox;
    const Box cleared = base.ViewportBox();
    Session s(target, nullptr, clears ? &cleared : nullptr);
    if (!s.Ok()) return;
    if (clears) s.Fill(cleared, draw.background);
    DrawScene(s, draw, base, lights, settings, depth);
}

void Raster::DrawLines(const CameraDraw& draw, const std::vector<DebugDraw::Line>& lines, Texture& target) {
    if (lines.empty()) return;
    Session s(target);
    if (!s.Ok()) return;
    Mapping m;
    m.toClip = draw.projection * draw.worldToCamera;
    m.viewport = draw.pixelRect;
    m.targetHeight = s.Height();
    const Box clip = m.ViewportBox().Intersect(s.Whole());
    if (clip.Empty()) return;
    for (const DebugDraw::Line& line : lines) {
        float x0, y0, x1, y1;
        if (!m.Map(line.start, x0, y0) || !m.Map(line.end, x1, y1)) continue;
        // Clipped to the viewport first (Liang-Barsky), so a far end costs no steps.
        float t0 = 0.0f, t1 = 1.0f;
        const float dx = x1 - x0, dy = y1 - y0;
        auto keep = [&](float p, float q) {
            if (p == 0.0f) return q >= 0.0f;
            const float r = q / p;
            if (p < 0.0f) {
                if (r > t1) return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        if (!keep(-dx, x0 - float(clip.x0)) || !keep(dx, float(clip.x1) - 1.0f - x0) ||
            !keep(-dy, y0 - float(clip.y0)) || !keep(dy, float(clip.y1) - 1.0f - y0))
            continue;
        const float ax = x0 + dx * t0, ay = y0 + dy * t0, bx = x0 + dx * t1, by = y0 + dy * t1;
        const int steps = std::max(1, int(std::ceil(std::max(std::fabs(bx - ax), std::fabs(by - ay)))));
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const int px = int(std::lround(ax + (bx - ax) * t)), py = int(std::lround(ay + (by - ay) * t));
            if (px >= clip.x0 && px < clip.x1 && py >= clip.y0 && py < clip.y1) s.Set(px, py, line.color);
        }
    }
}

void Raster::DrawOverlay(const std::vector<DrawItem>& items, Texture& target) {
    Session s(target);
    if (!s.Ok()) return;
    Mapping base;
    base.viewport = Rect(0, 0, float(s.Width()), float(s.Height()));
    base.targetHeight = s.Height();
    // Overlay canvases are placed in world units of screen pixels from the bottom left.
    const Matrix4x4 toClip = Matrix4x4::Ortho(0, float(s.Width()), 0, float(s.Height()), -1e6f, 1e6f);
    CanvasState canvases;
    for (const DrawItem& item : items)
        DrawCanvas(s, item, toClip, base, canvases);
    ReportText(canvases.textFailed);
}

void Raster::DrawCommand(const engine::DrawCommand& c, Texture& target) {
    if (c.kind == DrawCommandKind::Clear) return;  // the clear fills the pixels itself
    // Copies and drawn textures of nothing draw nothing.
    if ((c.kind == DrawCommandKind::Blit || c.kind == DrawCommandKind::DrawTexture) && !c.source) return;
    Mapping map;
    map.viewport = Rect(0, 0, float(target.Width()), float(target.Height()));
    map.targetHeight = target.Height();
    map.toClip = c.projection * c.modelView;
    // A drawn texture or quads touch only their own pixels: the session converts no more.
    std::vector<Vector3> corners;
    if (c.kind == DrawCommandKind::DrawTexture) {
        const Rect& r = c.screenRect;
        corners = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
    } else if (c.kind == DrawCommandKind::Quads) {
        for (const ImmediateVertex& v : c.vertices)
            corners.push_back(v.position);
    }
    Box region{0, 0, target.Width(), target.Height()};
    if (!corners.empty()) {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true, placed = true;
        for (const Vector3& p : corners) {
            float x, y;
            if (!map.Map(p, x, y)) {
                placed = false;
                break;
            }
            if (first) minX = maxX = x, minY = maxY = y, first = false;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        if (placed) region = region.Intersect(Box{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1,
                                                  int(std::ceil(maxX)) + 1, int(std::ceil(maxY)) + 1});
    }
    Session s(target, &region);
    if (!s.Ok()) return;
    std::vector<uint32_t> layer;
    auto place = [&](Vector3 p, float u, float v, PixelVertex& out) {
        out.u = u, out.v = v;
        return map.Map(p, out.x, out.y);
    };
    auto quad = [&](const PixelVertex (&q)[4], const Sampler& tex) {
        FillTriangle(s, q[0], q[1], q[2], tex, Color::white, 1.0f, s.Whole(), layer);
        FillTriangle(s, q[2], q[3], q[0], tex, Color::white, 1.0f, s.Whole(), layer);
    };
    switch (c.kind) {
        case DrawCommandKind::Blit: {
            // The whole source stretched over the whole target, replacing it.
            const Sampler tex(c.source.get());
            for (int y = 0; y < s.Height(); ++y)
                for (int x = 0; x < s.Width(); ++x)
                    s.Set(x, y, tex.At((float(x) + 0.5f) / float(s.Width()), 1.0f - (float(y) + 0.5f) / float(s.Height())));
            return;
        }
        case DrawCommandKind::DrawTexture: {
            // The rect's first y edge shows the source's top: upright under the pixel matrix. The
            // borders (pixels of the rect and of the texture alike) keep the corners unscaled:
            // nine pieces, the middle ones stretched.
            const Rect& r = c.screenRect;
            const Rect& uv = c.sourceRect;
            const Sampler tex(c.source.get());
            const float tw = c.source && c.source->Width() > 0 ? float(c.source->Width()) : 1.0f;
            const float th = c.source && c.source->Height() > 0 ? float(c.source->Height()) : 1.0f;
            const float xs[4] = {r.x, r.x + float(c.borderLeft), r.xMax() - float(c.borderRight), r.xMax()};
            const float ys[4] = {r.y, r.y + float(c.borderTop), r.yMax() - float(c.borderBottom), r.yMax()};
            const float us[4] = {uv.x, uv.x + float(c.borderLeft) / tw, uv.xMax() - float(c.borderRight) / tw, uv.xMax()};
            const float vs[4] = {uv.yMax(), uv.yMax() - float(c.borderTop) / th, uv.y + float(c.borderBottom) / th, uv.y};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
                    PixelVertex q[4];
                    const bool ok = place({xs[i], ys[j], 0}, us[i], vs[j], q[0]) &&
                                    place({xs[i + 1], ys[j], 0}, us[i + 1], vs[j], q[1]) &&
                                    place({xs[i + 1], ys[j + 1], 0}, us[i + 1], vs[j + 1], q[2]) &&
                                    place({xs[i], ys[j + 1], 0}, us[i], vs[j + 1], q[3]);
                    if (ok) quad(q, tex);
                }
            return;
        }
        case DrawCommandKind::Quads: {
            std::shared_ptr<Texture> texture = c.material ? c.material->MainTexture() : nullptr;
            const Sampler tex(texture.get());
            for (size_t i = 0; i + 3 < c.vertices.size(); i += 4) {
                PixelVertex q[4];
                bool ok = true;
                for (int k = 0; k < 4; ++k) {
                    const ImmediateVertex& v = c.vertices[i + size_t(k)];
                    ok = ok && place(v.position, v.uv.x, v.uv.y, q[k]);
                }
                if (ok) quad(q, tex);
            }
            return;
        }
        case DrawCommandKind::Clear:
            return;
    }
}

}  // namespace engine
