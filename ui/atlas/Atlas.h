#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "ui/atlas/AtlasRectPacker.h"

namespace RuntimeAtlas {

// One run-time atlas page: sprites from many textures copied into one render texture at the places
// the rectangle packer gives them, each with a new sprite on the page found by name. Sprites are
// added, then built in batches; nothing is removed singly, grows or spills to a second page, and
// only Clear empties the page. Main thread only (drawing goes through the current runtime).
class Atlas {
  public:
    // The initial capacity of the lists of pages made later.
    static int Capacity;
    static constexpr engine::Color clearColor{0, 0, 0, 0};
    static constexpr engine::Vector2 defaultPivot{0.5f, 0.5f};

    explicit Atlas(int width = 1024, int height = 1024, int padding = 0,
                   engine::TextureFormat format = engine::TextureFormat::RGBA32);
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Registers a sprite for the next Build under name (none: the sprite's own name); false for a
    // sprite the page already holds, as a source or as one it made, and for none.
    bool AddSprite(const std::shared_ptr<engine::Sprite>& sprite,
                   std::optional<std::string> name = std::nullopt);
    // Packs what was added since the last Build, draws it into RT and makes its sprites.
    void Build();
    // The sprite made under that name, or none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    // Forgets every sprite and registration and empties the packer; clears the pixels when asked.
    void Clear(bool clearTexture = true);
    // Clear without clearing the pixels, then RT goes back to the pool and MainTexture is dropped.
    void Destroy();

    float PixelsPerUnit = 100.0f;
    std::shared_ptr<engine::Material> Mat;
    const std::shared_ptr<engine::RenderTexture>& RT() const { return rt_; }
    const std::shared_ptr<engine::Texture>& MainTexture() const { return mainTexture_; }
    const AtlasRectPacker& Packer() const { return packer_; }

  private:
    void ClearTexture();
    void DrawNewItems();
    void MakeNewSprites();
    static engine::Rect SpriteUVBounds(const engine::Sprite& sprite);

    AtlasRectPacker packer_;
    std::shared_ptr<engine::RenderTexture> rt_;
    std::shared_ptr<engine::Texture> mainTexture_;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> spritesByName_;
    std::vector<std::shared_ptr<engine::Texture>> sourceTextures_;
    std::vector<std::string> itemNames_;
    std::unordered_map<int, std::shared_ptr<engine::Sprite>> sourceSprites_;
    // The sprites held either way, for AddSprite's refusal.
    std::unordered_set<const engine::Sprite*> held_;
    engine::Rect drawRect_;
    engine::Rect sourceRect_;
};

}  // namespace RuntimeAtlas
