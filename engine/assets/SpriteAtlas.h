#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"

namespace engine {

// A texture page and the named sprites cut from it, in index order.
class SpriteAtlas : public Asset {
  public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture> page, std::vector<std::shared_ptr<Sprite>> sprites)
        : Asset(AssetKind::SpriteAtlas, std::move(name)),
          page_(std::move(page)),
          sprites_(std::move(sprites)) {}

    const std::shared_ptr<Texture>& Page() const { return page_; }
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
    // Case-insensitive, like every asset name; none when absent.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

  private:
    std::shared_ptr<Texture> page_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

template <>
struct AssetKindOf<SpriteAtlas> {
    static constexpr AssetKind value = AssetKind::SpriteAtlas;
};

}  // namespace engine
