#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A rectangle of a texture page: pixel rect (origin at the page's bottom left), pivot as a fraction
// of the rect, border (left, bottom, right, top) in pixels for nine-slicing, pixels per unit.
struct SpriteShape {
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;
};

class Sprite : public Asset {
  public:
    Sprite(std::string name, std::shared_ptr<Texture> texture, SpriteShape shape, std::string atlas = {})
        : Asset(AssetKind::Sprite, std::move(name)),
          texture_(std::move(texture)),
          shape_(shape),
          atlas_(std::move(atlas)) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return shape_.rect; }
    Vector2 Pivot() const { return shape_.pivot; }
    Vector4 Border() const { return shape_.border; }
    float PixelsPerUnit() const { return shape_.pixelsPerUnit; }
    const SpriteShape& Shape() const { return shape_; }
    // The atlas the sprite was cut from; empty for a sprite of its own.
    const std::string& AtlasName() const { return atlas_; }

  private:
    std::shared_ptr<Texture> texture_;
    SpriteShape shape_;
    std::string atlas_;
};

template <>
struct AssetKindOf<Sprite> {
    static constexpr AssetKind value = AssetKind::Sprite;
};

}  // namespace engine
