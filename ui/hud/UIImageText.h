#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A short text, typically a number, drawn as a row of sprite images laid from the left edge with a
// fixed gap: character c shows sprite _zeroSpriteId + (c - '0') of the sprite table _atlasType.
// The images are kept and reused (copies of RawImg); the component's width follows the row, and
// the row is laid out again when a sprite loaded later arrives.
class UIImageText : public engine::Component {
  public:
    static constexpr char16_t Zero = u'0';

    engine::Handle<engine::Image> RawImg;
    int32_t _zeroSpriteId = 0;
    int32_t _atlasType = 3;
    float _spacing = 0;

    void SetValue(const std::string& text);
    void SetValue(int32_t value);
    // The template image alone shows the sprite, at its native size.
    void SetSprite(int32_t spriteId);

    const std::vector<engine::Handle<engine::Image>>& Images() const { return images_; }
    static int32_t SpriteIdOf(char16_t c, int32_t zeroSpriteId) { return zeroSpriteId + (c - Zero); }

    void OnCreate() override { EnsureSetup(); }

  private:
    void EnsureSetup();
    void RequestSprite(engine::Image& image, int32_t id);
    // Places the shown images from the left with their current widths.
    void Layout();

    std::vector<engine::Handle<engine::Image>> images_;
    engine::Handle<engine::RectTransform> selfRect_;
    size_t shown_ = 0;
    bool laying_ = false;
};
