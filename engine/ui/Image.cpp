/*
 * Builds the meshes of sprite images and raw texture images and computes their native sizes.
 * Setters store a value and mark the graphic dirty only when it changed; a later rebuild calls
 * BuildMesh, which picks a builder by image type. The builders take a rect in local units, with
 * sprite pixels converted through PixelsPerUnit, and pair its corners with the sprite's UVs.
 * Radial fills cut that rect into quadrants around a pivot and follow the sweep from one to the
 * next by matching edge directions.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr int kMaxTiles = 16250;  // quads of one tiled image

// Linear maps from the unit square onto a rect and its UVs.
struct Patch {
    Rect rect;
    Vector4 uv;  // xMin, yMin, xMax, yMax
    Vector3 At(float s, float t) const { return {rect.x + rect.width * s, rect.y + rect.height * t, 0}; }
    Vector2 UvAt(float s, float t) const { return {uv.x + (uv.z - uv.x) * s, uv.y + (uv.w - uv.y) * t}; }
};

// The four points are given in the patch's unit square and drive both position and UV, so a partly
// swept quad shows a cropped part of the texture and not a squeezed one.
void AddPatchQuad(VertexList& v, const Patch& p, const Vector2 (&st)[4], Color32 color) {
    UiVertex q[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = UiVertex::Simple();
        q[i].position = p.At(st[i].x, st[i].y);
        q[i].uv0 = p.UvAt(st[i].x, st[i].y);
        q[i].color = color;
    }
    v.AddQuad(q);
}

void AddRectUv(VertexList& v, float x0, float y0, float x1, float y1, Vector4 uv, Color32 c) {
    v.AddRect({x0, y0}, {x1, y1}, c, {uv.x, uv.y}, {uv.z, uv.w});
}

// The part of a quadrant swept from its start edge by amount x 90 degrees, in the quadrant's unit
// square with its pivot corner at (sx, ty) and the sweep starting along the horizontal or the
// vertical edge.
void AddRadialQuadrant(VertexList& v, const Patch& p, int sx, int ty, bool startHorizontal, float amount,
                       Color32 color) {
    if (amount <= 0) return;
    // The signs point from the pivot corner into the square: a pivot at sx = 1 has the square on
    // its left, so dx is -1.
    const float dx = sx == 0 ? 1.0f : -1.0f, dy = ty == 0 ? 1.0f : -1.0f;
    // (a, b): a along the start edge, b along the other, both from the pivot.
    auto map = [&](float a, float b) {
        const float along = startHorizontal ? a : b, across = startHorizontal ? b : a;
        return Vector2(float(sx) + along * dx, float(ty) + across * dy);
    };
    Vector2 st[4];
    if (amount >= 1) {
        st[0] = map(0, 0), st[1] = map(1, 0), st[2] = map(1, 1), st[3] = map(0, 1);
    } else {
        const float angle = amount * 0.5f * Mathf::PI;
        // Up to 45 degrees the sweep's ray leaves through the side at a = 1, beyond that through
        // the side at b = 1. Amount 0.25 is 22.5 degrees: the ray ends at (1, 0.41), and repeating
        // that point turns the quad into a triangle. Amount 0.75 is 67.5 degrees: the ray ends at
        // (0.41, 1) and the corner (1, 1) is included. Splitting here also keeps the tangent away
        // from its infinity at 90 degrees.
        if (angle <= 0.25f * Mathf::PI) {
            const float t = std::tan(angle);
            st[0] = map(0, 0), st[1] = map(1, 0), st[2] = map(1, t), st[3] = map(1, t);
        } else {
            const float c = 1.0f / std::tan(angle);
            st[0] = map(0, 0), st[1] = map(1, 0), st[2] = map(1, 1), st[3] = map(c, 1);
        }
    }
    AddPatchQuad(v, p, st, color);
}

// Whether a sweep in the given direction around the pivot corner (sx, ty) starts along the
// horizontal edge.
bool StartsHorizontal(int sx, int ty, bool clockwise) {
    const float dx = sx == 0 ? 1.0f : -1.0f, dy = ty == 0 ? 1.0f : -1.0f;
    // With y up, the vertical edge lies counter-clockwise of the horizontal one when dx * dy > 0.
    const bool verticalIsCcw = dx * dy > 0;
    // For the lower left pivot (0, 0) the vertical edge is counter-clockwise of the horizontal
    // one, so a clockwise sweep starts on the vertical edge and a counter-clockwise one on the
    // horizontal.
    return clockwise != verticalIsCcw;
}

// One quarter turn of a radial fill: the patch it covers, the corner of that patch the sweep turns
// around, and the edges where it begins and ends. The end direction of one quadrant equals the
// start direction of the next, which is how BuildFilled orders them.
struct Quadrant {
    Patch patch;
    int sx, ty;
    Vector2 startDir, endDir;  // unit directions from the pivot along the start and end edges
};

Quadrant MakeQuadrant(const Patch& p, int sx, int ty, bool clockwise) {
    Quadrant q{p, sx, ty, {}, {}};
    const Vector2 h(sx == 0 ? 1.0f : -1.0f, 0), vv(0, ty == 0 ? 1.0f : -1.0f);
    const bool horizontal = StartsHorizontal(sx, ty, clockwise);
    q.startDir = horizontal ? h : vv;
    q.endDir = horizontal ? vv : h;
    return q;
}

// Exact float comparison is enough because the directions compared are built from the literals 0,
// 1 and -1, never computed.
bool SameDir(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// Setting an equal value returns early, so it costs no rebuild. Pass layout as true for a field
// whose change must also reach the layout callbacks.
template <class T>
void Image::Change(T& field, T value, bool layout) {
    if (field == value) return;
    field = std::move(value);
    MarkVerticesDirty();
    if (layout) MarkLayoutDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The comparison is by pointer: a sprite edited in place and set again marks nothing.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == overrideSprite_) return;
    overrideSprite_ = std::move(sprite);
    MarkAllDirty();
}

void Image::SetType(Type type) {
    Change(type_, type, true);
}
void Image::SetPreserveAspect(bool on) {
    Change(preserveAspect_, on);
}
void Image::SetFillCenter(bool on) {
    Change(fillCenter_, on);
}
void Image::SetFillMethod(FillMethod method) {
    Change(fillMethod_, method);
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change.
    Change(fillAmount_, Mathf::Clamp01(amount));
}
void Image::SetFillClockwise(bool on) {
    Change(fillClockwise_, on);
}
void Image::SetFillOrigin(int origin) {
    Change(fillOrigin_, origin);
}
void Image::SetPixelsPerUnitMultiplier(float m) {
    // The floor of 0.01 keeps the multiplier positive, since BorderUnits and BuildTiled divide by
    // it.
    Change(ppuMultiplier_, std::max(0.01f, m), true);
}

// Sprite pixels per local unit of the canvas. A sprite of 200 pixels per unit on a canvas with a
// reference of 100 gives 2, so 64 sprite pixels cover 32 units. Without a sprite or a canvas, 100
// stands in for the absent value.
float Image::PixelsPerUnit() const {
    const float spritePpu = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100.0f;
    const Canvas* c = GetCanvas();
    const float reference = c ? c->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : spritePpu / 100.0f;
}

void Image::SetNativeSize() {
    const auto& sprite = ActiveSprite();
    RectTransform* r = GetRectTransform();
    if (!sprite || !r) return;
    const float ppu = PixelsPerUnit();
    const Vector2 size = sprite->GetRect().size() / (ppu > 0 ? ppu : 1.0f);
    // The minimum anchor is passed for both anchors, so the rect no longer stretches with its
    // parent and the size given is the size it gets.
    r->SetPlacement(r->AnchorMin(), r->AnchorMin(), r->AnchoredPosition(), size, r->Pivot());
    MarkAllDirty();
}

std::shared_ptr<Texture> Image::MainTexture() const {
    // The sprite's texture wins, then the material's, then plain white, so the result falls back
    // to a texture that leaves the vertex colour as it is.
    if (const auto& s = ActiveSprite(); s && s->GetTexture()) return s->GetTexture();
    if (auto t = GetMaterial()->MainTexture()) return t;
    return Texture::White();
}

float Image::PreferredWidth() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    const float w =
        type_ == Type::Sliced || type_ == Type::Tiled ? SpriteGeometry::MinSize(*s).x : s->GetRect().width;
    return w / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    const float h =
        type_ == Type::Sliced || type_ == Type::Tiled ? SpriteGeometry::MinSize(*s).y : s->GetRect().height;
    return h / PixelsPerUnit();
}

// Fits the sprite's aspect inside the rect by shrinking one side, and shares out the freed space
// by the pivot. A square sprite in a 200 x 100 rect with pivot 0.5 has ratio 1 against 2, so the
// width becomes 100 and x moves right by 50. A zero height on either side returns the rect
// unchanged, which avoids dividing by it.
Rect Image::DrawingRect() const {
    engine::Rect r = PixelAdjustedRect();
    const auto& s = ActiveSprite();
    if (!preserveAspect_ || !s || s->GetRect().height <= 0 || r.height <= 0) return r;
    const RectTransform* rt = GetRectTransform();
    const Vector2 pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
    const float spriteRatio = s->GetRect().width / s->GetRect().height;
    const float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// The sprite's border in local units, as left, bottom, right, top. The result never adds up to
// more than the rect on an axis, so the inner lines of BuildSliced and BuildTiled do not cross.
Vector4 Image::BorderUnits(const engine::Rect& rect) const {
    const auto& s = ActiveSprite();
    const float ppu = PixelsPerUnit() * ppuMultiplier_;
    Vector4 b = s ? s->Border() : Vector4();
    b = Vector4(b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu);
    // A rect smaller than its border shrinks the border evenly.
    if (b.x + b.z > rect.width && b.x + b.z > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5, leaving a middle
        // of zero width.
        const float k = rect.width / (b.x + b.z);
        b.x *= k, b.z *= k;
    }
    if (b.y + b.w > rect.height && b.y + b.w > 0) {
        const float k = rect.height / (b.y + b.w);
        b.y *= k, b.w *= k;
    }
    return b;
}

void Image::BuildMesh(VertexList& v) {
    // The list is cleared first because the builders below only append, and some of them return
    // without adding a quad.
    v.Clear();
    const auto& s = ActiveSprite();
    if (!s) {
        Graphic::BuildMesh(v);
        return;
    }
    const Vector4 border = s->Border();
    const bool bordered = border.x != 0 || border.y != 0 || border.z != 0 || border.w != 0;
    switch (type_) {
        case Type::Simple:
            BuildSimple(v);
            return;
        case Type::Sliced:
            // Without a border there is nothing to slice, so one quad does; on this path
            // preserveAspect_ applies and fillCenter_ is not consulted.
            if (bordered)
                BuildSliced(v);
            else
                BuildSimple(v);
            return;
        case Type::Tiled:
            BuildTiled(v);
            return;
        case Type::Filled:
            BuildFilled(v);
            return;
    }
}

void Image::BuildSimple(VertexList& v) const {
    const engine::Rect r = DrawingRect();
    AddRectUv(v, r.xMin(), r.yMin(), r.xMax(), r.yMax(), SpriteGeometry::OuterUV(*ActiveSprite()),
              Color32(color_));
}

void Image::BuildSliced(VertexList& v) const {
    const Sprite& s = *ActiveSprite();
    const engine::Rect r = PixelAdjustedRect();
    const Vector4 b = BorderUnits(r);
    const Vector4 outer = SpriteGeometry::OuterUV(s), inner = SpriteGeometry::InnerUV(s);
    // Four grid lines per axis bound three columns and three rows. With x from 0 to 100 and
    // borders of 10 and 20 the lines are 0, 10, 80 and 100: the corners keep their size while the
    // middle stretches.
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 c(color_);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            AddRectUv(v, xs[x], ys[y], xs[x + 1], ys[y + 1], Vector4(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
}

void Image::BuildTiled(VertexList& v) const {
    const Sprite& s = *ActiveSprite();
    const engine::Rect r = PixelAdjustedRect();
    const Vector4 b = BorderUnits(r);
    const Vector4 outer = SpriteGeometry::OuterUV(s), inner = SpriteGeometry::InnerUV(s);
    const float ppu = PixelsPerUnit() * ppuMultiplier_;
    // The tile is the sprite's inside (its whole rect without a border).
    float tileW = (s.GetRect().width - s.Border().x - s.Border().z) / ppu;
    float tileH = (s.GetRect().height - s.Border().y - s.Border().w) / ppu;
    const float x0 = r.xMin() + b.x, x1 = r.xMax() - b.z, y0 = r.yMin() + b.y, y1 = r.yMax() - b.w;
    // When the borders take up the sprite's whole width or height, one tile spans the inside on
    // that axis.
    if (tileW <= 0) tileW = x1 - x0;
    if (tileH <= 0) tileH = y1 - y0;
    // Past this point both tile sides are positive, which the divisions below and the stepping in
    // spans depend on.
    if (tileW <= 0 || tileH <= 0) return;
    double tiles = std::ceil((x1 - x0) / tileW) * std::ceil((y1 - y0) / tileH);
    if (tiles > kMaxTiles) {
        // Enlarging both sides by the square root of the excess brings the count down to about the
        // limit: 65000 tiles are 4 times too many, so each side doubles. Partial tiles are rounded
        // up, so the final count can differ a little.
        const float grow = float(std::sqrt(tiles / kMaxTiles));
        tileW *= grow, tileH *= grow;
    }
    const Color32 c(color_);
    // Spans along one axis: [start, end) cut into tiles, the last one shortened with its UV.
    struct Span {
        float a, b, ua, ub;
    };
    auto spans = [](float start, float end, float tile, float u0, float u1) {
        std::vector<Span> out;
        // From 0 to 25 with tiles of 10 the spans are 0-10, 10-20 and 20-25, the last one ending
        // halfway through the UV range. The small tolerance keeps float rounding from adding a
        // sliver at the end.
        for (float p = start; p < end - 1e-5f; p += tile) {
            const float q = std::min(end, p + tile);
            out.push_back({p, q, u0, u0 + (u1 - u0) * (q - p) / tile});
        }
        return out;
    };
    const auto across = spans(x0, x1, tileW, inner.x, inner.z);
    const auto down = spans(y0, y1, tileH, inner.y, inner.w);
    if (fillCenter_)
        for (const Span& sy : down)
            for (const Span& sx : across)
                AddRectUv(v, sx.a, sy.a, sx.b, sy.b, Vector4(sx.ua, sy.ua, sx.ub, sy.ub), c);
    if (b.x + b.y + b.z + b.w <= 0) return;
    // Edges tile along their length; corners stand alone.
    for (const Span& sx : across) {
        AddRectUv(v, sx.a, r.yMin(), sx.b, y0, Vector4(sx.ua, outer.y, sx.ub, inner.y), c);
        AddRectUv(v, sx.a, y1, sx.b, r.yMax(), Vector4(sx.ua, inner.w, sx.ub, outer.w), c);
    }
    for (const Span& sy : down) {
        AddRectUv(v, r.xMin(), sy.a, x0, sy.b, Vector4(outer.x, sy.ua, inner.x, sy.ub), c);
        AddRectUv(v, x1, sy.a, r.xMax(), sy.b, Vector4(inner.z, sy.ua, outer.z, sy.ub), c);
    }
    AddRectUv(v, r.xMin(), r.yMin(), x0, y0, Vector4(outer.x, outer.y, inner.x, inner.y), c);
    AddRectUv(v, x1, r.yMin(), r.xMax(), y0, Vector4(inner.z, outer.y, outer.z, inner.y), c);
    AddRectUv(v, r.xMin(), y1, x0, r.yMax(), Vector4(outer.x, inner.w, inner.x, outer.w), c);
    AddRectUv(v, x1, y1, r.xMax(), r.yMax(), Vector4(inner.z, inner.w, outer.z, outer.w), c);
}

void Image::BuildFilled(VertexList& v) const {
    if (fillAmount_ <= 0) return;
    const engine::Rect r = DrawingRect();
    const Vector4 uv = SpriteGeometry::OuterUV(*ActiveSprite());
    const Color32 c(color_);
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
        Vector4 u = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Size and UV shrink by the same fraction, so the texture is revealed, not squeezed.
            // With a width of 200 and an amount of 0.25, origin 1 keeps the right 50 units and the
            // last quarter of the UVs; any other origin keeps the left 50 and the first quarter.
            const float w = r.width * f, du = (uv.z - uv.x) * f;
            if (fillOrigin_ == 1)
                x0 = x1 - w, u.x = uv.z - du;
            else
                x1 = x0 + w, u.z = uv.x + du;
        } else {
            const float h = r.height * f, dv = (uv.w - uv.y) * f;
            if (fillOrigin_ == 1)
                y0 = y1 - h, u.y = uv.w - dv;
            else
                y1 = y0 + h, u.w = uv.y + dv;
        }
        AddRectUv(v, x0, y0, x1, y1, u, c);
        return;
    }
    const Patch whole{r, uv};
    // Cuts a part out of the whole by unit coordinates, with the matching part of its UVs, so that
    // neighbouring quadrants join without a jump in the texture.
    auto sub = [&](float s0, float t0, float s1, float t1) {
        Patch p;
        const Vector3 lo = whole.At(s0, t0), hi = whole.At(s1, t1);
        p.rect = engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
        const Vector2 uvLo = whole.UvAt(s0, t0), uvHi = whole.UvAt(s1, t1);
        p.uv = Vector4(uvLo.x, uvLo.y, uvHi.x, uvHi.y);
        return p;
    };
    std::vector<Quadrant> quads;
    Vector2 first;  // the direction the sweep starts in
    // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3 and 5 becomes 1.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        // The pivot corner goes 0 lower left, 1 upper left, 2 upper right, 3 lower right.
        const int sx = (o == 2 || o == 3) ? 1 : 0, ty = (o == 1 || o == 2) ? 1 : 0;
        quads.push_back(MakeQuadrant(whole, sx, ty, fillClockwise_));
        first = quads[0].startDir;
    } else if (fillMethod_ == FillMethod::Radial180) {
        // The pivot is the middle of an edge: 0 bottom, 1 left, 2 top, 3 right.
        if (o == 0 || o == 2) {
            const int ty = o == 0 ? 0 : 1;
            // Each half turns around its corner on the shared edge: the left half has its pivot on
            // its right side, the right half on its left.
            quads.push_back(MakeQuadrant(sub(0, 0, 0.5f, 1), 1, ty, fillClockwise_));
            quads.push_back(MakeQuadrant(sub(0.5f, 0, 1, 1), 0, ty, fillClockwise_));
        } else {
            const int sx = o == 1 ? 0 : 1;
            quads.push_back(MakeQuadrant(sub(0, 0, 1, 0.5f), sx, 1, fillClockwise_));
            quads.push_back(MakeQuadrant(sub(0, 0.5f, 1, 1), sx, 0, fillClockwise_));
        }
        // The half whose start is not the other's end comes first.
        first = SameDir(quads[0].startDir, quads[1].endDir) ? quads[1].startDir : quads[0].startDir;
    } else {
        // The four quarters have their pivots at the corners that meet in the rect's centre.
        quads.push_back(MakeQuadrant(sub(0, 0, 0.5f, 0.5f), 1, 1, fillClockwise_));
        quads.push_back(MakeQuadrant(sub(0, 0.5f, 0.5f, 1), 1, 0, fillClockwise_));
        quads.push_back(MakeQuadrant(sub(0.5f, 0.5f, 1, 1), 0, 0, fillClockwise_));
        quads.push_back(MakeQuadrant(sub(0.5f, 0, 1, 0.5f), 0, 1, fillClockwise_));
        // 0 bottom, 1 right, 2 top, 3 left.
        static const Vector2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        first = kStart[o];
    }
    const float count = float(quads.size());
    Vector2 dir = first;
    for (size_t k = 0; k < quads.size(); ++k) {
        // Follows the sweep by direction, not by the order of the list: the next quadrant is the
        // one that starts where the last one ended.
        auto it = std::find_if(quads.begin(), quads.end(),
                               [&](const Quadrant& q) { return SameDir(q.startDir, dir); });
        if (it == quads.end()) break;
        // Each quadrant takes its share of the total in turn. An amount of 0.6 over four quadrants
        // is 2.4, which gives 1, 1, 0.4 and 0, and a quadrant with 0 adds no quad.
        const float amount = Mathf::Clamp01(f * count - float(k));
        AddRadialQuadrant(v, it->patch, it->sx, it->ty,
                          SameDir(it->startDir, Vector2(it->sx == 0 ? 1.f : -1.f, 0)), amount, c);
        dir = it->endDir;
    }
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    // Vertices and material are marked, but not layout.
    MarkVerticesDirty();
    MarkMaterialDirty();
}

void RawImage::SetUvRect(const engine::Rect& r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    MarkVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* r = GetRectTransform();
    if (!texture_ || !r) return;
    // Only the shown part of the texture counts: a texture 256 wide with a UV width of 0.5 gives
    // 128, and a UV width of 2 gives 512.
    const Vector2 size(float(texture_->Width()) * uvRect_.width, float(texture_->Height()) * uvRect_.height);
    r->SetPlacement(r->AnchorMin(), r->AnchorMin(), r->AnchoredPosition(), size, r->Pivot());
    MarkAllDirty();
}

std::shared_ptr<Texture> RawImage::MainTexture() const {
    if (texture_) return texture_;
    if (auto t = GetMaterial()->MainTexture()) return t;
    return Texture::White();
}

void RawImage::BuildMesh(VertexList& v) {
    const engine::Rect r = PixelAdjustedRect();
    v.Clear();
    // The UV rect is mapped corner to corner onto the rect, without regard to the texture's
    // aspect.
    v.AddRect(r.min(), r.max(), Color32(color_), uvRect_.min(), uvRect_.max());
}

}  // namespace engine
