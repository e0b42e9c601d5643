/*
 * Works out texture coordinates, smallest size and bounds from a sprite's rectangle, border and
 * pivot.
 */
#include "engine/render/SpriteGeometry.h"

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

// The insets are in pixels. With a 100 by 50 texture and a rectangle from x 10 to 30, a left inset
// of 5 gives (10 + 5) / 100 = 0.15. No texture, or an empty one, gives the full 0 to 1 range and
// avoids dividing by zero.
Vector4 UvOf(const Sprite& sprite, float left, float bottom, float right, float top) {
    const auto& t = sprite.GetTexture();
    if (!t || t->Width() <= 0 || t->Height() <= 0) return {0, 0, 1, 1};
    const Rect& r = sprite.GetRect();
    const float w = float(t->Width()), h = float(t->Height());
    return {(r.xMin() + left) / w, (r.yMin() + bottom) / h, (r.xMax() - right) / w, (r.yMax() - top) / h};
}

}  // namespace

Vector4 SpriteGeometry::OuterUV(const Sprite& sprite) {
    return UvOf(sprite, 0, 0, 0, 0);
}

Vector4 SpriteGeometry::InnerUV(const Sprite& sprite) {
    const Vector4 b = sprite.Border();
    return UvOf(sprite, b.x, b.y, b.z, b.w);
}

Vector2 SpriteGeometry::MinSize(const Sprite& sprite) {
    const Vector4 b = sprite.Border();
    return {b.x + b.z, b.y + b.w};
}

std::array<Vector2, 4> SpriteGeometry::MeshUVs(const Sprite& sprite) {
    const Vector4 uv = OuterUV(sprite);
    // Corner order is bottom left, top left, top right, bottom right.
    return {Vector2(uv.x, uv.y), Vector2(uv.x, uv.w), Vector2(uv.z, uv.w), Vector2(uv.z, uv.y)};
}

Bounds SpriteGeometry::LocalBounds(const Sprite& sprite) {
    const float ppu = sprite.PixelsPerUnit() > 0 ? sprite.PixelsPerUnit() : 100.0f;
    const Vector2 size = sprite.GetRect().size() / ppu;
    const Vector2 pivot = sprite.Pivot();
    // The pivot sits at the origin: a size of 2 by 1 with pivot (0, 0) is centred on (1, 0.5).
    return Bounds(Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0),
                  Vector3(size.x, size.y, 0));
}

}  // namespace engine
