/*
 * Copies sprites into one render texture and makes new sprites that show their place on it.
 * AddSprite files a source under one index in the texture, name and source lists and queues its
 * size with the packer; Build then packs, draws and makes sprites. The packer's placed list keeps
 * earlier batches too, so a name found in spritesByName_ marks an item as done. Once Destroy drops
 * the render texture, adding, building and clearing pixels do nothing.
 */
#include "ui/atlas/Atlas.h"

#include <algorithm>
#include <limits>

#include "engine/render/Graphics.h"
#include "engine/render/SpriteGeometry.h"

using namespace engine;

namespace RuntimeAtlas {

int Atlas::Capacity = 16;

Atlas::Atlas(int width, int height, int padding, TextureFormat format) : packer_(width, height, padding) {
    // Scripts can set Capacity; a negative value cast to size_t would ask for a huge reservation,
    // so it counts as 0.
    spritesByName_.reserve(size_t(std::max(Capacity, 0)));
    sourceTextures_.reserve(size_t(std::max(Capacity, 0)));
    itemNames_.reserve(size_t(std::max(Capacity, 0)));
    rt_ = RenderTexture::GetTemporary(width, height, 0);
    rt_->SetName("RuntimeAtlasRT");
    ClearTexture();
    // The page's texture is a view of RT's pixels, so what is drawn into RT shows on the sprites
    // with no copy; its format is the render texture's (RGBA32), whatever was asked.
    (void)format;
    mainTexture_ = std::make_shared<Texture>("RuntimeAtlas", *rt_);
    mainTexture_->mipmapCount = 1;
}

// The index is the position just pushed: the third sprite gets 2, and the packer later reports its
// place with that 2. Fractional sizes are cut, so 31.5 becomes 31.
bool Atlas::AddSprite(const std::shared_ptr<Sprite>& sprite, std::optional<std::string> name) {
    // After Destroy the page has nothing to draw into; it takes no more.
    if (!sprite || !rt_ || held_.count(sprite.get())) return false;
    sourceTextures_.push_back(sprite->GetTexture());
    itemNames_.push_back(name ? std::move(*name) : sprite->GetName());
    const int index = int(itemNames_.size()) - 1;
    sourceSprites_[index] = sprite;
    // The raw pointer stays valid because sourceSprites_ owns the sprite until Clear empties both.
    held_.insert(sprite.get());
    const Rect& r = sprite->GetRect();
    packer_.AddItem(int(r.width), int(r.height), index);
    return true;
}

void Atlas::Build() {
    if (!rt_) return;
    packer_.Pack(true);
    DrawNewItems();
    MakeNewSprites();
}

// Must run before MakeNewSprites, which enters the names: the other way round, new items would
// look done and never be drawn.
void Atlas::DrawNewItems() {
    RenderTexture::SetActive(rt_);
    // LoadPixelMatrix replaces the current matrix, so that one is saved here and put back by
    // PopMatrix.
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    for (int i = 0; i < packer_.PlacedCount(); ++i) {
        const int k = packer_.PlacedItemIndex(i);
        const std::string& name = itemNames_[size_t(k)];
        if (spritesByName_.count(name)) continue;
        const RectInt r = packer_.PlacedRect(i);
        drawRect_ = Rect(float(r.x), float(r.y), float(r.width), float(r.height));
        const std::shared_ptr<Texture>& texture = sourceTextures_[size_t(k)];
        if (auto it = sourceSprites_.find(k); it != sourceSprites_.end()) {
            // The source may be a part of a larger texture, so just the box around its mesh
            // coordinates is copied.
            sourceRect_ = SpriteUVBounds(*it->second);
            Graphics::DrawTexture(drawRect_, texture, sourceRect_, 0, 0, 0, 0, Mat);
        } else {
            Graphics::DrawTexture(drawRect_, texture, Rect(0, 0, 1, 1), 0, 0, 0, 0, Mat);
        }
    }
    Graphics::PopMatrix();
    RenderTexture::SetActive(nullptr);
}

// On a page 1024 high, an item 64 high placed at y 0 gets a sprite rectangle starting at 1024 - 0
// - 64 = 960. An item the packer dropped is not among the placed ones, so no sprite is made for
// it.
void Atlas::MakeNewSprites() {
    const float h = float(mainTexture_->Height());
    for (int i = 0; i < packer_.PlacedCount(); ++i) {
        const int k = packer_.PlacedItemIndex(i);
        const std::string& name = itemNames_[size_t(k)];
        if (spritesByName_.count(name)) continue;
        const RectInt r = packer_.PlacedRect(i);
        SpriteShape shape;
        // The page's texture coordinates start at the bottom, the packer's at the top.
        shape.rect = Rect(float(r.x), h - float(r.y) - float(r.height), float(r.width), float(r.height));
        if (auto it = sourceSprites_.find(k); it != sourceSprites_.end()) {
            shape.pivot = it->second->Pivot();
            shape.pixelsPerUnit = it->second->PixelsPerUnit();
            shape.border = it->second->Border();
        } else {
            shape.pivot = defaultPivot;
            shape.pixelsPerUnit = PixelsPerUnit;
        }
        auto made = std::make_shared<Sprite>(name, mainTexture_, shape);
        held_.insert(made.get());
        spritesByName_.emplace(name, std::move(made));
    }
}

std::shared_ptr<Sprite> Atlas::GetSprite(const std::string& name) const {
    auto it = spritesByName_.find(name);
    return it == spritesByName_.end() ? nullptr : it->second;
}

// Sprites handed out earlier still refer to the page texture, so they show whatever is drawn at
// their place next. Without clearTexture the old pixels stay until new items cover them.
void Atlas::Clear(bool clearTexture) {
    spritesByName_.clear();
    sourceTextures_.clear();
    itemNames_.clear();
    sourceSprites_.clear();
    held_.clear();
    if (clearTexture) ClearTexture();
    packer_.Reset(packer_.BinWidth(), packer_.BinHeight(), packer_.Padding());
}

void Atlas::Destroy() {
    Clear(false);
    if (rt_) RenderTexture::ReleaseTemporary(rt_);
    rt_.reset();
    mainTexture_.reset();
}

void Atlas::ClearTexture() {
    if (!rt_) return;
    RenderTexture::SetActive(rt_);
    Graphics::Clear(true, true, clearColor);
    RenderTexture::SetActive(nullptr);
}

// Starts from an inverted box, so the first coordinate sets all four bounds. Coordinates (0.25,
// 0.5) and (0.5, 0.75) give x 0.25, y 0.5, width 0.25, height 0.25.
Rect Atlas::SpriteUVBounds(const Sprite& sprite) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    for (const Vector2& uv : SpriteGeometry::MeshUVs(sprite)) {
        minX = std::min(minX, uv.x), minY = std::min(minY, uv.y);
        maxX = std::max(maxX, uv.x), maxY = std::max(maxY, uv.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace RuntimeAtlas
