/*
 * Packs glyph masks into a square texture of one byte per texel, filling shelves from left to
 * right and top to bottom. BeginPass must run before the first Find, since it makes the texture
 * and gives it its side. Find returns a known slot or packs the glyph on the spot; the first one
 * that does not fit sets full_, which stops further packing until a reset. A reset drops the
 * slots, so pointers from Find die with it.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/GlyphFace.h"

namespace engine {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kGap = 1;

// The size fills the upper 32 bits and the code point the lower: size 24 and U+0041 give
// 0x1800000041.
uint64_t Key(char32_t codePoint, int pixelSize) {
    return (uint64_t(uint32_t(pixelSize)) << 32) | codePoint;
}

}  // namespace

void GlyphAtlas::Reset(int side) {
    side_ = side;
    ++generation_;
    // Sampled texel by texel: each glyph lies at whole pixels.
    texture_ = std::make_shared<engine::Texture>("GlyphAtlas", side_, side_, TextureFormat::R8);
    texture_->filterMode = FilterMode::Point;
    texture_->wrapMode = WrapMode::Clamp;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    slots_.clear();
    blanks_.clear();
}

void GlyphAtlas::BeginPass() {
    if (!texture_) {
        Reset(kFirstSide);
    } else if (full_) {
        Log::Warning("[Render] the glyph atlas of " + std::to_string(side_) + " x " + std::to_string(side_) +
                     " was full; it starts again" + (side_ < kLargestSide ? " at twice the side" : ""));
        Reset(std::min(side_ * 2, kLargestSide));
    }
}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    if (width + kGap > side_ || height + kGap > side_) return false;
    // At side 1024, a width of 20 with shelfX_ at 1010 needs 1031, so a new shelf opens below the
    // tallest glyph of this one.
    if (shelfX_ + width + kGap > side_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > side_) return false;
    x = shelfX_, y = shelfY_;
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height + kGap);
    return true;
}

const GlyphAtlas::Slot* GlyphAtlas::Find(const std::shared_ptr<GlyphFace>& face, char32_t codePoint,
                                         int pixelSize) {
    // Another face draws other glyphs.
    if (face_.lock() != face) {
        Reset(side_);
        face_ = face;
    }
    const uint64_t key = Key(codePoint, pixelSize);
    if (auto it = slots_.find(key); it != slots_.end()) return &it->second;
    if (blanks_.count(key)) return nullptr;
    if (full_) return nullptr;
    const GlyphMask& mask = face->Glyph(codePoint, pixelSize);
    if (mask.width <= 0 || mask.height <= 0) {
        blanks_.insert(key);
        return nullptr;
    }
    Slot slot;
    if (!Allocate(mask.width, mask.height, slot.x, slot.y)) {
        full_ = true;
        return nullptr;
    }
    slot.width = mask.width, slot.height = mask.height, slot.left = mask.left, slot.top = mask.top;
    std::vector<uint8_t>& pixels = texture_->MutablePixels();
    // Mask rows are stride bytes apart and atlas rows side_ bytes; copying only width keeps the
    // row padding out of the neighbours.
    for (int row = 0; row < mask.height; ++row)
        std::memcpy(&pixels[size_t(slot.y + row) * size_t(side_) + size_t(slot.x)],
                    mask.coverage.data() + size_t(row) * size_t(mask.stride), size_t(mask.width));
    // Pointers to unordered_map elements survive a rehash, so earlier slots stay valid as more are
    // added.
    return &slots_.emplace(key, slot).first->second;
}

}  // namespace engine
