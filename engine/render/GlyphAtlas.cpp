#include "engine/render/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GlyphFace.h"

namespace engine {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kGap = 1;

uint64_t Key(char32_t codePoint, int pixelSize) {
    return (uint64_t(uint32_t(pixelSize)) << 32) | codePoint;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Reset(int side) {
    if (!texture_) glGenTextures(1, &texture_);
    side_ = side;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side_, side_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

const GlyphAtlas::Slot* GlyphAtlas::Find(const std::shared_ptr<GlyphFace>& face, char32_t codePoint, int pixelSize) {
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
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, mask.stride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, mask.width, mask.height, GL_RED, GL_UNSIGNED_BYTE,
                    mask.coverage.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return &slots_.emplace(key, slot).first->second;
}

}  // namespace engine
